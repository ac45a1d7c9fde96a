"""The chart's tooltips on the real window on X, with the pointer moved
through XTEST as a mouse moves it: resting on a point that lies under the
tip of the point before shows the tip of the point it rests on."""
import time

import pytest

from waiting import wait_for
from window_pictures import is_of, pixel, read_ppm
from x_screen import click, picture, run, window

# Quib's points, oldest first: 0, 100 and 90. The middle one's label is
# long, so that its tip stretches over the newest point, which lies a
# little lower to the right.
RANKING = (b"Ranking\r\nronde 3\r\nQuib\r\n90\r\n\r\n\r\n"
           b"Ranking\r\nronde 2 " + b"lang " * 40 + b"\r\nQuib\r\n100\r\n\r\n\r\n"
           b"Ranking\r\nronde 1\r\nQuib\r\n0\r\n\r\n\r\neinde\r\n")
# A tooltip's background (Qt's ToolTipBase), on the screen.
TIP_BACKGROUND = (255, 255, 220)


@pytest.fixture
def chart(build, window_facts, work, x_server, processes):
    folder = work / "files"
    folder.mkdir()
    (folder / "ranking.txt").write_bytes(RANKING)
    program = processes.start([build.program], cwd=folder, name="Puntwijzer")
    window_id = window(window_facts.title, 30)
    click(window_id, window_facts.centre("Button2"))
    yield window_id
    assert program.running(), "the program ended"


def red_points(window_id, window_facts, path):
    """The chart line's pixels, in the window's coordinates."""
    left, top, width, height = window_facts.controls["Chart1"]
    picture(window_id, path)
    image = read_ppm(path)
    return [(x, y) for y in range(top, top + height) for x in range(left, left + width)
            if is_of(pixel(image, x, y), window_facts.chart_line_colour, 160, 80)]


def tips_on_screen(path):
    """The bounding boxes (left, top, right, bottom) of the tooltip's
    background on the screen: one, or none."""
    run("import", "-window", "root", "-depth", "8", f"ppm:{path}")
    image = read_ppm(path)
    width, height, _ = image
    found = [(x, y) for y in range(0, height, 2) for x in range(0, width, 2) if pixel(image, x, y) == TIP_BACKGROUND]
    if not found:
        return []
    xs = [p[0] for p in found]
    ys = [p[1] for p in found]
    return [(min(xs), min(ys), max(xs), max(ys))]


def test_a_point_under_the_old_tip_shows_its_own(chart, window_facts, work):
    line = wait_for("the chart's line", lambda: red_points(chart, window_facts, work / "chart.ppm"), 10)
    # The middle point is the line's top; the newest has the dot at the right end.
    middle = min(line, key=lambda p: p[1])
    newest_right = max(p[0] for p in line)
    newest = (newest_right - 4, round(sum(p[1] for p in line if p[0] >= newest_right - 8) /
                                      len([p for p in line if p[0] >= newest_right - 8])))
    origin = run("xdotool", "getwindowgeometry", "--shell", chart)
    geometry = dict(item.split("=") for item in origin.split())
    x0, y0 = int(geometry["X"]), int(geometry["Y"])
    for round_number in (1, 2):
        run("xdotool", "mousemove", "--window", chart, middle[0] - 6, middle[1] - 3)
        run("xdotool", "mousemove", "--window", chart, *middle)
        time.sleep(2)
        first = tips_on_screen(work / "tip1.ppm")
        assert first, f"round {round_number}: no tip on the middle point"
        left, top, right, bottom = first[0]
        at = (x0 + newest[0], y0 + newest[1])
        assert left <= at[0] <= right and top - 6 <= at[1] <= bottom, \
            f"round {round_number}: the newest point {at} is not under the middle point's tip {first[0]}"
        # Straight on to the newest point, under the tip, and rest there.
        run("xdotool", "mousemove", "--window", chart, *newest)
        time.sleep(2.5)
        second = tips_on_screen(work / "tip2.ppm")
        assert second, f"round {round_number}: no tip after resting on the newest point under the old tip"
        assert second[0][2] - second[0][0] < (right - left) // 2, \
            f"round {round_number}: the tip is still the middle point's: {second[0]}"
        run("xdotool", "mousemove", 1270, 1010)
        time.sleep(1)
