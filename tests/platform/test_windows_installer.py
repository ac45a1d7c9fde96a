"""The installer and the uninstaller under Wine, each case in a fresh Wine:
a silent install, the installed program started from the Documents folder,
a silent uninstall through the command registered for it that has removed
everything when it ends; a second install upgrades the first in its own
folder, and through the wizard only once the user agrees; while Puntwijzer
runs, neither a silent install nor the registered silent uninstall changes
anything, both end with status 2, and the uninstaller's wizard says in
Dutch that Puntwijzer is still open."""
import shutil
import subprocess
import time
from pathlib import Path

import pytest

from waiting import wait_for
from windows_programs import stop_window, windows_package
from x_screen import run, screenshot, window

KEY = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Puntwijzer"
CUSTOM = "C:\\Spellen\\Puntwijzer"
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/Puntwijzer.lnk"


@pytest.fixture
def installer(build, wine):
    return windows_package(build, "installer")


def shortcut_strings(wine):
    """The texts in the Start-menu shortcut, UTF-16 and 8-bit alike."""
    path = wine.drive_c / SHORTCUT
    return [subprocess.run(["strings", "-a", *encoding, path], capture_output=True, text=True, check=True).stdout
            for encoding in (["-e", "l"], [])]


def registered(wine):
    return wine.run("reg", "query", KEY)[0] == 0


def quiet_uninstall(build, wine):
    """Runs the silent uninstall command registered in the Uninstall key,
    exactly as written there, as a deployment tool runs it: as one command
    line (run_command.exe hands it to CreateProcess), waiting for its end.
    Returns its exit status."""
    status, value = wine.run("reg", "query", KEY, "/v", "QuietUninstallString")
    assert status == 0, f"no QuietUninstallString: {value}"
    command = value.split("REG_SZ", 1)[1].strip()
    return wine.run(build.run_command, command)[0]


def test_silent_install_start_and_uninstall(build, window_facts, processes, wine, installer):
    assert wine.run(installer, "/S")[0] == 0
    folder = wine.drive_c / "Program Files" / "Puntwijzer"
    assert (folder / "Puntwijzer.exe").is_file(), "no Puntwijzer.exe in Program Files\\Puntwijzer"
    assert (wine.drive_c / SHORTCUT).is_file(), "no Start-menu shortcut"
    assert "%USERPROFILE%\\Documents" in shortcut_strings(wine)[0].splitlines(), \
        "the shortcut does not start in the Documents folder"
    status, key = wine.run("reg", "query", KEY)
    for value in ("DisplayName", "DisplayVersion", "Publisher", "DisplayIcon", "UninstallString",
                  "QuietUninstallString"):
        assert value in key, f"the Uninstall key has no {value}: {key}"

    status, profile = wine.run("cmd", "/c", "echo %USERPROFILE%")
    documents = Path(wine.unix_path(profile.strip())) / "Documents"
    documents.mkdir(parents=True, exist_ok=True)
    shutil.copy(build.source / "examples" / "ranking.txt", documents)
    started = wine.start("C:\\Program Files\\Puntwijzer\\Puntwijzer.exe", documents)
    window(window_facts.title)
    stop_window(processes, started, window_facts)

    assert quiet_uninstall(build, wine) == 0
    # Done when it ends: nothing is left to wait for.
    assert not folder.exists(), f"the registered silent uninstall ended with {folder} still there"
    assert not registered(wine), "the registered silent uninstall ended with the Uninstall key still there"
    assert not (wine.drive_c / SHORTCUT).exists(), "the uninstaller left the Start-menu shortcut"


@pytest.fixture
def in_custom_folder(wine, installer):
    """Installed into a folder of the user's choice, then installed again
    without one."""
    assert wine.run(installer, "/S", f"/D={CUSTOM}")[0] == 0
    assert wine.run(installer, "/S")[0] == 0
    return wine.drive_c / "Spellen" / "Puntwijzer"


def test_upgrade_in_custom_folder(wine, in_custom_folder):
    assert (in_custom_folder / "Puntwijzer.exe").is_file(), f"the first install put no Puntwijzer.exe in {CUSTOM}"
    assert not (wine.drive_c / "Program Files" / "Puntwijzer").exists(), \
        f"the second install went to Program Files, beside {CUSTOM}"
    status, location = wine.run("reg", "query", KEY, "/v", "InstallLocation")
    assert CUSTOM in location, f"the Uninstall key names another folder: {location}"
    target = f"{CUSTOM}\\Puntwijzer.exe".lower()
    assert any(target in strings.lower() for strings in shortcut_strings(wine)), \
        f"the shortcut does not start {CUSTOM}\\Puntwijzer.exe"


def folder_state(folder):
    return sorted((str(p.relative_to(folder)), p.stat().st_size, p.stat().st_mtime_ns)
                  for p in folder.rglob("*") if p.is_file())


@pytest.fixture
def running(build, work, window_facts, processes, wine, in_custom_folder):
    """Puntwijzer running from the custom folder; the folder's files as
    they were before."""
    before = folder_state(in_custom_folder)
    files = work / "running"
    files.mkdir()
    (files / "ranking.txt").write_bytes((build.source / "examples" / "ranking.txt").read_bytes())
    started = wine.start(f"{CUSTOM}\\Puntwijzer.exe", files)
    window(window_facts.title)
    yield before
    stop_window(processes, started, window_facts)


def assert_unchanged(wine, folder, before, what):
    assert folder_state(folder) == before, f"{what} changed the folder"
    assert registered(wine), f"{what} removed the Uninstall key"


def test_silent_install_while_running(wine, installer, in_custom_folder, running):
    status, _ = wine.run(installer, "/S")
    assert status == 2, f"a silent install while Puntwijzer runs ended with status {status}, not 2"
    assert_unchanged(wine, in_custom_folder, running, "a silent install while Puntwijzer runs")


def test_silent_uninstall_while_running(build, wine, in_custom_folder, running):
    status = quiet_uninstall(build, wine)
    assert status == 2, f"the registered silent uninstall while Puntwijzer runs ended with status {status}, not 2"
    assert_unchanged(wine, in_custom_folder, running, "the registered silent uninstall while Puntwijzer runs")
    # The uninstaller is back in its place, for Apps & features.
    assert (in_custom_folder / "uninstall.exe").is_file()


def test_upgrade_through_the_wizard_asks_first(build, work, processes, wine, installer, in_custom_folder):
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
    assert not (wine.drive_c / "Program Files" / "Puntwijzer").exists(), "the upgrade went to Program Files"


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


def test_uninstall_wizard_while_running(build, work, processes, wine, in_custom_folder, running):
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
    assert_unchanged(wine, in_custom_folder, running, "the cancelled uninstaller")
