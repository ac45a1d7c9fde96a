"""Return, Enter and Space held down on the real window on X, as a
keyboard does: keys pressed and released through XTEST on the test's own
X server, with the server's auto-repeat at a fast rate and a CPU-bound
process beside the program. Each hold acts once (held_keys.py, the same
rows as on Wayland). A key that comes up in another program's window is
up: the next press in Puntwijzer acts. A key that is down when Puntwijzer
gets the keyboard is held until it comes up."""
import time

import pytest

from conftest import require
from held_keys import HOLDS, RANKING, check_hold, in_the_name_field, on_the_pirk_button
from waiting import wait_for
from x_screen import run, window


@pytest.fixture
def held_keys(build, work, x_desktop, busy_neighbour):
    x_desktop.fast_repeats()
    program = x_desktop.start(build.program, work / "files", RANKING)
    yield x_desktop
    assert program.running(), "the program ended"


@pytest.mark.parametrize("case", HOLDS)
def test_hold(held_keys, case):
    check_hold(held_keys, case)


# Where the key goes down, the key, and whether its press opens a box:
# Return in the name field opens one at once; Space on a focused button
# clicks it only as it comes up.
ELSEWHERE_CASES = {
    "return_in_the_name_field": (in_the_name_field, "Return", True),
    "space_on_the_pirk_button": (on_the_pirk_button, "space", False),
}


@pytest.mark.parametrize("case", ELSEWHERE_CASES)
def test_release_in_another_window(held_keys, processes, case):
    """The key goes down in Puntwijzer; the keyboard moves to another
    program's window while the key is down, and the key comes up there.
    Back in Puntwijzer, one press of the key acts: it closes the box that
    the first press opened, or clicks the button."""
    require("xmessage")
    where, key, opens_box = ELSEWHERE_CASES[case]
    processes.start(["xmessage", "-title", "elders", "-geometry", "+900+700", "een ander programma"], name="xmessage")
    other = window("elders", 30)
    for round_number in (1, 2):
        where(held_keys)
        held_keys.key(key, True)
        if opens_box:
            back = wait_for(f"round {round_number}: the box the press opens", lambda: held_keys.boxes()[:1], 10)[0]
        else:
            back = held_keys.id
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", other)
        time.sleep(1)
        held_keys.key(key, False)
        time.sleep(0.3)
        run("xdotool", "windowfocus", "--sync", back)
        time.sleep(1)
        expected = [back] if opens_box else []
        assert held_keys.boxes() == expected, f"round {round_number}: {held_keys.boxes()} boxes, not {expected}"
        held_keys.tap(key)
        what = "closed" if opens_box else "opened"
        wait_for(f"round {round_number}: a box {what} by one press of {key} after it came up elsewhere",
                 lambda: len(held_keys.boxes()) == (0 if opens_box else 1), 5)
        if not opens_box:
            held_keys.close_box()


def test_key_held_while_the_keyboard_comes_back(held_keys, processes):
    """Return goes down in the name field and opens a box; with the key
    still down, the keyboard goes to another program's window and comes
    back to the box. The key is still held: its repeats leave the box
    open, and one press after it came up closes it."""
    require("xmessage")
    processes.start(["xmessage", "-title", "elders", "-geometry", "+900+700", "een ander programma"], name="xmessage")
    other = window("elders", 30)
    for round_number in (1, 2):
        in_the_name_field(held_keys)
        held_keys.key("Return", True)
        box = wait_for(f"round {round_number}: the box the press opens", lambda: held_keys.boxes()[:1], 10)[0]
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", other)
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", box)
        time.sleep(1.5)
        still_open = held_keys.boxes()
        held_keys.key("Return", False)
        assert still_open == [box], f"round {round_number}: {still_open} boxes while the key was held, not the one"
        time.sleep(0.3)
        held_keys.tap("Return")
        held_keys.wait_boxes(0, f"round {round_number}: after one press of Return once it came up")


def test_key_down_before_the_keyboard_comes(held_keys, processes):
    """Return goes down in another program's window; the keyboard then
    comes to Puntwijzer's name field with the key still down. Its repeats
    there are no press of Puntwijzer's: no box opens until the key comes
    up and goes down again."""
    require("xmessage")
    processes.start(["xmessage", "-title", "elders", "-geometry", "+900+700", "een ander programma"], name="xmessage")
    other = window("elders", 30)
    for round_number in (1, 2):
        in_the_name_field(held_keys)
        run("xdotool", "windowfocus", "--sync", other)
        time.sleep(0.3)
        held_keys.key("Return", True)
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", held_keys.id)
        time.sleep(1.5)
        seen = held_keys.boxes()
        held_keys.key("Return", False)
        assert seen == [], f"round {round_number}: {seen} boxes from a key that went down elsewhere"
        time.sleep(0.3)
        held_keys.tap("Return")
        held_keys.wait_boxes(1, f"round {round_number}: after one press of Return in the name field")
        held_keys.close_box()


def test_box_belongs_to_the_window(held_keys):
    """A box is transient for the main window, as the X server tells a
    window manager: the manager keeps it above the window, and a click on
    the window never hides the box that blocks it."""
    held_keys.click("Button3")
    held_keys.wait_boxes(1, "after a click on the Pirk button")
    box = held_keys.boxes()[0]
    transient = run("xprop", "-id", box, "WM_TRANSIENT_FOR").strip()
    assert transient.endswith(hex(int(held_keys.id))), f"the box is not transient for the window: {transient}"
    held_keys.close_box()
