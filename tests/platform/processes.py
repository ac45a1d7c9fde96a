"""Programs a test starts: each in a session of its own, its output in a
file, and each stopped by its process id and waited for."""
import contextlib
import os
import select
import signal
import subprocess
import time
from pathlib import Path


def end(popen, grace=10):
    """Asks a process to end (SIGTERM) unless it has ended, kills it after
    `grace` seconds, and waits for it."""
    if popen.poll() is None:
        popen.terminate()
        try:
            popen.wait(grace)
        except subprocess.TimeoutExpired:
            popen.kill()
    popen.wait()


def group_alive(leader):
    """Whether a process of the group that `leader` (a Popen) leads runs."""
    if leader.poll() is None:
        return True
    try:
        os.killpg(leader.pid, 0)
    except ProcessLookupError:
        return False
    return True


def end_group(leader, grace=10):
    """Asks every process of the group that `leader` leads to end (SIGTERM),
    kills what still runs `grace` seconds later, and waits for the leader."""
    with contextlib.suppress(ProcessLookupError):
        os.killpg(leader.pid, signal.SIGTERM)
    deadline = time.monotonic() + grace
    while group_alive(leader) and time.monotonic() < deadline:
        time.sleep(0.05)
    with contextlib.suppress(ProcessLookupError):
        os.killpg(leader.pid, signal.SIGKILL)
    leader.wait()


class Started:
    def __init__(self, popen, log, name):
        self.popen = popen
        self.log = log
        self.name = name

    @property
    def pid(self):
        return self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def output(self):
        return self.log.read_text(encoding="utf-8", errors="replace") if self.log.exists() else ""


class Processes:
    """Starts programs and stops, at the latest when the test ends, what is
    still running: a stopped one is continued, asked to end (SIGTERM) and,
    after `grace` seconds, killed."""

    def __init__(self, folder):
        self.folder = folder
        self.started = []

    def start(self, args, cwd=None, env=None, name=None):
        name = name or os.path.basename(str(args[0]))
        log = self.folder / f"{name}-{len(self.started) + 1}.log"
        with open(log, "wb") as out:
            popen = subprocess.Popen([str(a) for a in args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                     stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        started = Started(popen, log, name)
        self.started.append(started)
        return started

    def stop(self, started, grace=30):
        """Ends `started` unless it has ended; returns its exit status."""
        if started.running():
            # A stopped process would not end until it is continued.
            try:
                os.kill(started.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
        end(started.popen, grace)
        return started.popen.returncode

    def stop_all(self):
        for started in reversed(self.started):
            self.stop(started)
        self.started = []


class Helper:
    """A helper program of the tests' own that reads a command a line and
    answers each with "ok" or what failed (the compositors' keyboards and
    mice); it ends when its input closes. An answer not given in
    `ANSWER_SECONDS` is a failure, and the helper is stopped: one stuck in
    a call that never returns fails its test rather than hanging it."""

    ANSWER_SECONDS = 60

    def __init__(self, name, args, env, log):
        self.name = name
        self.log = open(log, "wb")
        # Unbuffered, so that a line that has come is never hidden in a
        # buffer from the wait for it.
        self.popen = subprocess.Popen([str(a) for a in args], env=env, bufsize=0, stdin=subprocess.PIPE,
                                      stdout=subprocess.PIPE, stderr=self.log, start_new_session=True)

    def send(self, command):
        self.popen.stdin.write(f"{command}\n".encode())
        self.popen.stdin.flush()
        # A helper writes its answer as one line, at once.
        if select.select([self.popen.stdout], [], [], self.ANSWER_SECONDS)[0]:
            answer = self.popen.stdout.readline().decode().strip() or "no answer"
        else:
            answer = f"no answer in {self.ANSWER_SECONDS} s"
            end(self.popen, grace=1)
        if answer != "ok":
            raise AssertionError(f"{self.name}: {command}: {answer}; its log ends: "
                                 f"{Path(self.log.name).read_text(errors='replace')[-1500:]}")

    def stop(self):
        """Closes its input, which ends it, and waits for it."""
        if self.popen.poll() is None:
            self.popen.stdin.close()
            with contextlib.suppress(subprocess.TimeoutExpired):
                self.popen.wait(10)
        end(self.popen)
        self.log.close()
