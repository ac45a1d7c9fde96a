"""Return, Enter and Space held down on the real window, as a keyboard
does: keys pressed and released through XTEST on the test's own X server,
with the server's auto-repeat at a fast rate and a CPU-bound process
beside the program. Each hold acts once: one message box, which stays
open until the key is pressed again. Each case is held twice, in a row.
A key that comes up in another program's window is up: the next press in
Puntwijzer acts. A key that is down when Puntwijzer gets the keyboard is
held until it comes up."""
import os
import signal
import time

import pytest

from conftest import require
from waiting import wait_for
from x_screen import click, run, visible_windows, window

HOLD_SECONDS = 2.5
# A file that has Quib and lacks Pirk.
RANKING = b"Ranking\r\nronde 1\r\nQuib\r\n40\r\n\r\neinde\r\n"


class HeldKeys:
    def __init__(self, program, window_id, facts):
        self.program = program
        self.id = window_id
        self.facts = facts

    def boxes(self):
        return visible_windows(self.facts.box_title)

    def wait_boxes(self, count, what):
        wait_for(f"{what}: {count} boxes open", lambda: len(self.boxes()) == count, 5)

    def click(self, control):
        """Clicks on a control, then rests the mouse on the window's
        background. Xvfb has no window manager to give the keyboard back to
        the window when a box closes; the X server then sends the keys to
        the window under the mouse, as a window manager would."""
        click(self.id, self.facts.centre(control), mouse_off=False)
        run("xdotool", "mousemove", "--window", self.id, 30, 440)

    def close_box(self):
        run("xdotool", "key", "Escape")
        self.wait_boxes(0, "after Escape on the box")

    def hold(self, key, stalled=False):
        """Holds `key` down and returns the distinct boxes seen on the
        screen meanwhile and just after, other than those open before it.
        With `stalled`, the program is stopped as the key comes up, as a
        busy machine may stop it: it then reads the last repeats and the
        release all at once."""
        # The boxes on the screen, once they stay the same for 0.3 s: a box
        # just shown may still be given its final window.
        def stable_boxes():
            first = self.boxes()
            time.sleep(0.3)
            return (first,) if first == self.boxes() else None

        before = set(wait_for("boxes that stay the same", stable_boxes, 10)[0])
        seen = set()
        run("xdotool", "keydown", key)
        end = time.monotonic() + HOLD_SECONDS
        while time.monotonic() < end:
            seen.update(self.boxes())
            time.sleep(0.05)
        if stalled:
            os.kill(self.program.pid, signal.SIGSTOP)
            time.sleep(0.3)
        run("xdotool", "keyup", key)
        if stalled:
            os.kill(self.program.pid, signal.SIGCONT)
        # Whatever the hold queued is handled.
        time.sleep(0.5)
        seen.update(self.boxes())
        return len(seen - before)


@pytest.fixture
def held_keys(build, window_facts, work, x_server, processes, busy_neighbour):
    # A fast repeat: many repeats in a hold.
    run("xset", "r", "on")
    run("xset", "r", "rate", 150, 60)
    folder = work / "files"
    folder.mkdir()
    (folder / "ranking.txt").write_bytes(RANKING)
    program = processes.start([build.program], cwd=folder, name="Puntwijzer")
    keys = HeldKeys(program, window(window_facts.title, 30), window_facts)
    yield keys
    assert program.running(), "the program ended"


def in_the_name_field(keys):
    keys.click("Edit1")
    run("xdotool", "type", "--delay", 20, "zzz")


def box_from_the_name_field(keys):
    in_the_name_field(keys)
    run("xdotool", "key", "Return")
    keys.wait_boxes(1, "after a press of Return in the name field")


def on_the_pirk_button(keys):
    keys.click("Button3")
    keys.wait_boxes(1, "after a click on the Pirk button")
    keys.close_box()


# Where the key is held, the key, the boxes the hold opens, those still
# open after it, and whether the program is stopped as the key comes up.
CASES = {
    "return_in_the_name_field": (in_the_name_field, "Return", 1, 1, False),
    "keypad_enter_in_the_name_field": (in_the_name_field, "KP_Enter", 1, 1, False),
    # Return held while the box is open: it closes the box, and its
    # repeats look up nothing.
    "return_on_an_open_box": (box_from_the_name_field, "Return", 0, 0, False),
    # The repeats read together with the release are still repeats.
    "return_in_the_name_field_program_stalled": (in_the_name_field, "Return", 1, 1, True),
    "return_on_an_open_box_program_stalled": (box_from_the_name_field, "Return", 0, 0, True),
    # A focused button whose player the file lacks.
    "return_on_the_pirk_button": (on_the_pirk_button, "Return", 1, 1, False),
    "space_on_the_pirk_button": (on_the_pirk_button, "space", 1, 1, False),
}


@pytest.mark.parametrize("case", CASES)
def test_hold(held_keys, case):
    where, key, opened, left_open, stalled = CASES[case]
    for round_number in (1, 2):
        where(held_keys)
        seen = held_keys.hold(key, stalled)
        assert seen == opened, f"round {round_number}: {seen} message boxes during one hold, not {opened}"
        now_open = len(held_keys.boxes())
        assert now_open == left_open, f"round {round_number}: {now_open} boxes open after the hold, not {left_open}"
        if now_open:
            held_keys.close_box()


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
        run("xdotool", "keydown", key)
        if opens_box:
            back = wait_for(f"round {round_number}: the box the press opens", lambda: held_keys.boxes()[:1], 10)[0]
        else:
            back = held_keys.id
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", other)
        time.sleep(1)
        run("xdotool", "keyup", key)
        time.sleep(0.3)
        run("xdotool", "windowfocus", "--sync", back)
        time.sleep(1)
        expected = [back] if opens_box else []
        assert held_keys.boxes() == expected, f"round {round_number}: {held_keys.boxes()} boxes, not {expected}"
        run("xdotool", "key", key)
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
        run("xdotool", "keydown", "Return")
        box = wait_for(f"round {round_number}: the box the press opens", lambda: held_keys.boxes()[:1], 10)[0]
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", other)
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", box)
        time.sleep(1.5)
        still_open = held_keys.boxes()
        run("xdotool", "keyup", "Return")
        assert still_open == [box], f"round {round_number}: {still_open} boxes while the key was held, not the one"
        time.sleep(0.3)
        run("xdotool", "key", "Return")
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
        run("xdotool", "keydown", "Return")
        time.sleep(0.5)
        run("xdotool", "windowfocus", "--sync", held_keys.id)
        time.sleep(1.5)
        seen = held_keys.boxes()
        run("xdotool", "keyup", "Return")
        assert seen == [], f"round {round_number}: {seen} boxes from a key that went down elsewhere"
        time.sleep(0.3)
        run("xdotool", "key", "Return")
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
