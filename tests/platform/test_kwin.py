"""The real window on KDE Plasma's compositor (KWin, headless), started as
on Plasma's Wayland session: natively, framed and placed by KWin. Its
message box stands over the window, comes back at once when its frame's
minimize button is clicked, and keeps the keyboard after any click
on the window, short or long; a held key acts once (rows of held_keys.py,
as on X, sway and GNOME), the chart's tooltip shows for a point under the
tip of the one before, and KWin's Alt+F4 ends the program cleanly. Keys
and clicks come from KWin's fake input device, with a busy process beside
the program."""
import time

import pytest

from box_checks import CLICKS, RANKING, check_alt_f4_ends_cleanly, check_box_keeps_the_keyboard, \
    check_box_over_its_window
from chart_tips import UNDER_TIP_RANKING, check_point_under_the_old_tip
from held_keys import check_hold
from held_keys import RANKING as HELD_KEYS_RANKING
from waiting import wait_for

# The centre of the box's minimize button, from its frame's right and top
# edges (Breeze, KWin's own frame, at 100 %).
MINIMIZE_FROM_RIGHT, BUTTON_FROM_TOP = 49, 17


@pytest.fixture
def screen(build, work, kwin_desktop, busy_neighbour):
    """The program on KWin, a busy process beside it."""
    program = kwin_desktop.start(build.program, work / "files", RANKING)
    yield kwin_desktop
    assert program.running(), "the program ended"


def test_kwin_places_the_box_over_its_window_and_keeps_it_in_reach(screen):
    """Pirk's box: over the window, centred on it. KWin frames it with a
    minimize button; a click on it does not leave the box out of reach:
    KWin minimizes it, and it comes back at once, active, and takes
    Escape."""
    screen.click("Button3")
    screen.wait_boxes(1, "the box")
    box = screen.server.windows(screen.facts.box_title)[0]
    client, frame = box["client"], box["frame"]
    check_box_over_its_window(screen, round(client["x"]), round(client["y"]), round(client["width"]),
                              round(client["height"]))
    assert box["minimizable"], "KWin gave the box no minimize button"
    screen.server.watch()
    # Breeze's buttons at the title bar's right end: close, then minimize.
    screen.move_on_screen(round(frame["right"]) - MINIMIZE_FROM_RIGHT, round(frame["top"]) + BUTTON_FROM_TOP)
    time.sleep(0.2)
    screen.button()
    wait_for("the box minimized by its button",
             lambda: ("minimized", screen.facts.box_title) in screen.server.events(), 5)
    wait_for("the box shown and active again",
             lambda: any(not found["minimized"] and found["active"]
                         for found in screen.server.windows(screen.facts.box_title)), 5)
    screen.point(30, 440)
    screen.close_box()


@pytest.mark.parametrize("clicks", CLICKS)
def test_kwin_box_keeps_the_keyboard_after_a_click_on_the_window(screen, clicks):
    """With Pirk's box open, a click on the window's background, then
    Return: the box closes. Sixteen times for a short click."""
    check_box_keeps_the_keyboard(screen, *CLICKS[clicks])


# Held keys as on X, sway and GNOME, in the name field and on a button.
KWIN_HOLDS = ["return_in_the_name_field", "space_on_the_pirk_button"]


@pytest.mark.parametrize("case", KWIN_HOLDS)
def test_kwin_hold(build, work, kwin_desktop, busy_neighbour, case):
    kwin_desktop.run_check(build.program, work / "files", HELD_KEYS_RANKING, check_hold, case)


def test_kwin_point_under_the_old_tip_shows_its_own(build, work, kwin_desktop, busy_neighbour):
    kwin_desktop.run_check(build.program, work / "files", UNDER_TIP_RANKING, check_point_under_the_old_tip)


def test_kwin_closes_the_window_with_alt_f4(build, work, kwin_desktop, busy_neighbour):
    """After a lookup, KWin's Alt+F4: the program ends with status 0."""
    check_alt_f4_ends_cleanly(kwin_desktop, build.program, work / "files")
