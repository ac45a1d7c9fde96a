"""Closing the real window as a user does, after what a user does before
it: the program must then end with status 0."""
import subprocess
import time

from waiting import wait_for
from x_screen import active_window, click, click_and_settle, no_window, run, visible_windows, window

# Quib is in it, Pirk is not; its label is too long for the panel, which
# then shows the whole label as a tooltip.
RANKING = b"Ranking\r\n" + b"ronde 12 " + b"." * 300 + b"\r\nQuib\r\n40\r\nVennik\r\n37\r\n\r\neinde\r\n"


def after_a_lookup(window_id, window_facts):
    click_and_settle(window_id, window_facts.centre("Button2"))


def after_a_box(window_id, window_facts):
    click(window_id, window_facts.centre("Button3"), mouse_off=False)
    box = window(window_facts.box_title, 30)
    run("xdotool", "mousemove", "--window", box, 20, 10, "key", "Escape")
    no_window(window_facts.box_title, 30)


def with_a_tooltip(window_id, window_facts):
    """The mouse rests on the panel, whose caption is cut short, until its
    tooltip has shown."""
    after_a_lookup(window_id, window_facts)
    x, y = window_facts.centre("Panel1")
    run("xdotool", "mousemove", "--window", window_id, x, y)
    time.sleep(2)


BEFORE = {"after_a_lookup": after_a_lookup, "after_a_box": after_a_box, "with_a_tooltip": with_a_tooltip}


def wait_until_active(window_id, seconds=30):
    """A user presses Alt+F4 on the window in front of them: waits until the
    window manager has made this window the active one."""
    wait_for(f"window {window_id} active", lambda: active_window() == str(window_id), seconds)


def close_and_wait(started, closing, title, seconds=30):
    """Closes the window titled `title` (`closing()`) and returns the
    program's exit status. When the program still runs after `seconds`,
    fails with what the screen then had: whether the window was still
    shown, which window was active, whether a second close ended it, and
    the program's last output."""
    closing()
    try:
        return started.popen.wait(seconds)
    except subprocess.TimeoutExpired:
        pass
    shown, active = visible_windows(title), active_window()
    # Still a failure; whether closing once more ends it tells a close that
    # never reached the program from one that the program did not act on.
    closing()
    try:
        again = f"closed once more, it ended with status {started.popen.wait(10)}"
    except subprocess.TimeoutExpired:
        again = "closed once more, it still ran 10 s later"
    raise AssertionError(f"the program still ran {seconds} s after it was closed; windows titled {title!r}: "
                         f"{shown}; active window: {active!r}; {again}; "
                         f"its output ends: {started.output()[-2000:]!r}")
