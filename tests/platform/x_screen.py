"""An X server of a test's own (Xvfb), and what a user does on it: find a
window, click, look at it. Keys and clicks go through XTEST (xdotool), as
a keyboard's and a mouse's do."""
import hashlib
import os
import subprocess

from processes import end
from waiting import wait_for, wait_until_still

SCREEN = "1280x1024x24"


class XServer:
    """Xvfb on a display number it chooses itself. It never resets: a
    server resets when its last client leaves (an xset, an xdotool), and a
    program that connects meanwhile is turned away ("could not connect to
    display")."""

    def __init__(self, folder):
        self.log = folder / "xvfb.log"
        read, write = os.pipe()
        with open(self.log, "wb") as log:
            self.popen = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
                pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            number = f.readline().strip()
        if not number:
            self.stop()
            raise RuntimeError(f"Xvfb gave no display number: {self.log.read_text(errors='replace')}")
        self.display = f":{number.decode()}"
        # A user's keyboard is there before any program starts. The server's
        # first key from XTEST makes it take XTEST's keyboard as its own and
        # tell every client that the keyboard map changed; a window manager
        # then drops and takes again its key bindings, and a key that comes
        # meanwhile (the F4 of an Alt+F4) goes to the window instead. So one
        # key (Shift) goes first, before any client is there to be told.
        subprocess.run(["xdotool", "key", "shift"], env=dict(os.environ, DISPLAY=self.display),
                       stdin=subprocess.DEVNULL, capture_output=True, check=False)

    def stop(self):
        # Waited for: a server still ending takes with it the socket of the
        # next one on its display number.
        end(self.popen)


def run(*args, check=True, binary=False):
    """Runs an X client (xdotool, xset, import, ...) on the test's display;
    returns its standard output (as bytes with `binary`)."""
    done = subprocess.run([str(a) for a in args], stdin=subprocess.DEVNULL, capture_output=True, check=False)
    if check and done.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, args))} ended with {done.returncode}: "
                             f"{done.stderr.decode(errors='replace')}")
    return done.stdout if binary else done.stdout.decode(errors="replace")


def visible_windows(title):
    """The ids of the windows on the screen titled exactly `title`.

    xdotool walks the window tree, and a window that a program destroys
    meanwhile (Wine makes and drops several as a program starts) ends it
    with "X Error of failed request: BadWindow": libxdo leaves Xlib's
    default error handler, which exits. Such a search is not an answer,
    and is made again."""
    for _ in range(50):
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                              stdin=subprocess.DEVNULL, capture_output=True, check=False)
        if b"X Error" not in done.stderr:
            return done.stdout.decode().split()
    raise AssertionError(f"xdotool could not search the windows: {done.stderr.decode(errors='replace')}")


def window(title, seconds=60):
    """The id of the first window titled `title`, once one is on the screen."""
    return wait_for(f'window "{title}"', lambda: (visible_windows(title) or [None])[0], seconds)


def active_window():
    """The window that the window manager calls active (the one that a key
    of its own, as Alt+F4, acts on, and that has the keyboard), or "" when
    there is none."""
    return run("xdotool", "getactivewindow", check=False).strip()


def x_window_rect(window_id):
    """Where an X window's client area stands on the screen, and its size:
    left, top, width, height. (xwininfo's: xdotool's getwindowgeometry
    adds the window's place in its frame once more.)"""
    shown = dict(line.strip().split(": ", 1) for line in run("xwininfo", "-id", window_id).splitlines()
                 if ": " in line)
    return tuple(int(shown[name]) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def no_window(title, seconds=30):
    wait_for(f'end of the window "{title}"', lambda: not visible_windows(title), seconds)


def picture(window_id, path):
    """Keeps the window's picture (its client area) as a binary PPM."""
    run("import", "-window", window_id, "-depth", "8", f"ppm:{path}")


def checksum(window_id):
    done = subprocess.run(["import", "-window", window_id, "-depth", "8", "ppm:-"], stdin=subprocess.DEVNULL,
                          capture_output=True, check=False)
    return hashlib.md5(done.stdout).hexdigest() if done.returncode == 0 else None


def settled(window_id, seconds=30):
    """Waits until the window's picture is the same twice in a row, half a
    second apart: what it shows has settled. Returns its checksum."""
    return wait_until_still("settled picture of the window", lambda: checksum(window_id), seconds)


def click(window_id, at, mouse_off=True):
    """Clicks at x, y in the window; then rests the mouse off it, so that
    no hover or tooltip shows."""
    run("xdotool", "mousemove", "--window", window_id, at[0], at[1], "click", "1")
    if mouse_off:
        run("xdotool", "mousemove", 1270, 1010)


def click_and_settle(window_id, at):
    """Clicks, waits until the click has changed the picture, and then until
    the picture has settled."""
    before = settled(window_id)
    click(window_id, at)
    wait_for(f"change of the window after a click at {at}", lambda: checksum(window_id) != before)
    settled(window_id)


def screenshot(path):
    """The whole screen, as a PNG (kept when a test fails)."""
    run("import", "-window", "root", path, check=False)


def text_on_clipboard():
    """The clipboard's text as UTF-8, or "" when nothing gives one."""
    return run("xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING", check=False)


