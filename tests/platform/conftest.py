"""Fixtures of the tests that drive the real programs. Each starts what a
test needs and always stops it, failed or not: an X server of the test's
own, the programs the test starts (each stopped by its process id and
waited for), a Wine prefix with its one server. Everything a test writes
stays in its own folder in the build tree (its home and XDG folders too);
the folder is removed when the test passes and kept, with a screenshot
of the screen and the programs' output, when it fails."""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import facts
import wine as wine_prefixes
from desktop import GnomeDesktop, KwinDesktop, WaylandDesktop, XDesktop
from gnome_screen import GnomeServer
from kwin_screen import KwinServer
from processes import Processes
from wayland_screen import CompositorFailed, WaylandServer
from x_screen import XServer, screenshot

# A run whose tests were all skipped: CTest shows it as skipped, not passed
# (the test's SKIP_RETURN_CODE).
SKIPPED = 77


def pytest_sessionfinish(session, exitstatus):
    reporter = session.config.pluginmanager.get_plugin("terminalreporter")
    if exitstatus == 0 and reporter is not None:
        stats = reporter.stats
        if stats.get("skipped") and not stats.get("passed"):
            session.exitstatus = SKIPPED


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    item.failed_here = getattr(item, "failed_here", False) or report.failed
    if report.when != "call" or not report.failed:
        return
    work = item.funcargs.get("work")
    if work is not None and item.funcargs.get("x_server") is not None:
        screenshot(work / "failure.png")
        report.sections.append(("screen", f"{work / 'failure.png'}"))
    if work is not None and item.funcargs.get("wayland_server") is not None:
        item.funcargs["wayland_server"].screenshot(work / "failure.png")
        report.sections.append(("screen", f"{work / 'failure.png'}"))
    for desktop in ("gnome_desktop", "kwin_desktop"):
        if work is not None and item.funcargs.get(desktop) is not None:
            item.funcargs[desktop].server.screenshot(work / "failure.ppm")
            report.sections.append(("screen", f"{work / 'failure.ppm'}"))
    processes = item.funcargs.get("processes")
    for started in processes.started if processes is not None else []:
        output = started.output()
        if output:
            report.sections.append((f"output of {started.name} ({started.log})", output[-4000:]))


def require(*tools):
    """Skips the test, saying which, when the machine lacks a tool it needs."""
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        pytest.skip(f"not installed: {', '.join(missing)}")


@pytest.fixture(scope="session")
def build():
    return facts.this_build()


@pytest.fixture
def window_facts(build):
    return build.window()


@pytest.fixture
def work(request, build):
    """The test's own folder, build/<tree>/platform-tests/<test>."""
    name = re.sub(r"[^A-Za-z0-9_.-]+", "_", request.node.name).strip("_")
    folder = build.build / "platform-tests" / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    yield folder
    if getattr(request.node, "failed_here", False):
        print(f"what the test left: {folder}")
    else:
        shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture(autouse=True)
def own_home(work, monkeypatch):
    """HOME, the XDG folders and the runtime folder inside the test's
    folder: nothing a program writes there reaches the home of whoever runs
    the tests, or the system's temporary folder."""
    home = work / "home"
    for name, folder in (("HOME", home), ("XDG_CONFIG_HOME", home / ".config"),
                         ("XDG_DATA_HOME", home / ".local" / "share"), ("XDG_CACHE_HOME", home / ".cache"),
                         ("XDG_STATE_HOME", home / ".local" / "state")):
        folder.mkdir(parents=True, exist_ok=True)
        monkeypatch.setenv(name, str(folder))
    # Without one, Qt makes /tmp/runtime-USER for the program.
    runtime = work / "runtime"
    runtime.mkdir(mode=0o700)
    monkeypatch.setenv("XDG_RUNTIME_DIR", str(runtime))
    return home


@pytest.fixture
def x_server(work, monkeypatch):
    """An X server of the test's own, as DISPLAY; programs use Qt's X
    platform on it."""
    require("Xvfb", "xdotool", "xset", "import", "xprop", "xclip")
    server = XServer(work)
    monkeypatch.setenv("DISPLAY", server.display)
    monkeypatch.delenv("WAYLAND_DISPLAY", raising=False)
    monkeypatch.setenv("QT_QPA_PLATFORM", "xcb")
    yield server
    server.stop()


@pytest.fixture
def wayland_server(build, work, monkeypatch):
    """A Wayland compositor of the test's own (sway, headless), as
    WAYLAND_DISPLAY; programs use Qt's Wayland platform on it. Skipped
    where the machine lacks sway or its tools; a sway that is there and
    does not start fails the test, with its log."""
    require("sway", "swaymsg", "grim", "setpriv")
    if not build.has("wayland_input"):
        pytest.skip("wayland_input was not built (no wayland-client or xkbcommon to build it with)")
    try:
        server = WaylandServer(build.desktop_id, work / "sway.log")
    except CompositorFailed as missing:
        pytest.fail(str(missing))
    # The compositor's socket by its full path: the programs keep the
    # test's own runtime folder, since Qt turns down one owned by another
    # user (sway's, as nobody) and makes /tmp/runtime-USER instead.
    monkeypatch.setenv("WAYLAND_DISPLAY", str(server.runtime / server.env["WAYLAND_DISPLAY"]))
    monkeypatch.setenv("SWAYSOCK", server.env["SWAYSOCK"])
    monkeypatch.delenv("DISPLAY", raising=False)
    monkeypatch.setenv("QT_QPA_PLATFORM", "wayland")
    yield server
    server.stop()


@pytest.fixture
def gnome_desktop(build, window_facts, work, processes, monkeypatch):
    """GNOME's compositor of the test's own (mutter, headless, with Xwayland
    and PipeWire) as a desktop (desktop.py), the program's environment as
    GNOME's Wayland session sets it. Skipped where the machine lacks mutter
    or what drives it; a mutter that is there and does not start fails the
    test, with its log."""
    require("mutter", "Xwayland", "pipewire", "wireplumber", "dbus-run-session", "setpriv", "xdotool")
    for module in ("dbus", "gi"):
        if importlib.util.find_spec(module) is None:
            pytest.skip(f"Python's {module} module is not installed")
    try:
        server = GnomeServer(work / "mutter.log")
    except CompositorFailed as failed:
        pytest.fail(str(failed))
    for name, value in server.env.items():
        monkeypatch.setenv(name, value)
    # The program chooses its platform as on GNOME.
    monkeypatch.delenv("QT_QPA_PLATFORM", raising=False)
    yield GnomeDesktop(window_facts, processes, server)
    server.stop()


@pytest.fixture
def kwin_desktop(build, window_facts, work, processes, monkeypatch):
    """KDE Plasma's compositor of the test's own (KWin, headless) as a
    desktop (desktop.py), the program's environment as Plasma's Wayland
    session sets it. Skipped where the machine lacks KWin or what drives
    it; a KWin that is there and does not start fails the test, with its
    log."""
    require("kwin_wayland", "dbus-run-session", "setpriv")
    if importlib.util.find_spec("dbus") is None:
        pytest.skip("Python's dbus module is not installed")
    if not build.has("wayland_input"):
        pytest.skip("wayland_input was not built (no wayland-client or xkbcommon to build it with)")
    try:
        server = KwinServer(work / "kwin.log", build.wayland_input)
    except CompositorFailed as failed:
        pytest.fail(str(failed))
    for name, value in server.env.items():
        monkeypatch.setenv(name, value)
    # The program chooses its platform as on Plasma, where no X server runs
    # here; it keeps the test's own runtime folder (as on sway).
    monkeypatch.delenv("DISPLAY", raising=False)
    monkeypatch.delenv("QT_QPA_PLATFORM", raising=False)
    yield KwinDesktop(window_facts, processes, server)
    server.stop()


@pytest.fixture
def x_desktop(window_facts, x_server, processes):
    """The test's X server as a desktop (desktop.py), to start the window on."""
    return XDesktop(window_facts, processes)


@pytest.fixture
def wayland_desktop(build, window_facts, work, wayland_server, processes):
    """The test's Wayland compositor as a desktop (desktop.py), with its
    virtual keyboard and mouse, to start the window on."""
    desktop = WaylandDesktop(window_facts, processes, wayland_server, build.wayland_input, work / "wayland_input.log")
    yield desktop
    desktop.stop()


@pytest.fixture
def processes(work):
    started = Processes(work)
    yield started
    started.stop_all()


@pytest.fixture
def busy_neighbour(processes):
    """A CPU-bound process beside the program, as a busy machine has; it
    rests while the file that PUNTWIJZER_BUSY_BESIDE names exists (the test
    command's builds keep the machine busy then)."""
    return processes.start([sys.executable, "-B", str(Path(__file__).with_name("busy.py")),
                            os.environ.get("PUNTWIJZER_BUSY_BESIDE", "")], name="busy")


class Wine:
    """A Wine prefix of the test's own, with its server running."""

    def __init__(self, prefix, processes, work):
        self.prefix = prefix
        self.processes = processes
        self.work = work
        self.env = wine_prefixes.environment(prefix)
        self.drive_c = prefix / "drive_c"

    def run(self, *args, cwd=None, timeout=180):
        """Runs a Windows program to its end; returns its exit status and its
        output without CRs. The output goes through a file, never a pipe
        that one of Wine's own programs could keep open."""
        out = self.work / "wine-run.txt"
        with open(out, "wb") as f:
            status = subprocess.run(["wine", *map(str, args)], cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                                    stdout=f, stderr=subprocess.STDOUT, timeout=timeout, check=False).returncode
        return status, out.read_bytes().decode("utf-8", errors="replace").replace("\r", "")

    def start(self, program, cwd, name=None, args=()):
        """Starts a Windows program in a folder; Wine's loader becomes the
        program's own process, which the test's processes stop."""
        return self.processes.start(["wine", program, *map(str, args)], cwd=cwd, env=self.env,
                                    name=name or str(program).replace("\\", "/").rsplit("/", 1)[-1])

    def unix_path(self, windows_path):
        status, out = self.run("winepath.exe", "-u", windows_path)
        assert status == 0, out
        return out.strip()


@pytest.fixture
def wine(build, work, processes, x_server):
    """A fresh Wine prefix (a copy of the one the build's fixture made,
    which has never seen Qt), with one server for all its programs; ended,
    with whatever still runs in it, when the test ends."""
    if not build.has("wine_template"):
        pytest.skip("this build runs no Windows program")
    require("wine", "wineserver", "wineconsole")
    template = build.wine_template
    assert (template / "system.reg").exists(), f"no Wine prefix in {template}: run the test through ctest"
    prefix = work / "wine"
    shutil.copytree(template, prefix, symlinks=True)
    wine_prefixes.serve(prefix)
    yield Wine(prefix, processes, work)
    processes.stop_all()
    wine_prefixes.end(prefix)
