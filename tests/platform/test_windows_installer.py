"""The installer and the uninstaller under Wine, each case in a fresh Wine:
a silent install, the installed program started from its Start-menu
shortcut in the Documents folder (also when the user has moved that
folder), a silent uninstall through the command registered for it that has
removed everything when it ends; a second install upgrades the first in
its own folder, and through the wizard only once the user agrees; while
Puntwijzer runs, neither a silent install nor the registered silent
uninstall changes anything, both end with status 2, and the uninstaller's
wizard says in Dutch that Puntwijzer is still open. A silent install that
cannot write every file ends with status 2 and registers nothing that
points at a missing program; the registered silent uninstall never
reports success with the program still there."""
import re
import shutil
import subprocess
import time
from pathlib import Path

import pytest

from waiting import wait_for
from windows_programs import assert_made_by, stop_window, windows_package
from x_screen import click_and_settle, no_window, run, screenshot, settled, visible_windows, window

# A folder that a user picks for it.
CUSTOM = "C:\\Spellen\\Puntwijzer"
USER_SHELL_FOLDERS = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"


@pytest.fixture
def installer(build, wine):
    return windows_package(build, "installer")


class Names:
    """What the installer makes, named as the build names the product and
    its program: the Uninstall key, the Start-menu shortcut (from drive
    C:), the folder in Program Files (on this side) and the program's file
    name."""

    def __init__(self, build, wine):
        self.key = f"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{build.product}"
        self.shortcut = f"ProgramData/Microsoft/Windows/Start Menu/Programs/{build.product}.lnk"
        self.program_files = wine.drive_c / "Program Files" / build.product
        self.program = build.program.name


@pytest.fixture
def names(build, wine, installer):
    """(Skipped with the installer where the build has none.)"""
    return Names(build, wine)


def shortcut_strings(wine, names):
    """The texts in the Start-menu shortcut, UTF-16 and 8-bit alike."""
    path = wine.drive_c / names.shortcut
    return [subprocess.run(["strings", "-a", *encoding, path], capture_output=True, text=True, check=True).stdout
            for encoding in (["-e", "l"], [])]


def registered(wine, names):
    return wine.run("reg", "query", names.key)[0] == 0


def quiet_uninstall(build, wine, names):
    """Runs the silent uninstall command registered in the Uninstall key,
    exactly as written there, as a deployment tool runs it: as one command
    line (run_command.exe hands it to CreateProcess), waiting for its end.
    Returns its exit status."""
    return wine.run(build.run_command, registered_text(wine, names, "QuietUninstallString"))[0]


def registered_text(wine, names, name):
    """A text value of the Uninstall key, whole: exported as a .reg file,
    which is UTF-16 (`reg query` prints in the console's code page, which
    has no Greek or Japanese letters)."""
    exported = wine.work / "key.reg"
    status, out = wine.run("reg", "export", names.key, "Z:" + str(exported).replace("/", "\\"), "/y")
    assert status == 0, f"the Uninstall key could not be exported: {out}"
    text = exported.read_bytes().decode("utf-16")
    found = re.search(rf'^"{name}"="((?:[^"\\]|\\.)*)"\r?$', text, re.MULTILINE)
    assert found, f"no {name} in the Uninstall key: {text}"
    return re.sub(r"\\(.)", r"\1", found.group(1))


def user_folder(wine):
    """The user's own folder (%USERPROFILE%), on this side."""
    status, profile = wine.run("cmd", "/c", "echo %USERPROFILE%")
    assert status == 0, profile
    return Path(wine.unix_path(profile.strip()))


def reads_the_ranking_from_the_start_menu(wine, window_facts, names):
    """Starts Puntwijzer as a click on its Start-menu entry does (Windows
    reads the shortcut's program, options and folder, and starts it), and
    checks that it found a ranking.txt: Quib's button shows his report,
    and no box says "File not found." or that no player was found. Then
    ends it."""
    windows_path = "C:\\" + names.shortcut.replace("/", "\\")
    wine.start("start", wine.drive_c, name="start", args=("/wait", windows_path))
    window_id = window(window_facts.title)
    settled(window_id)
    assert not visible_windows(window_facts.box_title), \
        "started from the Start menu, Puntwijzer showed a box: it found no ranking.txt"
    click_and_settle(window_id, window_facts.centre("Button2"))
    assert not visible_windows(window_facts.box_title), \
        "started from the Start menu, Puntwijzer showed a box for Quib: it read no ranking"
    assert wine.run("taskkill", "/f", "/im", names.program)[0] == 0
    no_window(window_facts.title)


def test_silent_install_start_and_uninstall(build, window_facts, processes, wine, installer, names):
    assert wine.run(installer, "/S")[0] == 0
    folder = names.program_files
    assert (folder / names.program).is_file(), f"no {names.program} in {folder}"
    assert (wine.drive_c / names.shortcut).is_file(), "no Start-menu shortcut"
    status, key = wine.run("reg", "query", names.key)
    for value in ("DisplayName", "DisplayVersion", "Publisher", "DisplayIcon", "UninstallString",
                  "QuietUninstallString"):
        assert value in key, f"the Uninstall key has no {value}: {key}"
    # Both say in their properties that they install and remove it.
    for exe in (installer, folder / "uninstall.exe"):
        assert_made_by(build, exe, f"{build.product} {build.version} installeren en verwijderen")

    documents = user_folder(wine) / "Documents"
    documents.mkdir(parents=True, exist_ok=True)
    shutil.copy(build.source / "examples" / "ranking.txt", documents)
    reads_the_ranking_from_the_start_menu(wine, window_facts, names)

    assert quiet_uninstall(build, wine, names) == 0
    # Done when it ends: nothing is left to wait for.
    assert not folder.exists(), f"the registered silent uninstall ended with {folder} still there"
    assert not registered(wine, names), "the registered silent uninstall ended with the Uninstall key still there"
    assert not (wine.drive_c / names.shortcut).exists(), "the uninstaller left the Start-menu shortcut"


def test_shortcut_follows_a_moved_documents_folder(build, window_facts, wine, installer, names):
    """The user's Documents folder moved after the install, as OneDrive's
    folder backup moves it: Windows names the new place in User Shell
    Folders, and the old place is left without ranking.txt."""
    assert wine.run(installer, "/S")[0] == 0
    status, out = wine.run("reg", "add", USER_SHELL_FOLDERS, "/v", "Personal", "/t", "REG_EXPAND_SZ",
                           "/d", "%USERPROFILE%\\OneDrive\\Documenten", "/f")
    assert status == 0, out
    home = user_folder(wine)
    (home / "Documents").mkdir(parents=True, exist_ok=True)
    moved = home / "OneDrive" / "Documenten"
    moved.mkdir(parents=True)
    shutil.copy(build.source / "examples" / "ranking.txt", moved)
    reads_the_ranking_from_the_start_menu(wine, window_facts, names)


def install_into(build, wine, installer, folder):
    """Runs `SETUP /S /D=FOLDER` as typed on Windows' command line: one
    line, the folder unquoted (the installer takes the rest of the line as
    the folder). Returns the exit status."""
    setup = "Z:" + str(installer).replace("/", "\\")
    return wine.run(build.run_command, f'"{setup}" /S /D={folder}')[0]


def test_silent_install_into_a_folder_that_cannot_be_written(build, wine, installer, names):
    """The folder's parent exists, but nothing can be made in it: on this
    side it is /proc, where not even root (which CI runs as) can write."""
    (wine.drive_c / "Alleen-lezen").symlink_to("/proc")
    status = install_into(build, wine, installer, "C:\\Alleen-lezen\\Puntwijzer")
    assert status == 2, f"a silent install that wrote no file ended with status {status}, not 2"
    assert not registered(wine, names), "a silent install that wrote no file registered an uninstaller"
    assert not (wine.drive_c / names.shortcut).exists(), "a silent install that wrote no file made a shortcut"


def installed_with_a_damaged_held_file(build, wine, installer, names):
    """Installs silently, cuts Qt6Core.dll in half and has another program
    hold it open (as a virus scanner does). Returns the file, its whole
    bytes and the holding program."""
    assert wine.run(installer, "/S")[0] == 0
    core = names.program_files / "Qt6Core.dll"
    whole = core.read_bytes()
    core.write_bytes(whole[:len(whole) // 2])
    holder = wine.start(build.hold_file, wine.drive_c, args=[f"C:\\Program Files\\{build.product}\\Qt6Core.dll"])
    wait_for("Qt6Core.dll held", lambda: "held" in holder.output() or not holder.running())
    assert holder.running(), f"hold_file could not hold the file: {holder.output()}"
    return core, whole, holder


def test_silent_upgrade_over_a_held_file(build, wine, processes, installer, names):
    """A damaged Qt6Core.dll that another program holds open (as a virus
    scanner does) cannot be replaced: the upgrade says so with status 2.
    Once the file is let go, the next upgrade repairs it."""
    core, whole, holder = installed_with_a_damaged_held_file(build, wine, installer, names)
    status, _ = wine.run(installer, "/S")
    assert status == 2, f"a silent upgrade that could not replace a held file ended with status {status}, not 2"
    assert registered(wine, names), "a silent upgrade that failed removed the Uninstall key"
    processes.stop(holder)
    assert wine.run(installer, "/S")[0] == 0
    assert core.read_bytes() == whole, "the upgrade after the file was let go did not repair Qt6Core.dll"


# Folders whose names a command line can change on its way: spaces and
# letters beyond ASCII, and characters that Windows' command interpreter
# reads as its own.
UNINSTALL_FOLDERS = {
    "spaces_and_letters_beyond_ascii": "C:\\Spel en Zoë Ωμέγα 日本\\Puntwijzer",
    "caret": "C:\\Spel^Zo\\Puntwijzer",
    "ampersand": "C:\\Spel&Zo\\Puntwijzer",
    "variable": "C:\\Spel%TEMP%Zo\\Puntwijzer",
}


@pytest.mark.parametrize("folder", UNINSTALL_FOLDERS.values(), ids=UNINSTALL_FOLDERS.keys())
def test_registered_silent_uninstall_never_reports_success_in_vain(build, wine, installer, names, folder):
    """Installed with /D= into such a folder, the registered silent
    uninstall either removes everything and ends with 0, or ends with
    another status and leaves the installed Puntwijzer whole: its files,
    its key and its shortcut."""
    assert install_into(build, wine, installer, folder) == 0
    installed = Path(wine.unix_path(folder))
    before = folder_state(installed)
    assert before, f"nothing was installed in {folder}"
    status = quiet_uninstall(build, wine, names)
    if status == 0:
        assert not installed.exists(), f"the registered silent uninstall ended with 0 and {folder} still there"
        assert not registered(wine, names), "the registered silent uninstall ended with 0 and the key still there"
        assert not (wine.drive_c / names.shortcut).exists(), \
            "the registered silent uninstall ended with 0 and the shortcut"
    else:
        assert folder_state(installed) == before, f"the registered silent uninstall ended with {status} and changed " \
                                                  f"the folder"
        assert registered(wine, names), f"the registered silent uninstall ended with {status} and removed the key"
        assert (wine.drive_c / names.shortcut).exists(), f"the registered silent uninstall ended with {status} and " \
                                                   f"removed the shortcut"


@pytest.fixture
def in_custom_folder(wine, installer):
    """Installed into a folder of the user's choice, then installed again
    without one."""
    assert wine.run(installer, "/S", f"/D={CUSTOM}")[0] == 0
    assert wine.run(installer, "/S")[0] == 0
    return Path(wine.unix_path(CUSTOM))


def test_upgrade_in_custom_folder(wine, in_custom_folder, names):
    assert (in_custom_folder / names.program).is_file(), f"the first install put no {names.program} in {CUSTOM}"
    assert not names.program_files.exists(), f"the second install went to Program Files, beside {CUSTOM}"
    status, location = wine.run("reg", "query", names.key, "/v", "InstallLocation")
    assert CUSTOM in location, f"the Uninstall key names another folder: {location}"
    target = f"{CUSTOM}\\{names.program}"
    assert any(target.lower() in strings.lower() for strings in shortcut_strings(wine, names)), \
        f"the shortcut does not start {target}"


def folder_state(folder):
    return sorted((str(p.relative_to(folder)), p.stat().st_size, p.stat().st_mtime_ns)
                  for p in folder.rglob("*") if p.is_file())


@pytest.fixture
def running(build, work, window_facts, processes, wine, names, in_custom_folder):
    """Puntwijzer running from the custom folder; the folder's files as
    they were before."""
    before = folder_state(in_custom_folder)
    files = work / "running"
    files.mkdir()
    (files / "ranking.txt").write_bytes((build.source / "examples" / "ranking.txt").read_bytes())
    started = wine.start(f"{CUSTOM}\\{names.program}", files)
    window(window_facts.title)
    yield before
    stop_window(processes, started, window_facts)


def assert_unchanged(wine, names, folder, before, what):
    assert folder_state(folder) == before, f"{what} changed the folder"
    assert registered(wine, names), f"{what} removed the Uninstall key"


def test_silent_install_while_running(wine, installer, names, in_custom_folder, running):
    status, out = wine.run(installer, "/S")
    # (Seen once in a whole run: status 1, for a cause not found yet; the
    # message says what the installer printed and which files it changed.)
    assert status == 2, f"a silent install while Puntwijzer runs ended with status {status}, not 2; " \
        f"its output: {out!r}; the files that changed: {sorted(set(folder_state(in_custom_folder)) ^ set(running))}"
    assert_unchanged(wine, names, in_custom_folder, running, "a silent install while Puntwijzer runs")


def test_silent_uninstall_while_running(build, wine, names, in_custom_folder, running):
    status = quiet_uninstall(build, wine, names)
    assert status == 2, f"the registered silent uninstall while Puntwijzer runs ended with status {status}, not 2"
    assert_unchanged(wine, names, in_custom_folder, running, "the registered silent uninstall while Puntwijzer runs")
    # The uninstaller is back in its place, for Apps & features.
    assert (in_custom_folder / "uninstall.exe").is_file()


def test_upgrade_through_the_wizard_asks_first(build, work, processes, wine, installer, names, in_custom_folder):
    """The wizard of a second install shows where it will upgrade, and
    changes nothing until the user presses Installeren."""
    before = folder_state(in_custom_folder)
    wizard = processes.start(["wine", installer], env=wine.env, name="setup")
    page = window(f"{build.product} {build.version}-installatie")
    time.sleep(8)
    screenshot(work / "upgrade-page.png")
    assert folder_state(in_custom_folder) == before, "the wizard upgraded before the user agreed"
    # Return presses Installeren; without a window manager the keys go to
    # the window under the mouse.
    run("xdotool", "mousemove", "--window", page, 20, 10, "key", "Return")
    wait_for("the upgraded files", lambda: folder_state(in_custom_folder) != before, 60, interval=0.5)

    # Return on the last page (Voltooien) ends the wizard, once it shows.
    press_until_it_ends(wizard, page, "Return", "the end of the wizard", 60)
    assert wizard.popen.wait() == 0
    assert not names.program_files.exists(), "the upgrade went to Program Files"


def test_upgrade_wizard_retries_a_held_file(build, work, processes, wine, installer, names):
    """Through the wizard, a file another program holds open stops the
    upgrade with a box that names it and offers to try again (kept as a
    picture: Wine's message boxes give their text to no clipboard). Once
    the file is let go, Opnieuw (the box's first button, which Return
    presses) goes on, and the wizard ends with 0 and the file repaired."""
    core, whole, holder = installed_with_a_damaged_held_file(build, wine, installer, names)

    title = f"{build.product} {build.version}-installatie"
    wizard = processes.start(["wine", installer], env=wine.env, name="setup")
    page = window(title)
    # Return presses Installeren on the upgrade page, until the box shows:
    # another window with the wizard's title.
    def box():
        others = [window_id for window_id in visible_windows(title) if window_id != page]
        if not others:
            run("xdotool", "mousemove", "--window", page, 20, 10, "key", "Return", check=False)
        return others[0] if others else None

    held_box = wait_for("a box about the held file", box, 60, interval=1)
    time.sleep(1)
    screenshot(work / "held-file-box.png")
    assert wizard.popen.poll() is None, "the wizard ended instead of offering to try again"
    processes.stop(holder)
    run("xdotool", "mousemove", "--window", held_box, 20, 10, "key", "Return")
    wait_for("the repaired Qt6Core.dll", lambda: core.read_bytes() == whole, 60, interval=0.5)
    press_until_it_ends(wizard, page, "Return", "the end of the wizard", 60)
    assert wizard.popen.wait() == 0


def press_until_it_ends(program, window_id, key, what, seconds):
    """Presses `key` on the window until the program ends: a page or box
    just shown may not take keys yet. Without a window manager, the keys
    go to the window under the mouse."""
    def ended():
        run("xdotool", "mousemove", "--window", window_id, 20, 10, "key", key, check=False)
        try:
            program.popen.wait(2)
        except subprocess.TimeoutExpired:
            return False
        return True

    wait_for(what, ended, seconds, interval=0)
    run("xdotool", "mousemove", 1270, 1010)


def test_uninstall_wizard_while_running(build, work, processes, wine, names, in_custom_folder, running):
    """The wizard says so in a box of its own (kept as a picture: Wine's
    message boxes give their text to no clipboard), and cancelled it
    changes nothing either."""
    wizard = processes.start(["wine", f"{CUSTOM}\\uninstall.exe", f"_?={CUSTOM}"], env=wine.env,
                             name="uninstall")
    box = window(f"{build.product} {build.version}-deïnstallatie")
    screenshot(work / "uninstall-while-running.png")

    press_until_it_ends(wizard, box, "Escape", "end of the cancelled uninstaller", 30)
    status = wizard.popen.wait()
    assert status == 2, f"the cancelled uninstaller ended with status {status}, not 2"
    assert_unchanged(wine, names, in_custom_folder, running, "the cancelled uninstaller")
