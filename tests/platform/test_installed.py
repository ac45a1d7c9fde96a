"""The Debian package installed as a user installs it (apt-get, as root),
both programs started from a folder that holds the example, and the
package removed again without a trace."""
import os
import shutil
import subprocess

import pytest

from x_screen import window


def apt_get(*args, log):
    with open(log, "wb") as out:
        status = subprocess.run(["apt-get", "-y", *map(str, args)], env={**os.environ, "DEBIAN_FRONTEND":
                                "noninteractive"}, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                check=False).returncode
    assert status == 0, f"apt-get {args[0]} ended with {status}: {log.read_text(errors='replace')[-3000:]}"


def installed():
    done = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "puntwijzer"], capture_output=True, text=True,
                          check=False)
    return "install ok installed" in done.stdout


@pytest.fixture
def package_files(build, work):
    """The package installed, and the files it holds; removed again when the
    test ends."""
    if os.geteuid() != 0:
        pytest.skip("installing and removing the package needs root")
    if installed():
        pytest.skip("puntwijzer is installed already and is left as it is")
    assert build.deb.is_file(), f"no {build.deb}: the test package.deb makes it"
    listing = subprocess.run(f"dpkg-deb --fsys-tarfile '{build.deb}' | tar -t", shell=True, capture_output=True,
                             text=True, check=True).stdout
    files = [line[1:] for line in listing.splitlines() if not line.endswith("/")]
    apt_get("install", build.deb, log=work / "install.log")
    yield files
    if installed():
        apt_get("remove", "puntwijzer", log=work / "remove.log")


@pytest.fixture
def example_folder(build, work):
    folder = work / "files"
    folder.mkdir()
    shutil.copy(build.source / "examples" / "ranking.txt", folder)
    return folder


def test_installed_window_comes_up(window_facts, x_server, processes, package_files, example_folder):
    processes.start(["/usr/bin/Puntwijzer"], cwd=example_folder)
    window(window_facts.title, 20)


def test_installed_checker_finds_nothing_in_the_example(package_files, example_folder):
    done = subprocess.run(["/usr/bin/puntwijzer-check", "ranking.txt"], cwd=example_folder, capture_output=True,
                          text=True, check=False)
    assert (done.returncode, done.stdout, done.stderr) == (0, "", "")


def test_removal_leaves_nothing(work, package_files):
    apt_get("remove", "puntwijzer", log=work / "remove.log")
    left = [f for f in package_files if os.path.lexists(f)]
    assert not left, "files left after removing the package:\n" + "\n".join(left)
