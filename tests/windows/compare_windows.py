#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Compares two screenshots of the expanded window (293 x 140 pixels of the client area), one of
the Windows program and one of the Linux program after the same search: the same things in the
same places and colours. The controls of the top row are drawn by each system's own style and are
not compared; their places are. Text may differ by a pixel or two, as the two systems rasterise
the same font; the sky around it is the same picture.

Usage: compare_windows.py WINDOWS_PNG LINUX_PNG SKY_JPEG
Prints what it compared; fails, saying where, when the two differ."""

import sys

from PIL import Image

ROWS = (40, 56, 72, 88, 104, 120)  # the tops of the six caption and value rows
SLACK = 2  # pixels a text's edge may move between the two systems


def kind(pixel):
    r, g, b = pixel[:3]
    if b > 170 and r < 90 and g < 90:
        return "blue"
    if r > 200 and g < 70 and b < 70:
        return "red"
    if r + g + b < 3 * 100:
        return "dark"
    return None


def box(image, wanted, left, top, right, bottom):
    """The bounding box of the pixels of kind `wanted` in the area, or None."""
    xs, ys = [], []
    for y in range(top, bottom):
        for x in range(left, right):
            if kind(image.getpixel((x, y))) == wanted:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def main():
    windows, linux, sky = (Image.open(name).convert("RGB") for name in sys.argv[1:4])
    problems = []
    for image, name in ((windows, "Windows"), (linux, "Linux")):
        if image.size != (293, 140):
            problems.append(f"the {name} screenshot is {image.size[0]}x{image.size[1]}, not 293x140")
    if problems:
        print("; ".join(problems))
        return 1

    checked = 0
    # The texts: "Nome:" in the top row, each caption in blue, each value dark or red.
    areas = [("Nome:", "dark", (0, 2, 56, 26))]
    for n, top in enumerate(ROWS):
        areas.append((f"caption {n + 1}", "blue", (0, top - 4, 95, top + 14)))
        for colour in ("dark", "red"):
            areas.append((f"value {n + 1} in {colour}", colour, (96, top - 4, 293, top + 14)))
    for what, colour, area in areas:
        a, b = box(windows, colour, *area), box(linux, colour, *area)
        if (a is None) != (b is None):
            problems.append(f"{what}: {'only the Linux' if a is None else 'only the Windows'} program shows it")
        elif a is not None:
            # The right edge of a text moves with the advances of all its letters: the slack grows
            # by a pixel every 25. (A red value runs to the window's edge in both.)
            slack = (SLACK, SLACK, SLACK + (b[2] - b[0]) // 25, SLACK)
            if any(abs(p - q) > d for p, q, d in zip(a, b, slack)):
                problems.append(f"{what}: at {a} on Windows, {b} on Linux")
            checked += 1

    # The blue line, two rows across the whole width.
    for image, name in ((windows, "Windows"), (linux, "Linux")):
        if any(image.getpixel((x, y)) != (0, 0, 255) for x in range(293) for y in (30, 31)):
            problems.append(f"the blue line is not whole on {name}")

    # The sky below the line, more than 2 pixels away from any text or its smoothed edge: the
    # same picture in both.
    text = set()
    for image in (windows, linux):
        for y in range(33, 138):
            for x in range(293):
                if any(abs(p - q) > 8 for p, q in zip(image.getpixel((x, y)), sky.getpixel((x, y)))):
                    if kind(image.getpixel((x, y))) or (x, y) in text:
                        text.add((x, y))
    near_text = {(x + dx, y + dy) for x, y in text for dx in range(-3, 4) for dy in range(-3, 4)}
    differing = compared = 0
    for y in range(33, 138):
        for x in range(293):
            if (x, y) in near_text:
                continue
            compared += 1
            expected = sky.getpixel((x, y))
            for image in (windows, linux):
                if any(abs(p - q) > 8 for p, q in zip(image.getpixel((x, y)), expected)):
                    differing += 1
                    break
    if compared < 10000 or differing > compared // 200:
        problems.append(f"the sky differs from the picture in {differing} of {compared} pixels")

    if problems:
        print("; ".join(problems))
        return 1
    print(f"{checked} texts within {SLACK} pixels of each other, the line, and the sky in "
          f"{compared - differing} of {compared} pixels")
    return 0


if __name__ == "__main__":
    sys.exit(main())
