"""A Wayland compositor of a test's own, and what a user does on it: sway,
headless, from Debian's archive, as a desktop's compositor runs, with its
screen shots from grim and a keyboard and a mouse from wayland_input (the
compositor's virtual devices, kept for the whole test, each event with its
real time).

Sway has a folder of its own (its sockets and settings) in the build
tree, beside the tests' folders, removed when it stops. Sway will not run
as root: run by root, it runs as the unprivileged user nobody. Where
nobody cannot reach the build tree (a clone in root's home), or where the
path of a socket there would be longer than a socket's address holds (108
bytes), that folder is made under the system's temporary folder instead.
The test's own programs connect to it as whoever runs the tests."""
import json
import os
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

from pictures import Picture
from processes import Helper, end
from waiting import NotInTime, wait_for

SCREEN = (1280, 1024)
NOBODY = 65534

# Fast key repeats. Puntwijzer's window floats, as on most desktops; it and
# its boxes have no frame. A window that asks to be active (the activation
# protocol) is given the keyboard when it is on the screen, as on most
# desktops (sway's own default only marks it as wanting attention).
CONFIG = """xwayland disable
output HEADLESS-1 resolution {width}x{height} position 0 0
input type:keyboard {{
    repeat_delay 250
    repeat_rate 30
}}
focus_follows_mouse no
focus_on_window_activation smart
default_border none
default_floating_border none
for_window [app_id="{app_id}"] floating enable
"""

# The bus of its own, with its sockets in the compositor's folder.
BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={runtime}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Keys by their Linux input codes.
KEYS = {"Return": 28, "KP_Enter": 96, "space": 57, "Escape": 1, "z": 44, "Alt_L": 56, "F4": 62, "Super_L": 125,
        "Next": 109}


def reachable_by_anyone(folder):
    """Whether every folder down to `folder` lets any user through."""
    return all(os.stat(path).st_mode & 0o001 for path in [folder, *folder.parents])


def own_folder(tests_folder, name, longest_socket):
    """A new folder for a compositor (NAME-PID) beside the tests' folders,
    whose sockets go in its "runtime"; under the system's temporary folder
    where the user nobody cannot reach the build tree, or where the path
    of the longest socket there would not fit a socket's address (108
    bytes)."""
    in_build_tree = tests_folder / f"{name}-{os.getpid()}"
    if len(os.fsencode(in_build_tree / "runtime" / longest_socket)) < 108 and (
            os.geteuid() != 0 or reachable_by_anyone(tests_folder)):
        folder = in_build_tree
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir()
    else:
        folder = Path(tempfile.mkdtemp(prefix=f"puntwijzer-{name}-"))
    os.chmod(folder, 0o755)
    return folder


def compositor_user(runtime, **settings):
    """How a compositor's session runs as an unprivileged user: nobody
    when root runs the tests (`runtime`, its runtime folder, is then made
    nobody's): the command that runs a program as that user (nothing
    otherwise), and that user's environment, with its home, caches and
    settings in `runtime` (the test's are not its user's) and `settings`
    added; no display, bus or Qt platform of the test's."""
    as_user = []
    if os.geteuid() == 0:
        os.chown(runtime, NOBODY, NOBODY)
        as_user = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
    env = dict(os.environ, XDG_RUNTIME_DIR=str(runtime), HOME=str(runtime), XDG_CACHE_HOME=str(runtime / "cache"),
               XDG_CONFIG_HOME=str(runtime / "config"), XDG_DATA_HOME=str(runtime / "data"),
               XDG_STATE_HOME=str(runtime / "state"), **settings)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return as_user, env


def start_session(folder, runtime, script, as_user, env, log):
    """Starts `script` (sh) in a D-Bus session of its own, whose sockets are
    in `runtime`, as the `as_user` command's user, in `env`, its output
    into `log`; the session's programs are one process group."""
    (folder / "bus.conf").write_text(BUS.format(runtime=runtime))
    (folder / "session.sh").write_text(script)
    with open(log, "wb") as out:
        return subprocess.Popen([*as_user, "dbus-run-session", f"--config-file={folder / 'bus.conf'}", "--", "sh",
                                 str(folder / "session.sh")],
                                env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                start_new_session=True)


class CompositorFailed(Exception):
    """The compositor could not start here (its reason is the message)."""


class WaylandServer:
    def __init__(self, app_id, log):
        # Sway's own socket is the longest: sway-ipc.UID.PID.sock.
        self.folder = own_folder(Path(log).absolute().parent.parent, "sway", f"sway-ipc.{NOBODY}.{2**22}.sock")
        self.runtime = self.folder / "runtime"
        self.runtime.mkdir(mode=0o700)
        (self.folder / "config").write_text(CONFIG.format(width=SCREEN[0], height=SCREEN[1], app_id=app_id))
        command = ["sway", "-c", str(self.folder / "config")]
        if os.geteuid() == 0:
            os.chown(self.runtime, NOBODY, NOBODY)
            command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command]
        env = dict(os.environ, XDG_RUNTIME_DIR=str(self.runtime), HOME=str(self.runtime), WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"):
            env.pop(name, None)
        self.log = log
        self.size = SCREEN
        with open(log, "wb") as out:
            self.popen = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                          stderr=subprocess.STDOUT, start_new_session=True)
        def listening():
            if self.popen.poll() is not None:
                raise NotInTime("sway ended")
            return (self.runtime / "wayland-1").exists() and list(self.runtime.glob("sway-ipc.*.sock"))

        try:
            wait_for("sway's sockets", listening, 30, interval=0.05)
        except NotInTime as why:
            self.stop()
            raise CompositorFailed(f"sway did not start ({why}): {Path(log).read_text(errors='replace')[-2000:]}")
        self.env = {"XDG_RUNTIME_DIR": str(self.runtime), "WAYLAND_DISPLAY": "wayland-1",
                    "SWAYSOCK": str(next(self.runtime.glob("sway-ipc.*.sock")))}

    def stop(self):
        end(self.popen)
        shutil.rmtree(self.folder, ignore_errors=True)

    def run(self, *args):
        done = subprocess.run([str(a) for a in args], env=dict(os.environ, **self.env), stdin=subprocess.DEVNULL,
                              capture_output=True, check=False)
        if done.returncode != 0:
            raise AssertionError(f"{' '.join(map(str, args))} ended with {done.returncode}: "
                                 f"{done.stderr.decode(errors='replace')}")
        return done.stdout

    def toplevels(self):
        """Every window on the screen, as sway's tree gives it (name,
        app_id, shell, rect, focused, ...), bottom to top."""
        found = []

        def walk(node):
            if node.get("shell"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(self.run("swaymsg", "-t", "get_tree", "-r")))
        return found

    def windows(self, title):
        return [node for node in self.toplevels() if node.get("name") == title]

    def window(self, title, seconds=30):
        return wait_for(f'window "{title}"', lambda: (self.windows(title) or [None])[0], seconds)

    def picture(self, x, y, width, height):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        data = self.run("grim", "-t", "ppm", "-g", f"{x},{y} {width}x{height}", "-")
        return Picture(data, "grim's picture")

    def screenshot(self, path):
        subprocess.run(["grim", str(path)], env=dict(os.environ, **self.env), stdin=subprocess.DEVNULL,
                       capture_output=True, check=False)


class Input(Helper):
    """The keyboard and the mouse, through wayland_input (in `env`, run by
    the `as_user` command's user)."""

    def __init__(self, program, env, log, as_user=()):
        super().__init__("wayland_input", [*as_user, program, SCREEN[0], SCREEN[1]], env, log)

    def key(self, name, down):
        self.send(f"key {KEYS[name]} {'down' if down else 'up'}")

    def tap(self, name):
        self.key(name, True)
        time.sleep(0.05)
        self.key(name, False)

    def move(self, x, y):
        self.send(f"move {x} {y}")

    def button(self, seconds=0.05):
        """A click of the left button, held down for `seconds`."""
        self.send("button down")
        time.sleep(seconds)
        self.send("button up")
