"""The real window of Puntwijzer.exe, from the zip unpacked into a Wine
that has never seen Qt, on the test's own screen: after the same clicks it
looks as the Linux window does (window_pictures says how near), its error
box says what the Linux one says, and it shows its icon."""
import subprocess

import pytest

import window_pictures
from closing import BEFORE, RANKING, close_and_wait
from waiting import wait_for
from windows_programs import stop_window, window_picture, windows_package
from x_screen import run, settled, text_on_clipboard, window

PROGRAM = "C:\\Puntwijzer\\Puntwijzer.exe"
# Accented names and label, in Windows-1252.
ACCENTED = (b"Ranking\r\nronde \xe9\xe9n\r\nRen\xe9\r\n41\r\nZo\xeb\r\n38\r\nChlo\xe9\r\n35\r\n"
            b"Fran\xe7ois\r\n30\r\n\r\neinde\r\n")


@pytest.fixture
def windows_window(build, wine):
    """The zip unpacked into the test's fresh Wine."""
    subprocess.run(["cmake", "-E", "tar", "xf", windows_package(build, "zip")], cwd=wine.drive_c, check=True)
    return wine


def compare_with_linux(build, window_facts, processes, wine, work, linux_folder, windows_folder, clicks,
                       chart=False):
    linux_picture, windows_picture = work / "linux.ppm", work / "windows.ppm"
    started = window_picture(lambda: processes.start([build.linux.program], cwd=linux_folder, name="Puntwijzer"),
                             window_facts, linux_picture, clicks)
    stop_window(processes, started, window_facts)
    started = window_picture(lambda: wine.start(PROGRAM, windows_folder), window_facts, windows_picture, clicks)
    stop_window(processes, started, window_facts)
    faults, near = window_pictures.compare(linux_picture, windows_picture, window_facts, chart)
    for ppm in (linux_picture, windows_picture):
        run("convert", f"ppm:{ppm}", ppm.with_suffix(".png"))
    assert not faults, "the window under Wine differs from the Linux window:\n" + "\n".join(faults)
    print(near)


def test_example_in_a_folder_with_an_accent_quib_clicked(build, window_facts, work, processes, windows_window):
    """The example, in a folder whose path holds a non-ASCII letter, Quib
    clicked: the controls, the report and the chart."""
    example = (build.source / "examples" / "ranking.txt").read_bytes()
    linux_folder = work / "linux" / "Zoë" / "Documents"
    windows_folder = windows_window.drive_c / "users" / "Zoë" / "Documents"
    for folder in (linux_folder, windows_folder):
        folder.mkdir(parents=True)
        (folder / "ranking.txt").write_bytes(example)
    compare_with_linux(build, window_facts, processes, windows_window, work, linux_folder, windows_folder,
                       ["Button2"], chart=True)


@pytest.mark.parametrize("encoding", ["windows-1252", "utf-8"])
def test_accented_names_listed(build, window_facts, work, processes, windows_window, encoding):
    text = ACCENTED.decode("windows-1252").encode(encoding)
    linux_folder, windows_folder = work / "linux", windows_window.drive_c / encoding
    for folder in (linux_folder, windows_folder):
        folder.mkdir()
        (folder / "ranking.txt").write_bytes(text)
    compare_with_linux(build, window_facts, processes, windows_window, work, linux_folder, windows_folder,
                       ["Button1"])


def test_error_box_without_ranking_file(window_facts, processes, windows_window):
    """Without ranking.txt, the error box is captioned with the program's
    name and says what the Linux box says. Its text is read as Windows
    copies a message box's text (Ctrl+C)."""
    empty = windows_window.drive_c / "empty"
    empty.mkdir()
    started = windows_window.start(PROGRAM, empty)
    box = window(window_facts.box_title)

    # Ctrl+C until the box takes it (a box just mapped may not take keys yet).
    def copied():
        run("xdotool", "windowfocus", "--sync", box, "key", "ctrl+c", check=False)
        return text_on_clipboard().strip()

    wait_for("text copied from the box", copied, interval=0.2)
    lines = [line.rstrip() for line in text_on_clipboard().replace("\r", "").splitlines()
             if line.strip("- ")]
    stop_window(processes, started, window_facts)
    assert lines == [window_facts.box_title, window_facts.file_not_found, "OK"]


def test_window_shows_its_icon(build, window_facts, processes, windows_window):
    folder = windows_window.drive_c / "example"
    folder.mkdir()
    (folder / "ranking.txt").write_bytes((build.source / "examples" / "ranking.txt").read_bytes())
    started = windows_window.start(PROGRAM, folder)
    window_id = window(window_facts.title)
    wait_for("icon on the window",
             lambda: "Icon (" in run("xprop", "-id", window_id, "_NET_WM_ICON", check=False))
    stop_window(processes, started, window_facts)


@pytest.mark.parametrize("before", BEFORE)
def test_closed_by_alt_f4_ends_cleanly(build, window_facts, work, processes, busy_neighbour, windows_window, before):
    """Puntwijzer.exe closed by Alt+F4 after a lookup, after a box, and with
    a tooltip showing, beside a busy process: it ends with status 0, three
    rounds of each."""
    folder = windows_window.drive_c / "closing"
    folder.mkdir()
    (folder / "ranking.txt").write_bytes(RANKING)
    for round_number in (1, 2, 3):
        started = windows_window.start(PROGRAM, folder)
        window_id = window(window_facts.title)
        settled(window_id)
        BEFORE[before](window_id, window_facts)
        # Keys go to the window under the mouse: without a window manager,
        # the X server gives it the keyboard.
        x, y = window_facts.centre("Panel1") if before == "with_a_tooltip" else (30, 440)
        status = close_and_wait(
            started, lambda: run("xdotool", "mousemove", "--window", window_id, x, y, "key", "alt+F4"),
            window_facts.title)
        assert status == 0, f"round {round_number}: the closed program ended with status {status}"
