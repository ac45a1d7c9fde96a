"""Pictures of the screen or of a window, as the tests read them: binary
PPM (P6, 8 bits a channel), as ImageMagick's import and grim write them."""
import re

# The header: magic, width, height and the largest value, each after
# white space or comment lines.
HEADER = re.compile(rb"P6(?:\s|#[^\n]*\n)+(\d+)(?:\s|#[^\n]*\n)+(\d+)(?:\s|#[^\n]*\n)+(\d+)\s")


class Picture:
    """A picture's pixels, each (red, green, blue)."""

    def __init__(self, data, where="picture"):
        header = HEADER.match(data)
        if not header or header[3] != b"255":
            raise ValueError(f"{where}: not an 8-bit binary PPM: {data[:20]!r}")
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = data[header.end():header.end() + 3 * self.width * self.height]
        if len(self.pixels) != 3 * self.width * self.height:
            raise ValueError(f"{where}: the PPM ends before its last pixel")

    @classmethod
    def read(cls, path):
        with open(path, "rb") as f:
            return cls(f.read(), str(path))

    def crop(self, left, top, width, height):
        """The rectangle (left, top, width, height) of the picture."""
        rows = b"".join(self.pixels[3 * (y * self.width + left):3 * (y * self.width + left + width)]
                        for y in range(top, top + height))
        return Picture(b"P6\n%d %d\n255\n" % (width, height) + rows, "a part of a picture")

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def where(self, test, rect=None, step=1):
        """The points (x, y) whose colour passes `test`, in `rect` (left,
        top, width, height; the whole picture without one), every `step`
        pixels."""
        left, top, width, height = rect or (0, 0, self.width, self.height)
        return [(x, y) for y in range(top, top + height, step) for x in range(left, left + width, step)
                if test(self.at(x, y))]

    def bounds(self, test, step=2):
        """The box (left, top, right, bottom) around the pixels whose colour
        passes `test`, or None."""
        found = self.where(test, step=step)
        if not found:
            return None
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        return min(xs), min(ys), max(xs), max(ys)


def is_of(p, colour, bright, dark):
    """Whether a pixel is of a pure colour, anti-aliased or not: bright in
    each channel the colour has, dark in the others."""
    return all(v >= bright if c >= 128 else v < dark for v, c in zip(p, colour))
