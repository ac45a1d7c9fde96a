"""The real window on GNOME's compositor (mutter, headless), started as on
GNOME's Wayland session: it comes through Xwayland, framed and placed by
GNOME. Its message box stands over the window, framed by GNOME with its
title and no button to minimize or maximize it, and keeps the keyboard
after any click on the window, short or long; a held key acts once (rows of
held_keys.py, as on X and sway), the chart's tooltip shows for a
point under the tip of the one before, and GNOME's Alt+F4 ends the program
cleanly. Keys and clicks come from the compositor's remote desktop, as
GNOME's screen sharing sends them, with a busy process beside the program."""
import time

import pytest

from box_checks import CLICKS, RANKING, check_alt_f4_ends_cleanly, check_box_keeps_the_keyboard, \
    check_box_over_its_window
from chart_tips import UNDER_TIP_RANKING, check_point_under_the_old_tip
from held_keys import check_hold
from held_keys import RANKING as HELD_KEYS_RANKING
from x_screen import run, x_window_rect


@pytest.fixture
def screen(build, work, gnome_desktop, busy_neighbour):
    """The program on GNOME's compositor, a busy process beside it."""
    program = gnome_desktop.start(build.program, work / "files", RANKING)
    yield gnome_desktop
    assert program.running(), "the program ended"


def x_property(window_id, name):
    return run("xprop", "-id", window_id, name)


def box_place(screen):
    """The open box's X window and its client area (left, top, width, height)."""
    screen.wait_boxes(1, "the box")
    box = screen.boxes()[0]
    return box, x_window_rect(box)


def test_gnome_frames_and_places_the_box_over_its_window(screen):
    """Pirk's box: over the window, centred on it; in a frame of GNOME's
    own (its title drawn whole by GNOME), with neither a minimize nor a
    maximize button, and GNOME's key to minimize leaves it open."""
    screen.click("Button3")
    box, rect = box_place(screen)
    check_box_over_its_window(screen, *rect)
    frame = x_property(box, "_NET_FRAME_EXTENTS")
    assert "=" in frame and int(frame.split("=")[1].split(",")[2]) > 0, f"GNOME gave the box no title bar: {frame}"
    actions = x_property(box, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ"):
        assert action not in actions, f"the box may be {action[15:].lower()}d: {actions}"
    # GNOME's own key to minimize the active window (Super+H) leaves it.
    screen.key("Super_L", True)
    screen.tap("h")
    screen.key("Super_L", False)
    time.sleep(1)
    assert screen.boxes() == [box], "the box went away after Super+H"
    screen.close_box()


@pytest.mark.parametrize("clicks", CLICKS)
def test_gnome_box_keeps_the_keyboard_after_a_click_on_the_window(screen, clicks):
    """With Pirk's box open, a click on the window's background, then
    Return: the box closes. Sixteen times for a short click, which races
    the box's request for the keyboard."""
    check_box_keeps_the_keyboard(screen, *CLICKS[clicks])


# Held keys as on X and sway, in the name field and on a button: through
# Xwayland, key repeats are Xwayland's own, made from the compositor's keys.
GNOME_HOLDS = ["return_in_the_name_field", "space_on_the_pirk_button"]


@pytest.mark.parametrize("case", GNOME_HOLDS)
def test_gnome_hold(build, work, gnome_desktop, busy_neighbour, case):
    gnome_desktop.run_check(build.program, work / "files", HELD_KEYS_RANKING, check_hold, case)


def test_gnome_point_under_the_old_tip_shows_its_own(build, work, gnome_desktop, busy_neighbour):
    gnome_desktop.run_check(build.program, work / "files", UNDER_TIP_RANKING, check_point_under_the_old_tip)


def test_gnome_closes_the_window_with_alt_f4(build, work, gnome_desktop, busy_neighbour):
    """After a lookup, GNOME's Alt+F4: the program ends with status 0."""
    check_alt_f4_ends_cleanly(gnome_desktop, build.program, work / "files")
