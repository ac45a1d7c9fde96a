"""The real window on a Wayland compositor (sway, headless), with Qt's
Wayland platform, as a desktop that runs Wayland shows it: the window
appears natively (xdg-shell, its desktop entry's app_id), a click shows a
report and a chart, each held key acts once (the rows of held_keys.py, as
on X) and quick taps each act (a busy process beside the program), a
message box stays above the window and keeps the keys after a click on
the window, and the chart's tooltip moves with the pointer and shows for
a point under the tip of the one before (chart_tips.py, as on X). Keys
and clicks come from the compositor's virtual keyboard and mouse, each
event with its real time."""
import re
import time

import pytest

from chart_tips import UNDER_TIP_RANKING, check_point_under_the_old_tip, settled_chart_line
from desktop import REST
from held_keys import HOLDS, check_hold, in_the_name_field
from held_keys import RANKING as HELD_KEYS_RANKING
from waiting import wait_for

# Quib with three scores, oldest first 10, 25, 40; Pirk is not in it.
RANKING = (b"Ranking\r\nronde 3\r\nQuib\r\n40\r\nVennik\r\n37\r\n\r\nRanking\r\nronde 2\r\nQuib\r\n25\r\n\r\n"
           b"Ranking\r\nronde 1\r\nQuib\r\n10\r\n\r\neinde\r\n")


@pytest.fixture
def screen(build, work, wayland_desktop, busy_neighbour):
    """The program on the compositor, a busy process beside it."""
    program = wayland_desktop.start(build.program, work / "files", RANKING)
    yield wayland_desktop
    assert program.running(), "the program ended"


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


@pytest.mark.parametrize("case", HOLDS)
def test_hold(build, work, wayland_desktop, busy_neighbour, case):
    program = wayland_desktop.start(build.program, work / "files", HELD_KEYS_RANKING)
    check_hold(wayland_desktop, case)
    assert program.running(), "the program ended"


def test_quick_taps_each_act(screen):
    """Return tapped four times in the name field, 0.3 s apart: a box
    opens, closes, opens, closes."""
    in_the_name_field(screen)
    for tap, expected in enumerate((1, 0, 1, 0), start=1):
        screen.tap("Return")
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
    box = screen.server.windows(window_facts.box_title)[0]["rect"]
    shown = screen.picture_of_screen(box["x"], box["y"], box["width"], box["height"]).pixels
    screen.click("Button3")
    time.sleep(1)
    assert screen.picture_of_screen(box["x"], box["y"], box["width"], box["height"]).pixels == shown, \
        "the window covers the box after a click on it"
    focused = [node["name"] for node in screen.server.toplevels() if node["focused"]]
    assert focused == [window_facts.box_title], f"the keyboard went to {focused}, not to the box"
    screen.tap("Return")
    screen.wait_boxes(0, "after Return on the box")


def test_the_tooltip_moves_with_the_pointer(screen, window_facts):
    """Quib's chart: the pointer rests on the newest point, then on the one
    before: the tip stands by the point it names each time."""
    screen.click("Button2")
    line = settled_chart_line(screen)
    # The line's ends are the oldest and the newest point; the middle one
    # lies halfway between them.
    oldest, newest = min(line), max(line)
    middle_x = (oldest[0] + newest[0]) // 2
    middle_y = min((p for p in line if abs(p[0] - middle_x) <= 1), key=lambda p: abs(p[0] - middle_x))[1]
    points = [(newest[0], newest[1]), (middle_x, middle_y)]

    def rest_on(point):
        screen.point(*point)
        time.sleep(2)  # the tip shows
        return screen.screen()

    def tip_right(shown, pointer):
        """The right edge of what the tip changed on the screen, leaving out
        where the pointer stands now and stood on the bare screen."""
        pointers = [screen.at(*REST), screen.at(*pointer)]
        changed = [x for x in range(0, shown.width, 2) for y in range(0, shown.height, 2)
                   if shown.at(x, y) != bare.at(x, y)
                   and not any(0 <= x - px < 40 and 0 <= y - py < 40 for px, py in pointers)]
        assert changed, f"no tooltip on the screen by the point at {pointer}"
        return max(changed)

    # The screen without a tip.
    screen.point(*REST)
    time.sleep(1)
    bare = screen.screen()
    newest_tip = tip_right(rest_on(points[0]), points[0])
    # Straight on from the newest point to the one before, the tip still open.
    middle_tip = tip_right(rest_on(points[1]), points[1])
    distance = points[0][0] - points[1][0]
    assert newest_tip - middle_tip >= distance // 2, \
        f"the tip moved {newest_tip - middle_tip} px to the left for a point {distance} px to the left"


def test_a_point_under_the_old_tip_shows_its_own(build, work, wayland_desktop, busy_neighbour):
    program = wayland_desktop.start(build.program, work / "files", UNDER_TIP_RANKING)
    check_point_under_the_old_tip(wayland_desktop)
    assert program.running(), "the program ended"
