"""The real Linux window closed as a user closes it: Alt+F4 goes through
XTEST to a window manager (Openbox, as Alt+F4 is the window manager's on
X), which asks the window to close. After a lookup, after a box and with a
tooltip showing, beside a busy process, the program ends with status 0,
three rounds of each. In a tree built with the sanitizers, a fault or a
leak of the program's own as it ends fails the test too."""
from pathlib import Path

import pytest

from closing import BEFORE, RANKING, close_and_wait, wait_until_active
from conftest import require
from waiting import wait_for
from x_screen import run, settled, window


@pytest.fixture
def window_manager(x_server, processes):
    """Openbox, with its own settings (Alt+F4 closes the active window),
    once it has taken the screen."""
    require("openbox")
    processes.start(["openbox", "--sm-disable"], name="openbox")
    wait_for("Openbox managing the screen",
             lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), 30)
    # Openbox 3.6 reads the server's events into a queue of its own while it
    # waits for a timestamp, as it does at the end of its start-up, and its
    # main loop then sleeps until the next event reaches its connection. A
    # window mapped meanwhile stayed unmanaged, and so unseen, for as long
    # as nothing else happened on the screen (twice in about 400 starts of
    # Openbox, each time with its first window; its debug log stopped after
    # its start-up). On a user's screen the mouse soon brings that next
    # event; here a property of the root window changes twice a second.
    tick = "while xprop -root -f _PUNTWIJZER_TICK 8s -set _PUNTWIJZER_TICK tick; do sleep 0.5; done"
    processes.start(["sh", "-c", tick], name="tick")


@pytest.mark.parametrize("before", BEFORE)
def test_closed_by_alt_f4_ends_cleanly(build, window_facts, work, window_manager, processes, busy_neighbour,
                                       before, monkeypatch):
    # What reached the program from the X server, in its output: should it
    # not end, its last events tell a close it never got from one it did
    # not act on.
    monkeypatch.setenv("QT_LOGGING_RULES", "qt.qpa.events=true")
    monkeypatch.setenv("LSAN_OPTIONS", f"suppressions={Path(__file__).with_name('system_leaks.supp')}")
    folder = work / "files"
    folder.mkdir()
    (folder / "ranking.txt").write_bytes(RANKING)
    for round_number in (1, 2, 3):
        started = processes.start([build.program], cwd=folder, name="Puntwijzer")
        window_id = window(window_facts.title, 30)
        settled(window_id)
        BEFORE[before](window_id, window_facts)
        wait_until_active(window_id)
        status = close_and_wait(started, lambda: run("xdotool", "key", "alt+F4"), window_facts.title)
        assert status == 0, f"round {round_number}: the closed program ended with status {status}"
