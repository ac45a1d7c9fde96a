"""Closing the real window as a user does, after what a user does before
it: the program must then end with status 0."""
import time

from x_screen import click, click_and_settle, no_window, run, window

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


def close_and_wait(started, closing, seconds=30):
    """Closes the window (`closing()`) and returns the program's exit
    status."""
    closing()
    return started.popen.wait(seconds)
