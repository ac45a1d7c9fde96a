"""What the build says about itself, for the tests that drive the real
programs: each build tree writes platform-tests.json (the paths of its
programs and packages, by CMake) and the window's facts (window-facts.json,
written by the window's own code: its title, its controls' places, its
colours and the texts the tests look for), both as JSON. Nothing here
builds anything."""
import json
import os
from pathlib import Path


class Window:
    """The window as its code states it: `title`, `box_title` (the caption
    of its message boxes), `file_not_found` (the error box's text without
    ranking.txt), `client_size` (width, height at 96 dpi), `controls` (name
    to left, top, width, height at 96 dpi) and the text and chart colours
    (red, green, blue)."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            facts = json.load(f)
        self.title = facts["title"]
        self.box_title = facts["box_title"]
        self.file_not_found = facts["file_not_found"]
        colours = {name: tuple(value) for name, value in facts["colours"].items()}
        self.text_colour = colours["text"]
        self.chart_line_colour = colours["chart_line"]
        places = {name: tuple(value) for name, value in facts["places"].items()}
        form = places.pop("Form1")
        self.client_size = form[2], form[3]
        # The picture behind every control covers the whole client area.
        places.pop("Image1")
        self.controls = places

    def centre(self, control):
        """The centre of a control at 96 dpi, as x, y."""
        left, top, width, height = self.controls[control]
        return left + width // 2, top + height // 2


class Build:
    """One build tree's platform-tests.json, read as attributes (`build`,
    `source`, and what that tree has: `program`, `check`, `window_facts`,
    `zip`, `installer`, `deb`, ...), with the Linux build's facts as
    `linux` where the tree names them."""

    def __init__(self, path):
        self.path = Path(path)
        with open(path, encoding="utf-8") as f:
            self._values = json.load(f)
        linux = self._values.get("linux_facts")
        self.linux = Build(linux) if linux and linux != str(self.path) else None

    def __getattr__(self, name):
        try:
            value = self._values[name]
        except KeyError:
            raise AttributeError(f"{self.path} names no {name}") from None
        return Path(value) if isinstance(value, str) and value.startswith("/") else value

    def has(self, name):
        return bool(self._values.get(name))

    def window(self):
        """The window's facts, from the Linux build."""
        build = self if self.has("window_facts") else self.linux
        return Window(build.window_facts)


def this_build():
    """The build tree whose tests are running: PUNTWIJZER_PLATFORM_FACTS,
    which CTest sets, names its platform-tests.json."""
    path = os.environ.get("PUNTWIJZER_PLATFORM_FACTS")
    if not path:
        raise RuntimeError("PUNTWIJZER_PLATFORM_FACTS names no platform-tests.json: run the tests through ctest")
    return Build(path)
