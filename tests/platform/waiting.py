"""Waiting for something that a started program does: a window mapped, a
file written, a process gone. Every wait has a deadline and says what did
not come."""
import time


class NotInTime(AssertionError):
    """What a test waited for did not come before its deadline."""


def wait_for(what, condition, seconds=30, interval=0.1):
    """Calls `condition` every `interval` seconds until it gives a true
    value, and returns that value; fails the test with "no WHAT within
    SECONDS s" when the deadline passes first."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise NotInTime(f"no {what} within {seconds} s")
        time.sleep(interval)


def wait_until_still(what, measure, seconds=30, pause=0.5):
    """Calls `measure` until it gives the same true value twice in a row,
    `pause` seconds apart, and returns that value: what a program shows
    has settled."""
    last = [None]

    def same_twice():
        now = measure()
        same = bool(now) and now == last[0]
        last[0] = now
        if not same:
            time.sleep(pause)
        return now if same else None

    return wait_for(what, same_twice, seconds, interval=0)
