#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The pictures and the icon come from one source, tools/make_images.py: run again, it makes
the committed files, byte for byte with the Pillow they were made with, and with another Pillow
the same pictures but for the smoothing of a few edge pixels. Each icon size is as large as its name says, with a
transparent surround, and shows what the icon is at that size: on the left red hair, a green
shirt and pink trousers, on the right dark blue hair and an arm raised above the shoulders. The
scalable icon, drawn by librsvg, is the 256-pixel icon but for the smoothing of its edges.

Needs python3-pil and librsvg2-bin (rsvg-convert).
Usage: icons_test.py SOURCE_DIR
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

try:
    from PIL import Image, ImageChops
except ImportError:
    sys.exit("FAIL: python3 cannot import PIL (package python3-pil)")


def pixels(image):
    """The RGBA pixels of an image, as tuples."""
    data = image.convert("RGBA").tobytes()
    return [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]


def share_far_apart(one, other, by):
    """The share of the pixels of two pictures of one size that differ by more than `by`."""
    difference = pixels(ImageChops.difference(one.convert("RGBA"), other.convert("RGBA")))
    return sum(1 for pixel in difference if max(pixel) > by) / len(difference)

source = Path(sys.argv[1])
resources = source / "window" / "resources"
failures = []


def ok(text):
    print(f"ok: {text}")


def fail(text):
    print(f"FAIL: {text}", file=sys.stderr)
    failures.append(text)


if not shutil.which("rsvg-convert"):
    sys.exit("FAIL: rsvg-convert is missing (package librsvg2-bin)")

with tempfile.TemporaryDirectory(prefix="virabel-icons.") as folder:
    made = Path(folder)
    subprocess.run([sys.executable, str(source / "tools" / "make_images.py"), str(made)], check=True)
    names = sorted(path.name for path in made.iterdir())
    same, close, differ = [], [], []
    for name in names:
        committed = resources / name
        if committed.is_file() and committed.read_bytes() == (made / name).read_bytes():
            same.append(name)
        elif (committed.is_file() and name.endswith((".png", ".jpg", ".ico"))
              and Image.open(committed).size == Image.open(made / name).size
              and share_far_apart(Image.open(committed), Image.open(made / name), 64) < 0.01):
            close.append(name)
        else:
            differ.append(name)
    if len(names) < 10 or differ:
        fail(f"tools/make_images.py makes other pictures than the committed ones: {differ or names}")
    else:
        ok(f"tools/make_images.py makes the committed {', '.join(same)} byte for byte"
           + (f", and {', '.join(close)} with under 1% of the pixels apart (this Pillow smooths "
              "edges otherwise)" if close else ""))

    svg_render = made / "svg-256.png"
    subprocess.run(["rsvg-convert", "-w", "256", "-h", "256", str(resources / "virabel.svg"),
                    "-o", str(svg_render)], check=True)
    icons = {f"virabel-{size}.png": size for size in (16, 24, 48, 64, 128, 256)}
    icons["virabel.png"] = 32
    pictures = {name: Image.open(resources / name) for name in icons}
    pictures["virabel.svg at 256"] = Image.open(svg_render)
    icons["virabel.svg at 256"] = 256

    # The window's icon: 32 x 32 in 256 colours with a transparent surround.
    window_icon = pictures["virabel.png"]
    if window_icon.mode != "P" or "transparency" not in window_icon.info:
        fail(f"virabel.png is not a palette image with a transparent colour: {window_icon.mode}")

    # What the icon shows, colour by colour: where, and the colour it is drawn in.
    RED_HAIR, BLUE_HAIR = (226, 52, 24), (24, 38, 128)
    GREEN, PINK, YELLOW = (52, 168, 72), (246, 120, 170), (252, 204, 56)
    wanted = (
        ("red hair on the left", RED_HAIR, (0.0, 0.0, 0.5, 0.4)),
        ("a green shirt on the left", GREEN, (0.0, 0.4, 0.5, 0.8)),
        ("pink trousers on the left", PINK, (0.0, 0.6, 0.5, 1.0)),
        ("dark blue hair on the right", BLUE_HAIR, (0.5, 0.0, 1.0, 0.4)),
        ("an arm raised on the right", YELLOW, (0.82, 0.15, 1.0, 0.45)),
    )
    for name, size in icons.items():
        picture = pictures[name].convert("RGBA")
        if picture.size != (size, size):
            fail(f"{name} is {picture.size[0]} x {picture.size[1]}, not {size} x {size}")
            continue
        corners = [picture.getpixel((x, y))[3] for x in (0, size - 1) for y in (0, size - 1)]
        missing = []
        for what, colour, (left, top, right, bottom) in wanted:
            area = picture.crop((round(left * size), round(top * size),
                                 round(right * size), round(bottom * size)))
            near = sum(1 for r, g, b, a in pixels(area)
                       if a > 200 and max(abs(r - colour[0]), abs(g - colour[1]),
                                          abs(b - colour[2])) < 40)
            if near < max(1, size * size // 1500):
                missing.append(what)
        if max(corners) != 0 or missing:
            fail(f"{name}: corners' opacity {corners}; does not show {', '.join(missing)}")
        else:
            ok(f"{name}: {size} x {size}, transparent around, shows {', '.join(w[0] for w in wanted)}")

    # The scalable icon is the same drawing as the 256-pixel one: few pixels differ by much.
    share = share_far_apart(pictures["virabel.svg at 256"], pictures["virabel-256.png"], 96)
    if share < 0.015:
        ok(f"virabel.svg drawn at 256 pixels is virabel-256.png but for {share:.1%} of its pixels")
    else:
        fail(f"virabel.svg drawn at 256 pixels differs from virabel-256.png in {share:.1%} of its pixels")

if failures:
    sys.exit(f"FAIL: {len(failures)} check(s) failed")
print("all checks passed")
