"""GNOME's compositor of a test's own: mutter, headless, from Debian's
archive, as GNOME's Wayland session runs it (with Xwayland for X11
programs), on a D-Bus session of its own with PipeWire beside it.

A user's keyboard and mouse reach it through its remote desktop (the
D-Bus API that GNOME's screen sharing uses), and its screen is seen
through a screen cast of that session (PipeWire, read with GStreamer):
gnome_hands.py does both, as the compositor's user, and answers a line at
a time. X11 programs are seen through Xwayland, whose windows mutter
frames and places itself.

Like sway's (wayland_screen.py), its folder is in the build tree, or under
the system's temporary folder where the user nobody (root's stand-in)
cannot reach the build tree; it is removed when the compositor stops."""
import contextlib
import os
import re
import shutil
import sys
import time
from pathlib import Path

from pictures import Picture
from processes import Helper, end_group
from waiting import NotInTime, wait_for
from wayland_screen import CompositorFailed, compositor_user, own_folder, start_session

SCREEN = (1280, 1024)

# The session: PipeWire and its session manager, then mutter. The session
# manager, started before PipeWire listens, ends at once ("Failed to
# connect to PipeWire"), and no screen cast then flows: it waits (10 s at
# most) for PipeWire's socket.
SESSION = """echo "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/bus-address"
pipewire > "$XDG_RUNTIME_DIR/pipewire.log" 2>&1 &
tries=0
while [ ! -S "$XDG_RUNTIME_DIR/pipewire-0" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
wireplumber > "$XDG_RUNTIME_DIR/wireplumber.log" 2>&1 &
exec mutter --headless --wayland --virtual-monitor {width}x{height}
"""

# Keys by their Linux input codes.
KEYS = {"Return": 28, "KP_Enter": 96, "space": 57, "Escape": 1, "z": 44, "h": 35, "Alt_L": 56, "F4": 62,
        "Super_L": 125}


def remove_dead_x_display(number):
    """Removes the lock and socket of X display `number` when the process
    that the lock names has ended."""
    lock = Path(f"/tmp/.X{number}-lock")
    try:
        os.kill(int(lock.read_text().strip()), 0)
        return
    except ProcessLookupError:
        pass
    except (OSError, ValueError):
        return
    for path in (lock, Path(f"/tmp/.X11-unix/X{number}")):
        with contextlib.suppress(FileNotFoundError):
            path.unlink()


class GnomeServer:
    def __init__(self, log):
        self.folder = own_folder(Path(log).absolute().parent.parent, "mutter", "wayland-0.lock")
        self.runtime = self.folder / "runtime"
        self.runtime.mkdir(mode=0o700)
        # Its settings from their defaults, kept in memory.
        self.as_user, self.user_env = compositor_user(self.runtime, GSETTINGS_BACKEND="memory",
                                                      XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="GNOME")
        self.log = Path(log)
        self.size = SCREEN
        self.hands = None
        self.popen = start_session(self.folder, self.runtime, SESSION.format(width=SCREEN[0], height=SCREEN[1]),
                                   self.as_user, self.user_env, log)

        def ready():
            if self.popen.poll() is not None:
                raise NotInTime("mutter ended")
            shown = re.search(r"Using public X11 display (:\d+)", self.log.read_text(errors="replace"))
            return shown and (self.runtime / "wayland-0").exists() and list(self.runtime.glob(".mutter-Xwaylandauth.*")) \
                and shown.group(1)

        try:
            self.display = wait_for("mutter's Wayland and X11 displays", ready, 30, interval=0.05)
        except NotInTime as why:
            self.stop()
            raise CompositorFailed(f"mutter did not start ({why}): {self.log.read_text(errors='replace')[-2000:]}")
        self.env = {"WAYLAND_DISPLAY": str(self.runtime / "wayland-0"), "DISPLAY": self.display,
                    "XAUTHORITY": str(next(self.runtime.glob(".mutter-Xwaylandauth.*"))),
                    "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME"}
        try:
            self.hands = Hands(self, self.folder / "hands.log")
        except Exception:
            self.stop()
            raise

    def stop(self):
        if self.hands:
            self.hands.stop()
        # The bus, PipeWire and mutter are one process group. Each is asked
        # to end, and mutter then ends its Xwayland and removes the locks
        # and sockets of its X displays, which every X server keeps in the
        # system's temporary folder; what still runs 10 s later is killed.
        end_group(self.popen)
        # What a killed one left behind.
        shown = re.search(r"Using public X11 display :(\d+), \(using :(\d+)", self.log.read_text(errors="replace"))
        for number in shown.groups() if shown else ():
            remove_dead_x_display(number)
        shutil.rmtree(self.folder, ignore_errors=True)

    def picture(self, x, y, width, height):
        """The screen's pixels in a rectangle, as the screen cast last showed
        them."""
        return self.hands.picture().crop(x, y, width, height)

    def screenshot(self, path):
        """The whole screen as a PPM (kept when a test fails), if it can be had."""
        with contextlib.suppress(Exception):
            self.hands.picture()
            shutil.copyfile(self.hands.shot, path)


class Hands(Helper):
    """The keyboard, the mouse and the eyes, through gnome_hands.py."""

    def __init__(self, server, log):
        self.shot = server.runtime / "screen.ppm"
        env = dict(server.user_env, DBUS_SESSION_BUS_ADDRESS=(server.runtime / "bus-address").read_text().strip())
        super().__init__("gnome_hands", [*server.as_user, sys.executable, "-B",
                                         Path(__file__).with_name("gnome_hands.py"), self.shot], env, log)
        try:
            self.send("ready")
        except AssertionError:
            self.stop()
            raise

    def key(self, name, down):
        self.send(f"key {KEYS[name]} {int(down)}")

    def move(self, x, y):
        self.send(f"move {x} {y}")

    def button(self, seconds=0.05):
        """A click of the left button, held down for `seconds`."""
        self.send("button 1")
        time.sleep(seconds)
        self.send("button 0")

    def picture(self):
        self.send("picture")
        return Picture(self.shot.read_bytes(), "mutter's screen cast")
