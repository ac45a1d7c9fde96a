"""Plasma's compositor of a test's own: KWin (kwin_wayland), headless on
its virtual screen, from Debian's archive, without Xwayland, on a D-Bus
session of its own. Programs show their windows on it natively, as on
Plasma's Wayland session.

A user's keyboard and mouse reach it through its fake input device
(wayland_input), and its screen and windows are seen through its D-Bus
API (kwin_eyes.py). Both run as the compositor's user: KWin offers its
fake input only to a program whose file it can see, and its bus is that
user's.

KWin's program file carries a capability (to raise its own limits), which
an unprivileged user may not take on: the compositor runs from a copy,
which has none. Like sway's (wayland_screen.py), its folder is in the
build tree, or under the system's temporary folder where the user nobody
(root's stand-in) cannot reach the build tree; it is removed when the
compositor stops."""
import json
import os
import re
import shutil
import sys
from pathlib import Path

from pictures import Picture
from processes import Helper, end_group
from waiting import NotInTime, wait_for
from wayland_screen import CompositorFailed, Input, compositor_user, own_folder, start_session

SCREEN = (1280, 1024)

# The session: its bus address kept for the helpers, then KWin.
SESSION = """echo "$DBUS_SESSION_BUS_ADDRESS" > "$XDG_RUNTIME_DIR/bus-address"
exec "{kwin}" --virtual --width {width} --height {height} --no-lockscreen --socket wayland-0
"""

WINDOW_LINE = re.compile(r"^js: puntwijzer-window (\S+) (\{.*\})$", re.MULTILINE)
EVENT_LINE = re.compile(r"^js: puntwijzer-event (\S+) (.*)$", re.MULTILINE)


class KwinServer:
    def __init__(self, log, input_program):
        self.folder = own_folder(Path(log).absolute().parent.parent, "kwin", "wayland-0.lock")
        self.runtime = self.folder / "runtime"
        self.runtime.mkdir(mode=0o700)
        kwin = self.folder / "kwin_wayland"
        shutil.copyfile(shutil.which("kwin_wayland"), kwin)
        hands = self.folder / "wayland_input"
        shutil.copyfile(input_program, hands)
        for program in (kwin, hands):
            os.chmod(program, 0o755)
        # Its helpers may use its fake input and screen shots without asking.
        self.as_user, self.user_env = compositor_user(self.runtime, KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                                                      KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")
        self.log = Path(log)
        self.size = SCREEN
        self.eyes = self.hands = None
        self.marks = 0
        self.popen = start_session(self.folder, self.runtime,
                                   SESSION.format(kwin=kwin, width=SCREEN[0], height=SCREEN[1]), self.as_user,
                                   self.user_env, log)

        def ready():
            if self.popen.poll() is not None:
                raise NotInTime("KWin ended")
            return (self.runtime / "wayland-0").exists() and (self.runtime / "bus-address").exists()

        try:
            wait_for("KWin's Wayland display", ready, 30, interval=0.05)
            self.env = {"WAYLAND_DISPLAY": str(self.runtime / "wayland-0"), "XDG_SESSION_TYPE": "wayland",
                        "XDG_CURRENT_DESKTOP": "KDE"}
            bus = dict(self.user_env, DBUS_SESSION_BUS_ADDRESS=(self.runtime / "bus-address").read_text().strip())
            self.eyes = Eyes(self, bus, self.folder / "eyes.log")
            self.hands = Input(hands, dict(bus, WAYLAND_DISPLAY="wayland-0"), self.folder / "hands.log",
                               self.as_user)
        except (NotInTime, AssertionError) as why:
            self.stop()
            raise CompositorFailed(f"KWin did not start ({why}): {self.log.read_text(errors='replace')[-2000:]}")

    def stop(self):
        for helper in (self.hands, self.eyes):
            if helper:
                helper.stop()
        # The bus and KWin are one process group: each is asked to end, and
        # what still runs 10 s later is killed.
        end_group(self.popen)
        shutil.rmtree(self.folder, ignore_errors=True)

    def windows(self, title=None):
        """The windows on the screen (titled exactly `title`, if given), as
        KWin lists them, each a dict: caption, id, active, minimized,
        minimizable, client and frame (x, y, width, height on the screen)."""
        self.marks += 1
        mark = str(self.marks)
        self.eyes.send(f"windows {mark}")
        # KWin writes the script's lines into its log as the script runs,
        # before it answers.
        text = self.log.read_text(errors="replace")
        found = [json.loads(line) for line_mark, line in WINDOW_LINE.findall(text) if line_mark == mark]
        return [window for window in found if title is None or window["caption"] == title]

    def watch(self):
        """From now on KWin tells, in its log, what happens to the windows
        (events())."""
        self.eyes.send("watch")

    def events(self):
        """What has happened to the windows since watch(): (what, caption)
        pairs, oldest first; what is minimized, shown or activated."""
        return EVENT_LINE.findall(self.log.read_text(errors="replace"))

    def window(self, title, seconds=30):
        return wait_for(f'window "{title}"', lambda: (self.windows(title) or [None])[0], seconds)

    def picture(self, x, y, width, height):
        return self.eyes.picture().crop(x, y, width, height)

    def screenshot(self, path):
        """The whole screen as a PPM (kept when a test fails), if it can be had."""
        try:
            self.eyes.picture()
            shutil.copyfile(self.eyes.shot, path)
        except Exception:  # noqa: BLE001 - a picture for a failure already reported
            pass


class Eyes(Helper):
    """The screen and its windows, through kwin_eyes.py."""

    def __init__(self, server, env, log):
        self.shot = server.runtime / "screen.ppm"
        super().__init__("kwin_eyes", [*server.as_user, sys.executable, "-B", Path(__file__).with_name("kwin_eyes.py"),
                                       self.shot, server.runtime / "windows.js", server.runtime / "watch.js"], env,
                         log)
        try:
            # KWin offers its scripts and screen shots a moment after its
            # Wayland display.
            wait_for("KWin's scripts and screen shots", self.answers, 30, interval=0.1)
        except NotInTime:
            self.stop()
            raise

    def answers(self):
        try:
            self.send("ready")
        except AssertionError:
            if self.popen.poll() is not None:
                raise
            return False
        return True

    def picture(self):
        self.send("picture")
        return Picture(self.shot.read_bytes(), "KWin's screen shot")
