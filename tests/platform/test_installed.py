"""The Debian package installed as a user installs it (apt-get, as root),
both programs started from a folder that holds the example, and the
package removed again without a trace. The package is installed once for
these tests: `package_installed` is their CTest set-up, and
`removal_leaves_nothing` their clean-up, which runs whether they pass or
not (CTest runs both around any one of them run alone)."""
import os
import shutil
import subprocess

import pytest

from x_screen import window


def apt_get(*args, log):
    # Another package manager at work (unattended upgrades, say) holds
    # dpkg's lock for a while: apt-get waits up to five minutes for it,
    # rather than ending at once with 100.
    with open(log, "wb") as out:
        status = subprocess.run(["apt-get", "-y", "-o", "DPkg::Lock::Timeout=300", *map(str, args)],
                                env={**os.environ, "DEBIAN_FRONTEND": "noninteractive"}, stdin=subprocess.DEVNULL,
                                stdout=out, stderr=subprocess.STDOUT, check=False).returncode
    assert status == 0, f"apt-get {args[0]} ended with {status}: {log.read_text(errors='replace')[-3000:]}"


def installed(package):
    done = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package], capture_output=True, text=True,
                          check=False)
    return "install ok installed" in done.stdout


def package_name(build):
    return subprocess.run(["dpkg-deb", "-f", build.deb, "Package"], capture_output=True, text=True,
                          check=True).stdout.strip()


def package_files(build):
    listing = subprocess.run(f"dpkg-deb --fsys-tarfile '{build.deb}' | tar -t", shell=True, capture_output=True,
                             text=True, check=True).stdout
    return [line[1:] for line in listing.splitlines() if not line.endswith("/")]


def marker(build):
    """Says that these tests installed the package (and so may remove it)."""
    return build.build / "platform-tests" / "package-installed-by-the-tests"


@pytest.fixture
def ours(build):
    """The package as these tests installed it: skipped without root, or
    where it was installed before them (it is then left as it is)."""
    if os.geteuid() != 0:
        pytest.skip("installing and removing the package needs root")
    if not marker(build).exists():
        pytest.skip(f"{package_name(build)} was installed before the tests, or could not be: left as it is")
    assert installed(package_name(build)), "the package the tests installed is gone"


def test_package_installed(build, work):
    if os.geteuid() != 0:
        pytest.skip("installing and removing the package needs root")
    assert build.deb.is_file(), f"no {build.deb}: the test package.deb makes it"
    name = package_name(build)
    if installed(name):
        pytest.skip(f"{name} is installed already and is left as it is")
    marker(build).parent.mkdir(parents=True, exist_ok=True)
    marker(build).touch()
    apt_get("install", build.deb, log=work / "install.log")


@pytest.fixture
def example_folder(build, work):
    folder = work / "files"
    folder.mkdir()
    shutil.copy(build.source / "examples" / "ranking.txt", folder)
    return folder


def test_installed_window_comes_up(build, ours, window_facts, x_server, processes, example_folder):
    processes.start([f"/usr/bin/{build.program.name}"], cwd=example_folder)
    window(window_facts.title, 20)


def test_installed_checker_finds_nothing_in_the_example(build, ours, example_folder):
    done = subprocess.run([f"/usr/bin/{build.check.name}", "ranking.txt"], cwd=example_folder, capture_output=True,
                          text=True, check=False)
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")


def test_removal_leaves_nothing(build, work):
    if os.geteuid() != 0:
        pytest.skip("installing and removing the package needs root")
    if not marker(build).exists():
        pytest.skip("the tests installed no package")
    name = package_name(build)
    try:
        if installed(name):
            apt_get("remove", name, log=work / "remove.log")
    finally:
        marker(build).unlink()
    left = [f for f in package_files(build) if os.path.lexists(f)]
    assert not left, "files left after removing the package:\n" + "\n".join(left)
