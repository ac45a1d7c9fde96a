"""The Debian package as built (with Debian's hardening flags): its Depends
names every Qt library the program links, the desktop entry and the
AppStream metadata are valid, it holds every file the install puts down,
and lintian finds no error."""
import subprocess

import pytest

from conftest import require


def tool(name):
    require(name)
    return name


def run(*args, cwd=None):
    done = subprocess.run([str(a) for a in args], cwd=cwd, capture_output=True, text=True, check=False)
    assert done.returncode == 0, f"{' '.join(map(str, args))} ended with {done.returncode}:\n{done.stdout}{done.stderr}"
    return done.stdout


@pytest.fixture
def deb(build):
    assert build.deb.is_file(), f"no {build.deb}: the test package.deb makes it"
    return build.deb


def test_depends_names_every_linked_qt_library(build, deb):
    depends = run(tool("dpkg-deb"), "--field", deb, "Depends")
    names = {entry.strip().split(" ")[0] for entry in depends.replace("|", ",").split(",")}
    linked = [line.split()[1] for line in run(tool("objdump"), "-p", build.program).splitlines()
              if line.split()[:1] == ["NEEDED"] and line.split()[1].startswith("libQt6")]
    assert linked, "Puntwijzer links no Qt library?"
    for library in linked:
        owner = run("dpkg-query", "-S", f"*/{library}").splitlines()[0].split(":")[0]
        assert owner in names, f"the package's Depends ({depends.strip()}) does not name {owner}, which has {library}"


def test_desktop_entry_is_valid(build):
    run(tool("desktop-file-validate"), build.desktop_entry)


def test_appstream_metadata_is_valid(build):
    run(tool("appstreamcli"), "validate", "--no-net", "--explain", build.metainfo)


def test_package_holds_every_installed_file(build, deb, work):
    staging = work / "staging"
    subprocess.run(["cmake", "--install", build.build, "--prefix", "/usr"], env={"DESTDIR": str(staging),
                   "PATH": "/usr/bin:/bin"}, capture_output=True, check=True)
    installed = {"/" + str(p.relative_to(staging)) for p in staging.rglob("*") if p.is_file() or p.is_symlink()}
    packaged = {line[1:] for line in run("sh", "-c", f"dpkg-deb --fsys-tarfile '{deb}' | tar -t").splitlines()
                if not line.endswith("/")}
    missing = sorted(installed - packaged)
    assert not missing, "installed but not in the package:\n" + "\n".join(missing)


def test_lintian_finds_no_error(deb, work, monkeypatch):
    # Lintian keeps files of its own in the temporary folder, and leaves some.
    monkeypatch.setenv("TMPDIR", str(work))
    run(tool("lintian"), "--fail-on", "error", "--info", deb)
