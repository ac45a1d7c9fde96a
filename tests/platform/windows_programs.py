"""What the Windows tests share: the programs' resources read with
wrestool, and a program's window on the test's screen, from Wine or from
the Linux build."""
import subprocess

import pytest

from x_screen import click_and_settle, no_window, picture, settled, window


def windows_package(build, name):
    """The zip or the installer (`name`) that the build's cpack made; the
    test is skipped in a build without the window."""
    if not build.has(name):
        pytest.skip("no Qt for Windows: the window, the zip and the installer are not built")
    path = getattr(build, name)
    assert path.exists(), f"no {path}: the test windows.packages makes it"
    return path


def resources(exe):
    """The resource types an .exe carries, as wrestool lists them."""
    return subprocess.run(["wrestool", "-l", str(exe)], capture_output=True, text=True, check=True).stdout


def manifest(exe):
    done = subprocess.run(["wrestool", "-x", "--raw", "--type=24", str(exe)], capture_output=True, check=False)
    return done.stdout.replace(b"\0", b"").decode("utf-8", errors="replace")


def stop_window(processes, started, window_facts):
    """Stops a started program and waits until its window and boxes are
    gone from the screen."""
    processes.stop(started)
    no_window(window_facts.title)
    no_window(window_facts.box_title)


def window_picture(start, window_facts, out, clicks=()):
    """Starts a program (`start()` gives the started process), clicks on
    each control named, and keeps the window's picture as `out` (PPM);
    returns the started process."""
    started = start()
    window_id = window(window_facts.title)
    for control in clicks:
        click_and_settle(window_id, window_facts.centre(control))
    settled(window_id)
    picture(window_id, out)
    return started


