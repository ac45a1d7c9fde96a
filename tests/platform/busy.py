"""A CPU-bound neighbour for the tests that must hold on a busy machine:
it spins on one core. Given a file's path, it rests while that file
exists: the test command keeps such a file while its builds (or fuzzing)
keep the cores busy beside the tests, so that the neighbour does not take
from that work a core it already fills. Run by hand, a test meets the
spinning neighbour; run by the test command, it meets the builds or the
neighbour, whichever is running."""
import os
import sys
import time

STRETCH = 0.2  # seconds between two looks at the file


def main():
    busy_beside = sys.argv[1] if len(sys.argv) > 1 else ""
    while True:
        if busy_beside and os.path.exists(busy_beside):
            time.sleep(STRETCH)
            continue
        until = time.monotonic() + STRETCH
        while time.monotonic() < until:
            pass


if __name__ == "__main__":
    main()
