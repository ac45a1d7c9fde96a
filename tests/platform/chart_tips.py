"""The chart's tooltips on the real window, the pointer moved as a mouse
moves it, on each desktop (desktop.py): resting on a point that lies
under the tip of the point before shows the tip of the point it rests on."""
import time

from desktop import REST
from pictures import is_of
from waiting import wait_for, wait_until_still

# Quib's points, oldest first: 0, 100 and 90. The middle one's label is
# long, so that its tip stretches over the newest point, which lies a
# little lower to the right.
UNDER_TIP_RANKING = (b"Ranking\r\nronde 3\r\nQuib\r\n90\r\n\r\n\r\n"
                     b"Ranking\r\nronde 2 " + b"lang " * 40 + b"\r\nQuib\r\n100\r\n\r\n\r\n"
                     b"Ranking\r\nronde 1\r\nQuib\r\n0\r\n\r\n\r\neinde\r\n")
# A tooltip's background (Qt's ToolTipBase), on the screen.
TIP_BACKGROUND = (255, 255, 220)


def chart_line(desktop):
    """The chart line's pixels, in the window's places."""
    facts = desktop.facts
    left, top = facts.controls["Chart1"][:2]
    shown = desktop.control_picture("Chart1")
    return [(left + x, top + y) for x, y in shown.where(lambda p: is_of(p, facts.chart_line_colour, 160, 80))]


def settled_chart_line(desktop):
    """The chart line once it is drawn and stays the same for half a
    second: a chart may first be drawn before its axes have their final
    range, with the line cut off at the chart's edge."""
    return wait_until_still("the chart's line, settled", lambda: chart_line(desktop), 15)


def tip(desktop):
    """The tip's background on the screen as (left, top, right, bottom), or None."""
    return desktop.screen().bounds(lambda p: p == TIP_BACKGROUND)


def check_point_under_the_old_tip(desktop):
    """Quib's chart: the pointer rests on the middle point until its long
    tip shows, then goes straight on to the newest point, which lies under
    that tip, and rests there: the newest point's own tip shows, twice
    over."""
    desktop.click("Button2")
    line = settled_chart_line(desktop)
    # The middle point is the line's top; the newest has the dot at the right end.
    middle = min(line, key=lambda p: p[1])
    newest_right = max(p[0] for p in line)
    near_end = [p[1] for p in line if p[0] >= newest_right - 8]
    newest = (newest_right - 4, round(sum(near_end) / len(near_end)))
    for round_number in (1, 2):
        desktop.point(middle[0] - 6, middle[1] - 3)
        desktop.point(*middle)
        first = wait_for(f"round {round_number}: the middle point's tip", lambda: tip(desktop), 10)
        left, top, right, bottom = first
        at = desktop.at(*newest)
        assert left <= at[0] <= right and top - 6 <= at[1] <= bottom, \
            f"round {round_number}: the newest point {at} is not under the middle point's tip {first}"
        # Straight on to the newest point, under the tip, and rest there.
        desktop.point(*newest)
        time.sleep(2.5)
        second = tip(desktop)
        assert second, f"round {round_number}: no tip after resting on the newest point under the old tip"
        assert second[2] - second[0] < (right - left) // 2, \
            f"round {round_number}: the tip is still the middle point's: {second}"
        desktop.point(*REST)
        wait_for(f"round {round_number}: no tip with the pointer off the chart", lambda: tip(desktop) is None, 10)
