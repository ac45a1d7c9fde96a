"""What a user does with the message box and the window on a desktop that
frames and places windows itself (GNOME's, KDE Plasma's), written once
against the desktop model (desktop.py) and run on each."""
import time

from closing import close_and_wait

# Quib is in it, Pirk is not.
RANKING = b"Ranking\r\nronde 1\r\nQuib\r\n40\r\nVennik\r\n37\r\n\r\neinde\r\n"

# The two clicks on the window with the box open: a short one, which races
# the box's request for the keyboard, sixteen times; a long one four times.
CLICKS = {"short_clicks": (0.02, 16), "long_clicks": (0.08, 4)}


def check_box_over_its_window(screen, left, top, width, height):
    """The box's client area (on the screen) is centred within the window's."""
    window_width, window_height = screen.facts.client_size
    centre = left + width // 2, top + height // 2
    assert screen.left <= centre[0] < screen.left + window_width and \
        screen.top <= centre[1] < screen.top + window_height, \
        f"the box stands at {left},{top} ({width}x{height}), not over its window at {screen.left},{screen.top}"


def check_box_keeps_the_keyboard(screen, click_seconds, rounds):
    """With Pirk's box open, a click on the window's background, then
    Return: the box closes."""
    for round_number in range(1, rounds + 1):
        screen.click("Button3")
        screen.wait_boxes(1, f"round {round_number}: after a click on Pirk")
        time.sleep(0.3)
        screen.point(30, 440)
        screen.button(click_seconds)
        time.sleep(0.3)
        screen.tap("Return")
        screen.wait_boxes(0, f"round {round_number}: Return after a {int(click_seconds * 1000)} ms click on the window")


def check_alt_f4_ends_cleanly(screen, program, folder):
    """After a lookup, the desktop's Alt+F4: the program ends with status 0."""
    screen.start(program, folder, RANKING)
    screen.click("Button2")
    time.sleep(1)

    def alt_f4():
        screen.key("Alt_L", True)
        screen.tap("F4")
        screen.key("Alt_L", False)

    assert close_and_wait(screen.program, alt_f4, screen.facts.title) == 0
