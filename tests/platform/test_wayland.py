"""The real window on a Wayland compositor (sway, headless), with Qt's
Wayland platform, as a desktop that runs Wayland shows it: the window
appears natively (xdg-shell, its desktop entry's app_id), a click shows a
report and a chart, a held Return acts once and quick taps each act (a
busy process beside the program), a message box stays above the window
and keeps the keys after a click on the window, and the chart's tooltip
moves with the pointer and shows for a point under the tip of the one
before. Keys and clicks come from the compositor's
virtual keyboard and mouse, each event with its real time."""
import re
import time

import pytest

from waiting import wait_for
from wayland_screen import SCREEN, Input

HOLD_SECONDS = 2.5
# Quib with three scores, oldest first 10, 25, 40; Pirk is not in it.
RANKING = (b"Ranking\r\nronde 3\r\nQuib\r\n40\r\nVennik\r\n37\r\n\r\nRanking\r\nronde 2\r\nQuib\r\n25\r\n\r\n"
           b"Ranking\r\nronde 1\r\nQuib\r\n10\r\n\r\neinde\r\n")


class Screen:
    """The program's window on the compositor, and a user's hands."""

    def __init__(self, server, hands, facts, program):
        self.server = server
        self.hands = hands
        self.facts = facts
        self.program = program
        self.locate()

    def locate(self):
        """Finds where the window stands now."""
        self.node = self.server.window(self.facts.title)
        rect, inner = self.node["rect"], self.node["window_rect"]
        self.left, self.top = rect["x"] + inner["x"], rect["y"] + inner["y"]

    def at(self, x, y):
        return self.left + x, self.top + y

    def click(self, control):
        self.hands.click(*self.at(*self.facts.centre(control)))
        # The pointer then rests on the window's background.
        self.hands.move(*self.at(30, 440))

    def control_picture(self, control):
        left, top, width, height = self.facts.controls[control]
        return self.server.picture(self.left + left, self.top + top, width, height)

    def boxes(self):
        return self.server.windows(self.facts.box_title)

    def wait_boxes(self, count, what):
        wait_for(f"{what}: {count} boxes open", lambda: len(self.boxes()) == count, 5)


def open_screen(ranking, build, window_facts, work, wayland_server, processes):
    """The program on `ranking`, and the hands on its compositor."""
    folder = work / "files"
    folder.mkdir()
    (folder / "ranking.txt").write_bytes(ranking)
    program = processes.start([build.program], cwd=folder, name="Puntwijzer")
    hands = Input(build.wayland_input, wayland_server, work / "wayland_input.log")
    try:
        yield Screen(wayland_server, hands, window_facts, program)
        assert program.running(), "the program ended"
    finally:
        hands.stop()


@pytest.fixture
def screen(build, window_facts, work, wayland_server, processes, busy_neighbour):
    yield from open_screen(RANKING, build, window_facts, work, wayland_server, processes)


# Quib's points, oldest first: 0, 100 and 90. The middle one's label is
# long, so that its tip stretches over the newest point, which lies a
# little lower to the right.
UNDER_TIP_RANKING = (b"Ranking\r\nronde 3\r\nQuib\r\n90\r\n\r\n\r\n"
                     b"Ranking\r\nronde 2 " + b"lang " * 40 + b"\r\nQuib\r\n100\r\n\r\n\r\n"
                     b"Ranking\r\nronde 1\r\nQuib\r\n0\r\n\r\n\r\neinde\r\n")
# A tooltip's background (Qt's ToolTipBase).
TIP_BACKGROUND = (255, 255, 220)


@pytest.fixture
def under_tip(build, window_facts, work, wayland_server, processes, busy_neighbour):
    yield from open_screen(UNDER_TIP_RANKING, build, window_facts, work, wayland_server, processes)


def test_window_appears_natively(screen, build, window_facts):
    node = screen.node
    assert node["shell"] == "xdg_shell", f"the window is a {node['shell']} window"
    assert node["app_id"] == build.desktop_id
    size = node["window_rect"]["width"], node["window_rect"]["height"]
    assert size == window_facts.client_size


def test_a_click_on_quib_shows_the_report_and_the_chart(screen, window_facts):
    def shows(control, colour):
        return bool(screen.control_picture(control).where(lambda pixel: pixel == colour))

    assert not shows("Memo1", window_facts.text_colour), "text in the report before any click"
    screen.click("Button2")
    wait_for("the report's text", lambda: shows("Memo1", window_facts.text_colour), 10)
    wait_for("the chart's line", lambda: shows("Chart1", window_facts.chart_line_colour), 10)


def hold(screen, key):
    """Holds `key` down; returns how many boxes were seen during the hold
    and just after it, other than those open before."""
    before = {node["id"] for node in screen.boxes()}
    seen = set()
    screen.hands.key(key, True)
    end = time.monotonic() + HOLD_SECONDS
    while time.monotonic() < end:
        seen.update(node["id"] for node in screen.boxes())
        time.sleep(0.05)
    screen.hands.key(key, False)
    time.sleep(0.5)
    seen.update(node["id"] for node in screen.boxes())
    return len(seen - before)


def in_the_name_field(screen):
    screen.click("Edit1")
    for _ in range(3):
        screen.hands.tap("z")


def box_from_the_name_field(screen):
    in_the_name_field(screen)
    screen.hands.tap("Return")
    screen.wait_boxes(1, "after a press of Return in the name field")


# Where the key is held, the boxes the hold opens, and those open after it.
HOLDS = {
    "return_in_the_name_field": (in_the_name_field, 1, 1),
    "return_on_an_open_box": (box_from_the_name_field, 0, 0),
}


@pytest.mark.parametrize("case", HOLDS)
def test_hold(screen, case):
    where, opened, left_open = HOLDS[case]
    for round_number in (1, 2):
        where(screen)
        seen = hold(screen, "Return")
        assert seen == opened, f"round {round_number}: {seen} message boxes during one hold, not {opened}"
        now_open = len(screen.boxes())
        assert now_open == left_open, f"round {round_number}: {now_open} boxes open after the hold, not {left_open}"
        if now_open:
            screen.hands.tap("Escape")
            screen.wait_boxes(0, "after Escape on the box")


def test_quick_taps_each_act(screen):
    """Return tapped four times in the name field, 0.3 s apart: a box
    opens, closes, opens, closes."""
    in_the_name_field(screen)
    for tap, expected in enumerate((1, 0, 1, 0), start=1):
        screen.hands.tap("Return")
        screen.wait_boxes(expected, f"after tap {tap}")
        time.sleep(0.3)


def test_the_box_stays_above_the_window(screen, window_facts):
    """The box that "->" opens stays above the window and keeps the keys
    after a click on the window: Return then closes it."""
    # The window tiled, as sway shows a window by default: a box floats
    # above it. (A floating window clicked on sway 1.7 covers its box.)
    screen.server.run("swaymsg", f'[title="^{re.escape(window_facts.title)}$"] floating disable')
    time.sleep(1)
    screen.locate()
    screen.click("Button8")
    screen.wait_boxes(1, 'after a click on "->"')
    time.sleep(1)
    box = screen.boxes()[0]["rect"]
    shown = screen.server.picture(box["x"], box["y"], box["width"], box["height"]).pixels
    screen.click("Button3")
    time.sleep(1)
    assert screen.server.picture(box["x"], box["y"], box["width"], box["height"]).pixels == shown, \
        "the window covers the box after a click on it"
    focused = [node["name"] for node in screen.server.toplevels() if node["focused"]]
    assert focused == [window_facts.box_title], f"the keyboard went to {focused}, not to the box"
    screen.hands.tap("Return")
    screen.wait_boxes(0, "after Return on the box")


def test_the_tooltip_moves_with_the_pointer(screen, window_facts):
    """Quib's chart: the pointer rests on the newest point, then on the one
    before: the tip stands by the point it names each time."""
    screen.click("Button2")
    line = wait_for("the chart's line",
                    lambda: screen.control_picture("Chart1").where(lambda p: p == window_facts.chart_line_colour), 10)
    chart_left, chart_top = screen.facts.controls["Chart1"][:2]
    # The line's ends are the oldest and the newest point; the middle one
    # lies halfway between them.
    oldest, newest = min(line), max(line)
    middle_x = (oldest[0] + newest[0]) // 2
    middle_y = min((p for p in line if abs(p[0] - middle_x) <= 1), key=lambda p: abs(p[0] - middle_x))[1]
    points = [(newest[0], newest[1]), (middle_x, middle_y)]

    def rest_on(point):
        screen.hands.move(*screen.at(chart_left + point[0], chart_top + point[1]))
        time.sleep(2)  # the tip shows
        return screen.server.picture(0, 0, *SCREEN)

    def tip_right(shown, pointer):
        """The right edge of what the tip changed on the screen, leaving out
        where the pointer stands now and stood on the bare screen."""
        pointers = [screen.at(30, 440), screen.at(chart_left + pointer[0], chart_top + pointer[1])]
        changed = [x for x in range(0, shown.width, 2) for y in range(0, shown.height, 2)
                   if shown.at(x, y) != bare.at(x, y)
                   and not any(0 <= x - px < 40 and 0 <= y - py < 40 for px, py in pointers)]
        assert changed, f"no tooltip on the screen by the point at {pointer}"
        return max(changed)

    # The screen without a tip.
    screen.hands.move(*screen.at(30, 440))
    time.sleep(1)
    bare = screen.server.picture(0, 0, *SCREEN)
    newest_tip = tip_right(rest_on(points[0]), points[0])
    # Straight on from the newest point to the one before, the tip still open.
    middle_tip = tip_right(rest_on(points[1]), points[1])
    distance = points[0][0] - points[1][0]
    assert newest_tip - middle_tip >= distance // 2, \
        f"the tip moved {newest_tip - middle_tip} px to the left for a point {distance} px to the left"


def test_a_point_under_the_old_tip_shows_its_own(under_tip, window_facts):
    """The pointer rests on the middle point until its long tip shows, then
    goes straight on to the newest point, which lies under that tip, and
    rests there: the newest point's own tip shows, twice over."""
    screen = under_tip
    screen.click("Button2")
    chart_left, chart_top = screen.facts.controls["Chart1"][:2]
    line = wait_for("the chart's line",
                    lambda: screen.control_picture("Chart1").where(lambda p: p == window_facts.chart_line_colour), 10)
    # The middle point is the line's top; the newest has the dot at the right end.
    middle = min(line, key=lambda p: p[1])
    newest_right = max(p[0] for p in line)
    near_end = [p[1] for p in line if p[0] >= newest_right - 8]
    newest = (newest_right - 4, round(sum(near_end) / len(near_end)))

    def tip():
        """The tip's background on the screen as (left, top, right, bottom), or None."""
        shown = screen.server.picture(0, 0, *SCREEN)
        found = [(x, y) for y in range(0, shown.height, 2) for x in range(0, shown.width, 2)
                 if shown.at(x, y) == TIP_BACKGROUND]
        if not found:
            return None
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        return min(xs), min(ys), max(xs), max(ys)

    for round_number in (1, 2):
        screen.hands.move(*screen.at(chart_left + middle[0] - 6, chart_top + middle[1] - 3))
        screen.hands.move(*screen.at(chart_left + middle[0], chart_top + middle[1]))
        first = wait_for(f"round {round_number}: the middle point's tip", tip, 10)
        left, top, right, bottom = first
        at = screen.at(chart_left + newest[0], chart_top + newest[1])
        assert left <= at[0] <= right and top - 6 <= at[1] <= bottom, \
            f"round {round_number}: the newest point {at} is not under the middle point's tip {first}"
        # Straight on to the newest point, under the tip, and rest there.
        screen.hands.move(*at)
        time.sleep(2.5)
        second = tip()
        assert second, f"round {round_number}: no tip after resting on the newest point under the old tip"
        assert second[2] - second[0] < (right - left) // 2, \
            f"round {round_number}: the tip is still the middle point's: {second}"
        screen.hands.move(*screen.at(30, 440))
        wait_for(f"round {round_number}: no tip with the pointer off the chart", lambda: tip() is None, 10)
