"""Return, Enter and Space held down on the real window, as a keyboard does,
with a CPU-bound process beside the program: each hold acts once (one
message box, which stays open until the key is pressed again), twice in a
row. The cases are rows of one table, run on each desktop (desktop.py)."""
import time

from waiting import wait_for

HOLD_SECONDS = 2.5
# A file that has Quib and lacks Pirk.
RANKING = b"Ranking\r\nronde 1\r\nQuib\r\n40\r\n\r\neinde\r\n"


def in_the_name_field(desktop):
    desktop.click("Edit1")
    desktop.type("zzz")


def box_from_the_name_field(desktop):
    in_the_name_field(desktop)
    desktop.tap("Return")
    desktop.wait_boxes(1, "after a press of Return in the name field")


def on_the_pirk_button(desktop):
    desktop.click("Button3")
    desktop.wait_boxes(1, "after a click on the Pirk button")
    desktop.close_box()


# Where the key is held, the key, the boxes the hold opens, those still
# open after it, and whether the program is stopped as the key comes up.
HOLDS = {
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


def hold(desktop, key, stalled=False):
    """Holds `key` down; returns how many boxes were seen on the screen
    meanwhile and just after, other than those open before it. With
    `stalled`, the program is stopped as the key comes up, as a busy
    machine may stop it: it then reads the last repeats and the release
    all at once."""
    # The boxes on the screen, once they stay the same for 0.3 s: a box
    # just shown may still be given its final window.
    def stable_boxes():
        first = desktop.boxes()
        time.sleep(0.3)
        return (first,) if first == desktop.boxes() else None

    before = set(wait_for("boxes that stay the same", stable_boxes, 10)[0])
    seen = set()
    desktop.key(key, True)
    end = time.monotonic() + HOLD_SECONDS
    while time.monotonic() < end:
        seen.update(desktop.boxes())
        time.sleep(0.05)
    if stalled:
        desktop.stall(True)
        time.sleep(0.3)
    desktop.key(key, False)
    if stalled:
        desktop.stall(False)
    # Whatever the hold queued is handled.
    time.sleep(0.5)
    seen.update(desktop.boxes())
    return len(seen - before)


def check_hold(desktop, case):
    """One row of HOLDS, twice in a row."""
    where, key, opened, left_open, stalled = HOLDS[case]
    for round_number in (1, 2):
        where(desktop)
        seen = hold(desktop, key, stalled)
        assert seen == opened, f"round {round_number}: {seen} message boxes during one hold, not {opened}"
        now_open = len(desktop.boxes())
        assert now_open == left_open, f"round {round_number}: {now_open} boxes open after the hold, not {left_open}"
        if now_open:
            desktop.close_box()
