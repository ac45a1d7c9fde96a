"""A user's keyboard, mouse and eyes on mutter (gnome_screen.py): a remote
desktop session of the compositor's own D-Bus API, with a screen cast of
its monitor (PipeWire, read with GStreamer) for the pointer's places and
for pictures. Run as the compositor's user, on its bus; reads a command a
line from standard input and answers each with "ok" or what failed:

    ready                 the session has started
    key CODE 1|0          a key (Linux input code) down or up
    move X Y              the pointer to a place on the screen
    button 1|0            the left button down or up
    picture               the screen as the cast shows it now, written as
                          a binary PPM to the file named on the command line
"""
import sys
import threading
import time

import dbus
import gi
from dbus.mainloop.glib import DBusGMainLoop

gi.require_version("Gst", "1.0")
from gi.repository import GLib, Gst  # noqa: E402

BUTTON_LEFT = 0x110
KEY_LEFTSHIFT = 42
REMOTE, CAST = "org.gnome.Mutter.RemoteDesktop", "org.gnome.Mutter.ScreenCast"


class Session:
    def __init__(self):
        DBusGMainLoop(set_as_default=True)
        bus = dbus.SessionBus()
        desktop = dbus.Interface(bus.get_object(REMOTE, "/org/gnome/Mutter/RemoteDesktop"), REMOTE)
        session = bus.get_object(REMOTE, desktop.CreateSession())
        session_id = session.Get(f"{REMOTE}.Session", "SessionId", dbus_interface=dbus.PROPERTIES_IFACE)
        cast = dbus.Interface(bus.get_object(CAST, "/org/gnome/Mutter/ScreenCast"), CAST)
        cast_session = dbus.Interface(
            bus.get_object(CAST, cast.CreateSession({"remote-desktop-session-id": session_id})), f"{CAST}.Session")
        # The pointer hidden: pictures show what the program draws.
        self.stream = cast_session.RecordMonitor("Meta-0", {"cursor-mode": dbus.UInt32(0)})
        nodes = []
        loop = GLib.MainLoop()

        def added(node):
            nodes.append(int(node))
            loop.quit()

        bus.get_object(CAST, self.stream).connect_to_signal("PipeWireStreamAdded", added,
                                                            dbus_interface=f"{CAST}.Stream")
        self.input = dbus.Interface(session, f"{REMOTE}.Session")
        self.input.Start()
        GLib.timeout_add(20000, loop.quit)
        loop.run()
        if not nodes:
            raise RuntimeError("the screen cast gave no PipeWire stream in 20 s")
        # The session's keyboard and mouse come into being with their first
        # event, which the X server (Xwayland) then loses: a key (Shift)
        # and a click on the bare screen's corner before the program
        # starts, as a real keyboard and mouse are there before it.
        for down in (True, False):
            self.input.NotifyKeyboardKeycode(dbus.UInt32(KEY_LEFTSHIFT), down)
        self.input.NotifyPointerMotionAbsolute(self.stream, 0.0, 0.0)
        for down in (True, False):
            self.input.NotifyPointerButton(BUTTON_LEFT, down)
        Gst.init(None)
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={nodes[0]} always-copy=true ! videoconvert ! video/x-raw,format=RGB ! "
            "appsink name=sink emit-signals=true max-buffers=1 drop=true sync=false")
        self.latest = None
        self.lock = threading.Lock()
        self.pipeline.get_by_name("sink").connect("new-sample", self.keep)
        # The cast sends a frame as it starts, then one after each change of
        # the screen; a first frame sent before the stream could take it is
        # lost, and a still screen sends no other. The stream is then joined
        # once more, which starts it again. (A picture waits for a frame.)
        for _ in range(3):
            self.pipeline.set_state(Gst.State.PLAYING)
            if self.wait_for_frame(5):
                break
            self.pipeline.set_state(Gst.State.NULL)
        else:
            self.pipeline.set_state(Gst.State.PLAYING)

    def wait_for_frame(self, seconds):
        deadline = time.monotonic() + seconds
        while self.latest is None:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def keep(self, sink):
        sample = sink.emit("pull-sample")
        with self.lock:
            self.latest = sample
        return Gst.FlowReturn.OK

    def picture(self, path):
        # What the screen shows now: the cast sends a frame after each
        # change, a little later.
        time.sleep(0.15)
        if not self.wait_for_frame(20):
            raise RuntimeError("the screen cast showed no picture in 20 s")
        with self.lock:
            sample = self.latest
        caps = sample.get_caps().get_structure(0)
        width, height = caps.get_value("width"), caps.get_value("height")
        buffer = sample.get_buffer()
        ok, mapped = buffer.map(Gst.MapFlags.READ)
        try:
            stride = (3 * width + 3) // 4 * 4
            rows = b"".join(bytes(mapped.data[y * stride:y * stride + 3 * width]) for y in range(height))
        finally:
            buffer.unmap(mapped)
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (width, height) + rows)

    def command(self, words, path):
        if words[0] == "ready":
            return
        if words[0] == "key":
            self.input.NotifyKeyboardKeycode(dbus.UInt32(int(words[1])), words[2] == "1")
        elif words[0] == "move":
            self.input.NotifyPointerMotionAbsolute(self.stream, float(words[1]), float(words[2]))
        elif words[0] == "button":
            self.input.NotifyPointerButton(BUTTON_LEFT, words[1] == "1")
        elif words[0] == "picture":
            self.picture(path)
        else:
            raise ValueError(f"no such command: {words[0]}")


def main():
    path = sys.argv[1]
    try:
        session = Session()
    except Exception as why:  # noqa: BLE001 - the caller reads the reason
        print(f"no session: {why}", flush=True)
        return 1
    for line in sys.stdin:
        try:
            session.command(line.split(), path)
            print("ok", flush=True)
        except Exception as why:  # noqa: BLE001
            print(f"failed: {why}", flush=True)
    session.input.Stop()
    session.pipeline.set_state(Gst.State.NULL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
