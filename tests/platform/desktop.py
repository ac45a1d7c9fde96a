"""The desktop a test drives the real window on, as a user does: an X
server of the test's own (Xvfb; keys and the pointer through XTEST, as a
keyboard and a mouse send them), a Wayland compositor (sway, headless;
its virtual keyboard and mouse, each event with its real time), GNOME's
(mutter, headless; its remote desktop's keyboard and mouse), or KDE
Plasma's (KWin, headless; its fake input device). Each has
one way to start the program, wait for its windows, press keys, point and
click, and look at the screen; a case written against it runs on both.

Places are the window's own (its client area at 96 dpi, as the window's
facts give them) unless a name says "screen"."""
import os
import signal
import time

from pictures import Picture
from waiting import wait_for, wait_until_still
from wayland_screen import Input
from x_screen import active_window, run, visible_windows, window, x_window_rect

# Where the pointer rests when it is not on a control: the window's
# background, below the controls.
REST = (30, 440)


class Desktop:
    """What both desktops share; each subclass says how it finds windows,
    sends keys and pointer events, and takes pictures."""

    name = ""

    def __init__(self, facts, processes):
        self.facts = facts
        self.processes = processes
        self.program = None
        self.left = self.top = 0

    def start(self, program, folder, ranking):
        """Starts `program` in `folder` on `ranking` (the file's bytes), and
        waits until its window is on the screen."""
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "ranking.txt").write_bytes(ranking)
        self.program = self.processes.start([program], cwd=folder, name="Puntwijzer")
        self.locate()
        return self.program

    def run_check(self, program, folder, ranking, check, *args):
        """Starts `program` on `ranking`, runs `check(self, *args)`, and
        finds the program still running after it."""
        started = self.start(program, folder, ranking)
        check(self, *args)
        assert started.running(), "the program ended"

    # What each desktop gives.
    def windows(self, title):
        """The windows on the screen titled exactly `title`, bottom to top."""
        raise NotImplementedError

    def locate(self):
        """Waits for the program's window and finds where it stands."""
        raise NotImplementedError

    def key(self, name, down):
        """A key (its X keysym name: Return, KP_Enter, space, Escape, z) down or up."""
        raise NotImplementedError

    def move_on_screen(self, x, y):
        raise NotImplementedError

    def button(self):
        """A click of the left button where the pointer is."""
        raise NotImplementedError

    def picture_of_screen(self, x, y, width, height):
        raise NotImplementedError

    # The same on both.
    def at(self, x, y):
        """A place in the window, on the screen."""
        return self.left + x, self.top + y

    def point(self, x, y):
        """The pointer to a place in the window."""
        self.move_on_screen(*self.at(x, y))

    def click(self, control):
        """Clicks on a control, then rests the pointer on the window's
        background (on a plain X server, the window under the pointer gets
        the keys when a box closes, as a window manager would give them)."""
        self.point(*self.facts.centre(control))
        time.sleep(0.05)
        self.button()
        self.point(*REST)

    def tap(self, name):
        self.key(name, True)
        time.sleep(0.05)
        self.key(name, False)

    def type(self, text):
        for character in text:
            self.tap(character)
            time.sleep(0.02)

    def boxes(self):
        return self.windows(self.facts.box_title)

    def wait_boxes(self, count, what, seconds=5):
        wait_for(f"{what}: {count} boxes open", lambda: len(self.boxes()) == count, seconds)

    def close_box(self):
        self.tap("Escape")
        self.wait_boxes(0, "after Escape on the box")

    def stall(self, stopped):
        """Stops the program, as a busy machine may stop it, or lets it go on."""
        os.kill(self.program.pid, signal.SIGSTOP if stopped else signal.SIGCONT)

    def picture(self, x, y, width, height):
        """A rectangle of the window, as it shows on the screen."""
        return self.picture_of_screen(*self.at(x, y), width, height)

    def control_picture(self, control):
        return self.picture(*self.facts.controls[control])

    def screen(self):
        return self.picture_of_screen(0, 0, *self.size)


class XDesktop(Desktop):
    """An X server of the test's own, with no window manager."""

    name = "x"
    size = (1280, 1024)

    def windows(self, title):
        return visible_windows(title)

    def locate(self):
        self.id = window(self.facts.title, 30)
        self.left, self.top = x_window_rect(self.id)[:2]

    def key(self, name, down):
        run("xdotool", "keydown" if down else "keyup", name)

    def move_on_screen(self, x, y):
        run("xdotool", "mousemove", x, y)

    def button(self):
        run("xdotool", "click", "1")

    def picture_of_screen(self, x, y, width, height):
        data = run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "-depth", "8", "ppm:-",
                   binary=True)
        return Picture(data, "the X server's screen")

    def fast_repeats(self):
        """Auto-repeat on, at a fast rate: many repeats in a hold."""
        run("xset", "r", "on")
        run("xset", "r", "rate", 150, 60)


class CompositorDesktop(Desktop):
    """A desktop whose compositor brings the keys and the pointer (its
    `hands`, each a helper of the tests' own) and shows the screen (its
    `server`'s pictures)."""

    def __init__(self, facts, processes, server, hands):
        super().__init__(facts, processes)
        self.server = server
        self.size = server.size
        self.hands = hands

    def key(self, name, down):
        self.hands.key(name, down)

    def move_on_screen(self, x, y):
        self.hands.move(x, y)

    def button(self, seconds=0.05):
        """A click of the left button, held down for `seconds`."""
        self.hands.button(seconds)

    def picture_of_screen(self, x, y, width, height):
        return self.server.picture(x, y, width, height)


class WaylandDesktop(CompositorDesktop):
    """A Wayland compositor of the test's own, and its virtual keyboard and
    mouse (wayland_input), kept for the whole test."""

    name = "wayland"

    def __init__(self, facts, processes, server, input_program, log):
        super().__init__(facts, processes, server, Input(input_program, dict(os.environ, **server.env), log))

    def stop(self):
        self.hands.stop()

    def windows(self, title):
        return [node["id"] for node in self.server.windows(title)]

    def locate(self):
        """Once the window stands still: sway maps a floating window, then
        centres it."""
        def place():
            rect, inner = self.node["rect"], self.node["window_rect"]
            return rect["x"] + inner["x"], rect["y"] + inner["y"]

        def where():
            self.node = self.server.window(self.facts.title)
            return place()

        self.left, self.top = wait_until_still("the window standing still", where, 30, pause=0.2)


class GnomeDesktop(CompositorDesktop):
    """GNOME's compositor (gnome_screen.py), the program started as on
    GNOME's Wayland session. Its windows are found through Xwayland, where
    the program shows them on GNOME; keys, the pointer and pictures go
    through the compositor itself."""

    name = "gnome"

    def __init__(self, facts, processes, server):
        super().__init__(facts, processes, server, server.hands)

    def windows(self, title):
        return visible_windows(title)

    def wait_boxes(self, count, what, seconds=5):
        """As on any desktop; and an open box has the keyboard, as GNOME
        gives it to a box once it is on the screen (Xwayland shows the box
        a moment before: a key pressed meanwhile goes to the window, which
        the box blocks)."""
        super().wait_boxes(count, what, seconds)
        if count:
            wait_for(f"{what}: the box having the keyboard", lambda: active_window() in self.boxes(), seconds)

    def locate(self):
        """Once the window stands still: mutter maps it, then places it."""
        self.id = window(self.facts.title, 30)
        self.left, self.top = wait_until_still("the window standing still", lambda: x_window_rect(self.id)[:2], 30,
                                               pause=0.2)


class KwinDesktop(CompositorDesktop):
    """Plasma's compositor (kwin_screen.py), the program started as on
    Plasma's Wayland session: natively, with KWin's frames. Windows, keys,
    the pointer and pictures all go through KWin."""

    name = "kwin"

    def __init__(self, facts, processes, server):
        super().__init__(facts, processes, server, server.hands)

    def windows(self, title):
        return [found["id"] for found in self.server.windows(title)]

    def locate(self):
        """Once the window stands still: KWin maps it, then places it."""
        def where():
            client = self.server.window(self.facts.title)["client"]
            return round(client["x"]), round(client["y"])

        self.left, self.top = wait_until_still("the window standing still", where, 30, pause=0.2)
