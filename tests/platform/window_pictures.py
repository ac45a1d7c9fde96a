"""Compares two pictures of Puntwijzer's window, taken on Linux and under
Wine after the same steps, as binary PPM files of the window's client area.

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
- with the chart, the red line and its dot stand at the same places, within
  CHART_TOLERANCE pixels.

`compare` returns what differs, or how near the two came.
"""
from pictures import Picture, is_of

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


def inside(x, y, rect, margin=0):
    left, top, width, height = rect
    return left - margin <= x < left + width + margin and top - margin <= y < top + height + margin


def text_lines(image, rect, text_colour):
    """The runs of rows holding lime pixels in `rect`, each with its first
    row and its leftmost and rightmost column."""
    left, top, width, height = rect
    lines = []
    current = None
    for y in range(top + 2, top + height - 2):
        xs = [x for x in range(left + 2, left + width - 2) if is_of(image.at(x, y), text_colour, 128, 110)]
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


def red_shape(image, rect, line_colour):
    """The red pixels in `rect`: their count, bounding box and centre."""
    points = image.where(lambda p: is_of(p, line_colour, 160, 80), rect)
    if not points:
        return 0, None, None
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    box = (min(xs), min(ys), max(xs), max(ys))
    centre = (sum(xs) / len(xs), sum(ys) / len(ys))
    return len(points), box, centre


def compare(linux_path, windows_path, window, with_chart=False):
    """Compares the two pictures against the window's facts (its size, its
    controls' places and its colours, `facts.Window`). Returns the faults
    found (empty when none) and a line that says how near the two came."""
    linux, windows = Picture.read(linux_path), Picture.read(windows_path)
    width, height = window.client_size
    controls = window.controls
    faults = []
    for name, image in (("Linux", linux), ("Windows", windows)):
        if (image.width, image.height) != (width, height):
            faults.append(f"the {name} window is {image.width} x {image.height}, not {width} x {height}")
    if faults:
        return faults, ""

    places = [rect for name, rect in controls.items() if with_chart or name != "Chart1"]
    outside = differing = 0
    for y in range(height):
        for x in range(width):
            if any(inside(x, y, rect, MARGIN) for rect in places):
                continue
            outside += 1
            a, b = linux.at(x, y), windows.at(x, y)
            if max(abs(a[i] - b[i]) for i in range(3)) > BACKGROUND_LEVELS:
                differing += 1
    near = [f"{100 * differing / outside:.2f}% of the background differs"]
    if differing > BACKGROUND_SHARE * outside:
        faults.append(f"outside the controls {differing} of {outside} pixels differ")

    for name, rect in controls.items():
        if name == "Chart1" and not with_chart:
            continue
        left, top, w, h = rect
        means = []
        for image in (linux, windows):
            total = sum(sum(image.at(x, y)) for y in range(top, top + h)
                        for x in range(left, left + w))
            means.append(total / (3 * w * h))
        if abs(means[0] - means[1]) > BRIGHTNESS_LEVELS:
            faults.append(f"{name}: mean brightness {means[0]:.0f} on Linux, {means[1]:.0f} under Wine")

    for name in ("Panel1", "Memo1"):
        a, b = text_lines(linux, controls[name], window.text_colour), text_lines(windows, controls[name], window.text_colour)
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
            red_shape(linux, controls["Chart1"], window.chart_line_colour),
            red_shape(windows, controls["Chart1"], window.chart_line_colour))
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

    return faults, "; ".join(near)
