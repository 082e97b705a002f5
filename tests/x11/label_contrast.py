#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Measures, on a screenshot of the expanded window, how each label stands out from what lies
behind it: the sky picture from the client's top-left corner, white beyond it. For each label's
place it finds the pixel that differs most from the background at that place, and prints the
contrast ratio of the two (WCAG 2's, from 1 to 21) and that pixel's colour, one label a line:
NAME<TAB>RATIO<TAB>R,G,B. Exits with 1 when the screenshot is not of the expanded window.

Usage: label_contrast.py SCREENSHOT SKY_JPEG
"""

import sys

from PIL import Image

# The labels' places in the client, in pixels at 96 dots per inch: the caption of the name field
# at the top, then each row below the blue line, its caption and its value; a value reaches to
# the window's edge (its box is the height of a row, which its text fills).
ROWS = [("Sesso", 40), ("Provenienza", 56), ("Diffusione", 72), ("Derivazione", 88),
        ("Famoso per", 104), ("Onomastico", 120)]
CLIENT = (293, 139)
VALUE_LEFT = 96


def places():
    yield "caption Nome", (8, 8, 57, 25)
    for caption, top in ROWS:
        yield f"caption {caption}", (8, top, 89, top + 16)
        yield f"value {caption}", (VALUE_LEFT, top, CLIENT[0], top + 16)


def luminance(rgb):
    """WCAG 2's relative luminance of an sRGB colour."""
    def linear(c):
        c = c / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    shot = Image.open(sys.argv[1]).convert("RGB")
    sky = Image.open(sys.argv[2]).convert("RGB")
    if shot.size != CLIENT:
        print(f"the screenshot is {shot.size[0]}x{shot.size[1]}, not the expanded window "
              f"{CLIENT[0]}x{CLIENT[1]}", file=sys.stderr)
        return 1

    def behind(x, y):
        return sky.getpixel((x, y)) if x < sky.width and y < sky.height else (255, 255, 255)

    for name, (left, top, right, bottom) in places():
        best, colour = 1.0, behind(left, top)
        for y in range(top, bottom):
            for x in range(left, right):
                pixel = shot.getpixel((x, y))
                r = ratio(pixel, behind(x, y))
                if r > best:
                    best, colour = r, pixel
        print(f"{name}\t{best:.2f}\t{colour[0]},{colour[1]},{colour[2]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
