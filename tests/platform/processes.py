"""Programs a test starts: each in a session of its own, its output in a
file, and each stopped by its process id and waited for."""
import os
import signal
import subprocess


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
