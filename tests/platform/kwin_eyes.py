"""A user's eyes on KWin (kwin_screen.py): its screen through KWin's own
screenshot API (org.kde.KWin.ScreenShot2), and its windows through a
KWin script that prints each window's caption and places into KWin's
log, where kwin_screen.py reads them. Run as the compositor's user, on
its bus; reads a command a line from standard input and answers each
with "ok" or what failed:

    ready                 KWin runs scripts and takes screen shots
    picture               the screen now, written as a binary PPM to the
                          file named first on the command line
    windows MARK          the windows, printed into KWin's log between
                          "puntwijzer-windows MARK" lines; the script's
                          file is the second one named on the command line
    watch                 from now on, each window minimized, shown again
                          or activated, printed into KWin's log as a
                          "puntwijzer-event" line (the script's file is the
                          third one named)
"""
import json
import os
import sys

import dbus

KWIN = "org.kde.KWin"
PLUGIN = "puntwijzer-windows"

# Each window on one line: its caption, its client area and frame (on the
# screen), whether it is active, minimized or may be, and its id.
SCRIPT = """var mark = %s;
print("puntwijzer-windows " + mark + " begin");
var windows = workspace.clientList();
for (var i = 0; i < windows.length; i++) {
    var w = windows[i];
    print("puntwijzer-window " + mark + " " + JSON.stringify({
        caption: w.caption, id: w.internalId.toString(), active: w.active, minimized: w.minimized,
        minimizable: w.minimizable, client: w.bufferGeometry, frame: w.frameGeometry}));
}
print("puntwijzer-windows " + mark + " end");
"""


# What happens to the windows, as KWin tells its scripts.
WATCH = """workspace.clientMinimized.connect(function (w) { print("puntwijzer-event minimized " + w.caption); });
workspace.clientUnminimized.connect(function (w) { print("puntwijzer-event shown " + w.caption); });
workspace.clientActivated.connect(function (w) { print("puntwijzer-event activated " + (w ? w.caption : "")); });
"""


def read_all(fd):
    data = bytearray()
    while chunk := os.read(fd, 1 << 20):
        data += chunk
    return bytes(data)


class Eyes:
    def __init__(self, bus):
        self.bus = bus

    def call(self, path, interface, method, signature, args):
        return self.bus.call_blocking(KWIN, path, interface, method, signature, args, timeout=20)

    def picture(self, path):
        """The whole screen: KWin writes its pixels (32-bit, blue first) into
        a pipe and says their size and row length."""
        read_end, write_end = os.pipe()
        try:
            shown = self.call("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace", "a{sv}h",
                              ({}, dbus.types.UnixFd(write_end)))
            os.close(write_end)
            write_end = -1
            data = read_all(read_end)
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        width, height, stride = int(shown["width"]), int(shown["height"]), int(shown["stride"])
        if len(data) < stride * height:
            raise RuntimeError(f"the screen shot holds {len(data)} bytes, not {stride * height}")
        rows = bytearray()
        for y in range(height):
            row = data[y * stride:y * stride + 4 * width]
            pixels = bytearray(3 * width)
            pixels[0::3], pixels[1::3], pixels[2::3] = row[2::4], row[1::4], row[0::4]
            rows += pixels
        with open(path, "wb") as shot:
            shot.write(b"P6\n%d %d\n255\n" % (width, height) + rows)

    def run(self, path, text, plugin):
        """Runs a script of `text`, written to `path`, as `plugin`."""
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        number = self.call("/Scripting", "org.kde.kwin.Scripting", "loadScript", "ss", (path, plugin))
        self.call(f"/{number}", "org.kde.kwin.Script", "run", "", ())

    def windows(self, mark, script):
        try:
            self.run(script, SCRIPT % json.dumps(mark), PLUGIN)
        finally:
            self.call("/Scripting", "org.kde.kwin.Scripting", "unloadScript", "s", (PLUGIN,))

    def command(self, words, shot, script, watch):
        if words[0] == "ready":
            # KWin takes its name on the bus before it offers its scripts and
            # its screen shots.
            self.call("/Scripting", "org.kde.kwin.Scripting", "isScriptLoaded", "s", (PLUGIN,))
            self.picture(shot)
        elif words[0] == "picture":
            self.picture(shot)
        elif words[0] == "windows":
            self.windows(words[1], script)
        elif words[0] == "watch":
            self.run(watch, WATCH, "puntwijzer-watch")
        else:
            raise ValueError(f"no such command: {words[0]}")


def main():
    shot, script, watch = sys.argv[1], sys.argv[2], sys.argv[3]
    eyes = Eyes(dbus.SessionBus())
    for line in sys.stdin:
        try:
            eyes.command(line.split(), shot, script, watch)
            print("ok", flush=True)
        except Exception as why:  # noqa: BLE001 - the caller reads the reason
            print(f"failed: {why}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
