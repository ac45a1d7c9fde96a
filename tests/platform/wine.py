"""Wine prefixes and their servers, for everything that runs a Windows
program here: the tests, CTest's runs of the Windows test programs, and
the start-up bench.

A prefix is made fresh with the fonts of a Windows 10 or 11 machine:
Arial, Times New Roman and Courier New, and Microsoft Sans Serif (the
scalable "MS Sans Serif"), each served by the Liberation font with its
metrics, and Wine's own fonts (Tahoma, the bitmap "MS Sans Serif", the
symbol fonts) in C:\\windows\\Fonts, where Windows keeps its fonts. It asks
for no Mono or Gecko, and Wine's menu helper is off: nothing is written
into the desktop's menus or file associations.

Each prefix has one Wine server while its programs run, started before
any of them: a server that ends between two programs races with the next
one (a program started as it ends dies with "recvmsg: Connection reset by
peer"). Wine's own programs (its services, its desktop) start with the
first program of a server and stay as long as the server does; they are
started here with no output, since they would keep open the output pipe of
whatever program started them.

As a command:
    wine.py create DIR           a fresh prefix (DIR is removed first)
    wine.py serve DIR            DIR's server, started unless it runs (the prefix made if missing);
                                 it ends a minute after its last program, or when ended
    wine.py end DIR              DIR's server ended, and waited for
    wine.py run DIR [--dlls WINDIR] -- PROGRAM ARGS...
                                 PROGRAM run in DIR's prefix, its server started first;
                                 WINDIR is a folder on Z: where its DLLs are

A GoogleTest program asked for one case (--gtest_filter=SUITE.NAME, as
CTest runs each case) is run once for all its cases: the first case to ask
runs the whole program and keeps its report (DIR.results); each case then
says what its own part of that run said, and passes or fails as it did.
One start of a Windows test program under Wine takes about a second, a
case mostly a few milliseconds. A case that the whole run did not report
(the program crashed or hung before its end) runs alone, as before.
`serve` and `end` clear the reports, so that each run of the tests runs
each program afresh.
"""
import fcntl
import hashlib
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from contextlib import contextmanager
from pathlib import Path

FONT_REPLACEMENTS = """REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Arial"="Liberation Sans"
"Microsoft Sans Serif"="Liberation Sans"
"Times New Roman"="Liberation Serif"
"Courier New"="Liberation Mono"
"""


# A server started by the commands below ends this long after its last
# program, should nothing end it: a listing of the tests (which runs each
# test program once) leaves none running for long.
LINGER = 60


def environment(prefix, base=None):
    """The environment for Wine in `prefix`: quiet, without Mono, Gecko or
    the menu helper, and with a home and a temporary folder of the
    prefix's own. Wine makes
    the desktop's menu folders (~/.config/menus, ~/.local/share/applications,
    ...) in whatever home it is given, even with the menu helper off: not
    in the home of whoever runs the tests."""
    env = dict(os.environ if base is None else base)
    # Wine's server keeps its socket in a folder of its own under TMPDIR,
    # and leaves that folder behind: the prefix's own, not the system's.
    temporary = Path(prefix) / "tmp"
    temporary.mkdir(parents=True, exist_ok=True)
    env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all", TMPDIR=str(temporary),
               WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d", HOME=str(Path(prefix) / "home"))
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env.pop(name, None)
    return env


def quietly(args, env, timeout=300):
    """Runs a command with no terminal and no pipe (Wine's own programs may
    outlive it); returns its exit status."""
    return subprocess.run(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, timeout=timeout, check=False).returncode


def create(prefix, base_env=None):
    """Makes a fresh prefix in `prefix`, and waits until its server has
    ended. Its user's folders (Documents, Desktop, ...) are folders of its
    own: Wine would link them to the home folder of whoever runs it."""
    prefix = Path(prefix).absolute()
    shutil.rmtree(prefix, ignore_errors=True)
    prefix.parent.mkdir(parents=True, exist_ok=True)
    env = environment(prefix, base_env)
    if quietly(["wine", "wineboot", "--init"], env) != 0:
        raise RuntimeError(f"wineboot could not make a Wine prefix in {prefix}")
    for link in (prefix / "drive_c" / "users").glob("*/*"):
        if link.is_symlink():
            link.unlink()
            link.mkdir()
    fonts = prefix / "drive_c" / "windows" / "Fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    # Wine's own fonts, less its outline "MS Sans Serif", which Windows does not have.
    for font in Path("/usr/share/wine/fonts").iterdir():
        if font.is_file() and font.name != "ms_sans_serif.ttf":
            shutil.copy(font, fonts)
    for font in Path("/usr/share/fonts/truetype/liberation2").glob("Liberation*-*.ttf"):
        if font.name.split("-")[0] in ("LiberationSans", "LiberationSerif", "LiberationMono"):
            shutil.copy(font, fonts)
    # Written into the prefix, as everything a test makes stays in the build tree.
    reg = prefix / "font-replacements.reg"
    reg.write_text(FONT_REPLACEMENTS)
    try:
        if quietly(["wine", "regedit", str(reg)], env) != 0:
            raise RuntimeError("regedit could not set the font replacements")
    finally:
        reg.unlink()
    quietly(["wineserver", "-w"], env)


@contextmanager
def _locked(prefix):
    lock = Path(f"{prefix}.lock")
    lock.parent.mkdir(parents=True, exist_ok=True)
    with open(lock, "w") as f:
        fcntl.flock(f, fcntl.LOCK_EX)
        yield


def serve(prefix, base_env=None, linger=None):
    """Starts the prefix's server, and Wine's own programs with it, unless
    it runs already; makes the prefix first when there is none. The server
    stays until it is ended or, with `linger`, until that many seconds
    after its last program."""
    prefix = Path(prefix).absolute()
    env = environment(prefix, base_env)
    with _locked(prefix):
        if not (prefix / "system.reg").exists():
            create(prefix, base_env)
        # -p: persistent, until it is ended. Status 2: it runs already.
        status = quietly(["wineserver", "-p" if linger is None else f"-p{linger}"], env)
        if status == 0:
            if quietly(["wine", "cmd", "/c", "exit", "0"], env) != 0:
                raise RuntimeError(f"no Windows program starts in {prefix}")
        elif status != 2:
            raise RuntimeError(f"wineserver -p ended with status {status} in {prefix}")


def end(prefix, base_env=None):
    """Ends the prefix's server, with every program still running in it,
    and waits until it is gone."""
    env = environment(Path(prefix).absolute(), base_env)
    quietly(["wineserver", "-k"], env)
    quietly(["wineserver", "-w"], env, timeout=60)


# How long a whole test program may run before its cases run one by one.
WHOLE_RUN_TIMEOUT = 600

ONE_CASE = re.compile(r"--gtest_filter=([^*?:\-]+)")


def results_folder(prefix):
    return Path(f"{Path(prefix).absolute()}.results")


def whole_run(prefix, env, program, options):
    """The report of one run of every case of `program` (with `options`)
    in this folder and environment: (log, XML), or None when the program
    wrote no report. Made by the first case that asks; the others wait for
    it."""
    exe = Path(program).absolute()
    stat = exe.stat()
    # What the cases share: the program, its options, its folder, and what of
    # the environment a test program reads.
    shared_env = sorted((name, value) for name, value in env.items()
                        if name.startswith(("QT_", "WINE", "PUNTWIJZER", "LANG", "LC_", "TZ")))
    key = hashlib.sha256(repr((str(exe), stat.st_mtime_ns, stat.st_size, options, os.getcwd(),
                               shared_env)).encode()).hexdigest()[:16]
    folder = results_folder(prefix)
    folder.mkdir(parents=True, exist_ok=True)
    log, report, done = (folder / f"{exe.stem}-{key}{ext}" for ext in (".log", ".xml", ".done"))
    with _locked(folder / f"{exe.stem}-{key}"):
        if not done.exists():
            report.unlink(missing_ok=True)
            with open(log, "wb") as out:
                try:
                    subprocess.run(["wine", str(exe), *options, "--gtest_output=xml:Z:" + str(report).replace("/", "\\")],
                                   env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                   timeout=WHOLE_RUN_TIMEOUT, check=False)
                except subprocess.TimeoutExpired:
                    pass
            done.touch()
    if not report.exists():
        return None
    try:
        return log.read_text(encoding="utf-8", errors="replace"), ElementTree.parse(report)
    except ElementTree.ParseError:
        return None


def case_from_whole_run(prefix, env, program, case, options):
    """Says what `case` said in the whole run, and returns its status (0
    passed or skipped, 1 failed); None when the run did not report it."""
    run = whole_run(prefix, env, program, options)
    if run is None:
        return None
    log, report = run
    found = [element for element in report.iter("testcase")
             if f"{element.get('classname')}.{element.get('name')}" == case]
    if len(found) != 1 or found[0].get("status") != "run":
        return None
    element = found[0]
    # Its lines of the run's output, from its start to its verdict.
    start = log.find(f"[ RUN      ] {case}\n")
    end_mark = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] " + re.escape(case) + r"\b.*$", re.MULTILINE)
    verdict = end_mark.search(log, start) if start >= 0 else None
    failures = element.findall("failure")
    if start >= 0 and verdict:
        print(log[start:verdict.end()])
    else:
        for failure in failures:
            print(failure.text or failure.get("message", ""))
    if element.get("result") == "skipped":
        if not verdict:
            print(f"[  SKIPPED ] {case}")
        return 0
    if failures:
        print(f"{case} failed in the whole run of {Path(program).name} (its report: {results_folder(prefix)})")
        return 1
    return 0


def clear_results(prefix):
    shutil.rmtree(results_folder(prefix), ignore_errors=True)


def main(argv):
    if len(argv) >= 2 and argv[0] in ("create", "serve", "end") and len(argv) == 2:
        if argv[0] == "serve":
            clear_results(argv[1])
            serve(argv[1], linger=LINGER)
        elif argv[0] == "end":
            end(argv[1])
            clear_results(argv[1])
        else:
            create(argv[1])
        return 0
    if len(argv) >= 4 and argv[0] == "run" and "--" in argv:
        split = argv.index("--")
        prefix, options, program = argv[1], argv[2:split], argv[split + 1:]
        serve(prefix, linger=LINGER)
        env = environment(Path(prefix).absolute())
        if options[:1] == ["--dlls"] and len(options) == 2:
            env["WINEPATH"] = "Z:" + options[1].replace("/", "\\")
        elif options:
            print(__doc__, file=sys.stderr)
            return 2
        one_case = ONE_CASE.fullmatch(program[1]) if len(program) >= 2 else None
        if one_case and program[0].endswith(".exe"):
            sys.stdout.flush()
            status = case_from_whole_run(prefix, env, program[0], one_case.group(1), program[2:])
            if status is not None:
                return status
        os.execvpe("wine", ["wine", *program], env)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
