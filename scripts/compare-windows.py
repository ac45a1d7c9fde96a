#!/usr/bin/env python3
"""Compares two screenshots of Puntwijzer's window, taken on Linux and under
Wine after the same steps, as binary PPM files of the window's client area.

    compare-windows.py LINUX.ppm WINDOWS.ppm [chart]

It checks what a user would see move or change, and allows for what is
known to differ between the two (the button style, and the rasterising
of the same font by two font engines):

- the window has the layout's size;
- everywhere outside the controls the two agree: the background picture is
  there, stretched the same, and no control stands outside its place;
- each control is where the layout puts it in both: inside its place the
  two have the same mean brightness, within a margin for the button style;
- the lime text of the panel and the text box stands in the same lines, each
  line starting and ending at the same column within TEXT_TOLERANCE pixels:
  a text that differs by a letter, or is read in the wrong encoding, moves
  an end by more;
- with "chart", the red line and its dot stand at the same places, within
  CHART_TOLERANCE pixels.

Prints what differs and exits 1, or how near the two came and exits 0.
"""
import os
import sys


def read_facts():
    """The client area's size, the controls' places at 96 dpi (left, top,
    width, height) and the colours of the text and of the chart's line, as
    the window's own code states them: the release build writes them to
    build/release/window-facts.txt (scripts/window-facts.sh makes sure it
    is there)."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "release", "window-facts.txt")
    places = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.rstrip("\n").partition("=")
            if name != "title":
                places[name] = tuple(int(v) for v in value.split())
    text, chart_line = places.pop("text"), places.pop("chart_line")
    # The picture behind every control covers the whole client area.
    form = places.pop("Form1")
    places.pop("Image1")
    return form[2], form[3], places, text, chart_line


WIDTH, HEIGHT, CONTROLS, TEXT, CHART_LINE = read_facts()
# Around each control, a frame that either side may draw a little wider.
MARGIN = 3
# Two picture decoders and two scalers differ by a few levels; a control
# that stands elsewhere differs by far more, over its whole edge.
BACKGROUND_LEVELS = 40
BACKGROUND_SHARE = 0.005
# Button styles differ (Fusion on Linux, the Windows style under Wine).
BRIGHTNESS_LEVELS = 45
# Liberation Sans drawn by FreeType on Linux and by Wine's GDI: glyph
# advances are rounded differently: 2 px apart at most over the lines here,
# where one letter more or less, or a letter read in the wrong encoding,
# moves a line's end by 5 px or more.
TEXT_TOLERANCE = 4
CHART_TOLERANCE = 3


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def pixel(image, x, y):
    width, _, data = image
    i = (y * width + x) * 3
    return data[i], data[i + 1], data[i + 2]


def inside(x, y, rect, margin=0):
    left, top, width, height = rect
    return left - margin <= x < left + width + margin and top - margin <= y < top + height + margin


def is_of(p, colour, bright, dark):
    """Whether a pixel is of a pure colour, anti-aliased or not: bright in
    each channel the colour has, dark in the others."""
    return all(v >= bright if c >= 128 else v < dark for v, c in zip(p, colour))


def is_lime(p):
    return is_of(p, TEXT, 128, 110)


def is_red(p):
    return is_of(p, CHART_LINE, 160, 80)


def text_lines(image, rect):
    """The runs of rows holding lime pixels in `rect`, each with its first
    row and its leftmost and rightmost column."""
    left, top, width, height = rect
    lines = []
    current = None
    for y in range(top + 2, top + height - 2):
        xs = [x for x in range(left + 2, left + width - 2) if is_lime(pixel(image, x, y))]
        if xs:
            if current is None:
                current = [y, min(xs), max(xs)]
            else:
                current[1] = min(current[1], min(xs))
                current[2] = max(current[2], max(xs))
        elif current is not None:
            lines.append(tuple(current))
            current = None
    if current is not None:
        lines.append(tuple(current))
    return lines


def red_shape(image, rect):
    """The red pixels in `rect`: their count, bounding box and centre."""
    left, top, width, height = rect
    points = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
              if is_red(pixel(image, x, y))]
    if not points:
        return 0, None, None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    box = (min(xs), min(ys), max(xs), max(ys))
    centre = (sum(xs) / len(xs), sum(ys) / len(ys))
    return len(points), box, centre


def main():
    linux, windows = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    with_chart = len(sys.argv) > 3 and sys.argv[3] == "chart"
    faults = []
    for name, image in (("Linux", linux), ("Windows", windows)):
        if image[:2] != (WIDTH, HEIGHT):
            faults.append(f"the {name} window is {image[0]} x {image[1]}, not {WIDTH} x {HEIGHT}")
    if faults:
        print("\n".join(faults))
        return 1

    places = [rect for name, rect in CONTROLS.items() if with_chart or name != "Chart1"]
    outside = differing = 0
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if any(inside(x, y, rect, MARGIN) for rect in places):
                continue
            outside += 1
            a, b = pixel(linux, x, y), pixel(windows, x, y)
            if max(abs(a[i] - b[i]) for i in range(3)) > BACKGROUND_LEVELS:
                differing += 1
    near = [f"{100 * differing / outside:.2f}% of the background differs"]
    if differing > BACKGROUND_SHARE * outside:
        faults.append(f"outside the controls {differing} of {outside} pixels differ")

    for name, rect in CONTROLS.items():
        if name == "Chart1" and not with_chart:
            continue
        left, top, width, height = rect
        means = []
        for image in (linux, windows):
            total = sum(sum(pixel(image, x, y)) for y in range(top, top + height)
                        for x in range(left, left + width))
            means.append(total / (3 * width * height))
        if abs(means[0] - means[1]) > BRIGHTNESS_LEVELS:
            faults.append(f"{name}: mean brightness {means[0]:.0f} on Linux, {means[1]:.0f} under Wine")

    for name in ("Panel1", "Memo1"):
        a, b = text_lines(linux, CONTROLS[name]), text_lines(windows, CONTROLS[name])
        if len(a) != len(b):
            faults.append(f"{name}: {len(a)} lines of text on Linux, {len(b)} under Wine")
            continue
        near.append(f"{name} text: {len(a)} lines, ends within "
                    f"{max((abs(la[i] - lb[i]) for la, lb in zip(a, b) for i in range(3)), default=0)} px")
        for number, (la, lb) in enumerate(zip(a, b), start=1):
            if any(abs(la[i] - lb[i]) > TEXT_TOLERANCE for i in range(3)):
                faults.append(f"{name}, line {number}: rows/columns {la} on Linux, {lb} under Wine")

    if with_chart:
        (count_a, box_a, centre_a), (count_b, box_b, centre_b) = (
            red_shape(linux, CONTROLS["Chart1"]), red_shape(windows, CONTROLS["Chart1"]))
        if not count_a or not count_b:
            faults.append(f"the red line: {count_a} red pixels on Linux, {count_b} under Wine")
        else:
            near.append(f"red line within {max(abs(box_a[i] - box_b[i]) for i in range(4))} px, "
                        f"{count_a} and {count_b} pixels")
            if any(abs(box_a[i] - box_b[i]) > CHART_TOLERANCE for i in range(4)):
                faults.append(f"the red line spans {box_a} on Linux, {box_b} under Wine")
            if any(abs(centre_a[i] - centre_b[i]) > CHART_TOLERANCE for i in range(2)):
                faults.append(f"the red line's centre is {centre_a} on Linux, {centre_b} under Wine")
            if abs(count_a - count_b) > 0.25 * count_a:
                faults.append(f"the red line has {count_a} pixels on Linux, {count_b} under Wine")

    if faults:
        print("\n".join(faults))
        return 1
    print("; ".join(near))
    return 0


if __name__ == "__main__":
    sys.exit(main())
