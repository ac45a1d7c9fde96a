"""Puntwijzer.exe and puntwijzer-check.exe as they come in the zip: their
version, icon and manifest; the checker's output and exit status against
the Linux build's on every checker fixture, piped and in a real console
window; and Wine, as the tests run it, leaves the runner's home alone."""
import os
import re
import shutil
import subprocess
import sys

import pytest

from conftest import require
from windows_programs import assert_made_by, manifest, resources, windows_package

WINDOWS_10_AND_11 = 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"'


@pytest.fixture
def unpacked(build, work):
    """The zip, unpacked."""
    subprocess.run(["cmake", "-E", "tar", "xf", windows_package(build, "zip")], cwd=work, check=True)
    return work / build.product


def test_programs_carry_version_icon_and_manifest(build, unpacked):
    require("wrestool")
    window, check = unpacked / build.program.name, unpacked / build.check.name
    assert "--type=14" in resources(window), f"{window.name} has no icon"
    for exe in (window, check):
        assert "--type=16" in resources(exe), f"{exe.name} has no version"
        assert_made_by(build, exe)
        assert WINDOWS_10_AND_11 in manifest(exe), f"{exe.name} has no manifest that names Windows 10 and 11"
        assert re.search(r"<longPathAware [^>]*>true</longPathAware>", manifest(exe)), \
            f"{exe.name}'s manifest does not take paths longer than 260 characters"
    assert "PerMonitorV2<" in manifest(window).split("<dpiAwareness", 1)[-1], \
        f"{window.name}'s manifest asks for no per-monitor DPI awareness"


def linux_check(build, folder, name):
    done = subprocess.run([build.linux.check, name], cwd=folder, capture_output=True, check=False)
    return done.returncode, (done.stdout + done.stderr).decode("utf-8", errors="replace")


def test_checker_says_what_the_linux_checker_says(build, wine):
    """Piped, on every checker fixture: the same output and exit status."""
    fixtures = build.source / "tests" / "fixtures" / "check"
    differing = []
    for fixture in sorted(fixtures.glob("*.txt")):
        expected = linux_check(build, fixtures, fixture.name)
        got = wine.run(build.check, fixture.name, cwd=fixtures)
        if got != expected:
            differing.append(f"{fixture.name}: {got} under Wine, {expected} on Linux")
    assert not differing, "\n".join(differing)


@pytest.mark.parametrize("name", ["Zoë-ranking.txt", "Zoë-weg.txt"], ids=["findings", "file_not_found"])
def test_checker_in_a_console_window(build, wine, name):
    """In a console window, as a user runs it from a prompt: what the console
    shows, read back from its screen, is what the Linux checker writes,
    accents and all (findings on standard output; a file not found on
    standard error)."""
    console = wine.drive_c / "console"
    console.mkdir()
    (console / "Zoë-ranking.txt").write_bytes(
        (build.source / "tests" / "fixtures" / "check" / "windows1252_name.txt").read_bytes())
    (console / "console_screen.exe").write_bytes(build.console_screen.read_bytes())
    status, out = linux_check(build, console, name)
    expected = f"{out.rstrip(chr(10))}\nexit {status}"
    program = f"C:\\{build.product}\\{build.check.name}"
    checker = wine.drive_c / build.product
    checker.mkdir()
    (checker / build.check.name).write_bytes(build.check.read_bytes())
    done = subprocess.run(["wineconsole", "console_screen.exe", "C:\\console\\screen.txt", program, name],
                          cwd=console, env=wine.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=60, check=False)
    assert done.returncode == 0, "the checker did not run in a console window"
    shown = "\n".join(line for line in (console / "screen.txt").read_text(encoding="utf-8").splitlines() if line)
    assert shown == expected


def test_wine_leaves_the_runners_home_and_temporary_folder_alone(build, work):
    """A Windows test program run as ctest runs it (wine.py run), by a user
    whose home and temporary folder (TMPDIR) are empty: Wine makes nothing
    there, no desktop menu folders, no prefix and no folder for its
    server's socket. Its home and temporary folder are the prefix's own."""
    if not build.has("wine_template"):
        pytest.skip("this build runs no Windows program")
    require("wine", "wineserver")
    home = work / "runner-home"
    home.mkdir()
    temporary = work / "runner-tmp"
    temporary.mkdir()
    prefix = work / "wine"
    shutil.copytree(build.wine_template, prefix, symlinks=True)
    env = {name: value for name, value in os.environ.items() if not name.startswith("XDG_")}
    env["HOME"] = str(home)
    env["TMPDIR"] = str(temporary)
    tool = [sys.executable, "-B", str(build.source / "tests" / "platform" / "wine.py")]
    try:
        done = subprocess.run([*tool, "run", str(prefix), "--", "cmd", "/c", "exit", "0"], env=env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120, check=False)
        assert done.returncode == 0, f"cmd under Wine ended with {done.returncode}: {done.stderr!r}"
    finally:
        subprocess.run([*tool, "end", str(prefix)], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                       timeout=120, check=False)
    made = sorted(str(path.relative_to(home)) for path in home.rglob("*"))
    assert not made, f"Wine wrote into the runner's home: {made}"
    made = sorted(str(path.relative_to(temporary)) for path in temporary.rglob("*"))
    assert not made, f"Wine wrote into the runner's temporary folder: {made}"


def test_checker_reads_a_file_deeper_than_260_characters(build, wine):
    """A ranking file in a folder whose path is longer than 260 characters,
    named by its full path: the checker reads it and says what the Linux
    checker says. (Started in such a folder, Wine 8 itself cannot open it
    as the working folder, and the program then starts elsewhere: that
    case is not one Wine can show.)"""
    names = ["mapje-met-een-lange-naam"] * 12
    deep = wine.drive_c.joinpath(*names)
    deep.mkdir(parents=True)
    shutil.copy(build.source / "examples" / "ranking.txt", deep)
    path = "C:\\" + "\\".join(names) + "\\ranking.txt"
    assert len(path) > 260
    examples = build.source / "examples"
    status, out = linux_check(build, examples, "ranking.txt")
    assert wine.run(build.check, path) == (status, out.replace("ranking.txt", path))
