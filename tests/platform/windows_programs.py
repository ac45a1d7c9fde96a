"""What the Windows tests share: the programs' resources read with
wrestool, and a program's window on the test's screen, from Wine or from
the Linux build."""
import struct
import subprocess

import pytest

from conftest import require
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


def version_strings(exe):
    """The texts of an .exe's version resource (CompanyName,
    FileDescription, ...), as Explorer's Details tab shows them."""
    require("wrestool")
    data = subprocess.run(["wrestool", "-x", "--raw", "--type=16", str(exe)], capture_output=True,
                          check=True).stdout
    strings = {}

    def visit(offset, end):
        # Each block: its length, its value's length, its type (1: text),
        # its key (UTF-16, ended by a 0), its value and its children, each
        # on a 4-byte boundary.
        while offset + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", data, offset)
            if length == 0:
                break
            key_end = offset + 6
            while data[key_end:key_end + 2] not in (b"\0\0", b""):
                key_end += 2
            value_at = (key_end + 2 + 3) & ~3
            value_size = value_length * 2 if kind == 1 else value_length
            children = (value_at + value_size + 3) & ~3
            block_end = min(offset + length, end)
            if children < block_end:
                visit(children, block_end)
            elif kind == 1:
                key = data[offset + 6:key_end].decode("utf-16-le")
                strings[key] = data[value_at:value_at + value_size].decode("utf-16-le").rstrip("\0")
            offset = (offset + length + 3) & ~3

    visit(0, len(data))
    return strings


def assert_made_by(build, exe, description=None):
    """The .exe's properties name its maker, its copyright and its version,
    and, where given, say what it does."""
    strings = version_strings(exe)
    expected = {"CompanyName": build.vendor, "LegalCopyright": build.copyright, "ProductVersion": build.version}
    if description is not None:
        expected["FileDescription"] = description
    got = {key: strings.get(key) for key in expected}
    assert got == expected, f"{exe.name}'s properties: {strings}"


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


