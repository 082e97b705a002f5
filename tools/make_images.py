#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Virabel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the window's pictures and the program's icon, by default into window/resources:

  sky.jpg      320 x 138, 24-bit JPEG: the background behind the controls, a pale blue sky with a
               soft white band of cloud rising from the lower left to the upper right;
  virabel.png  32 x 32, 256 colours, transparent surround: the window's icon, two cartoon babies
               side by side (red hair, green and pink on the left; dark blue hair and one arm
               raised on the right);
  virabel.ico  the same icon for Windows, as an 8-bit icon with its transparency mask;
  virabel-16.png, virabel-24.png
               the icon drawn for 16 and 24 pixels: 16 pixel by pixel, 24 with thicker limbs
               and its faces set pixel by pixel;
  virabel-48.png, virabel-64.png, virabel-128.png, virabel-256.png
               the icon for menus, docks and software centres, with smooth edges;
  virabel.svg  the icon as a scalable drawing, of the same shapes as the raster sizes.

Needs only python3-pil. Every run makes the same images: the randomness is seeded.
Usage: tools/make_images.py [output folder]
"""

import math
import random
import struct
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

# --- the sky ----------------------------------------------------------------------------------

SKY_SIZE = (320, 138)


class ValueNoise:
    """Smooth random values on a plane, between 0 and 1, repeating every `period` units."""

    def __init__(self, seed, period=64):
        rng = random.Random(seed)
        self.period = period
        self.grid = [[rng.random() for _ in range(period)] for _ in range(period)]

    def __call__(self, x, y):
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p, g = self.period, self.grid

        def at(i, j):
            return g[j % p][i % p]

        top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx
        bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx
        return top + (bottom - top) * sy


def fractal(noise, x, y, octaves=4):
    total, amplitude, weight = 0.0, 1.0, 0.0
    for _ in range(octaves):
        total += amplitude * noise(x, y)
        weight += amplitude
        x, y, amplitude = x * 2.03, y * 2.03, amplitude * 0.5
    return total / weight


def smoothstep(edge0, edge1, v):
    t = min(max((v - edge0) / (edge1 - edge0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


def make_sky():
    width, height = SKY_SIZE
    puffs = ValueNoise(7)
    wobble = ValueNoise(11)
    haze = ValueNoise(23)

    zenith = (150, 196, 240)  # the top of the picture
    horizon = (206, 228, 249)  # the bottom
    cloud_light = (255, 255, 255)
    cloud_shade = (222, 232, 246)  # the lower side of the band, a little in shadow

    # The band's middle runs from below the lower left corner to above the upper right one.
    x0, y0, x1, y1 = -20.0, 150.0, 345.0, -5.0
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length

    image = Image.new("RGB", SKY_SIZE)
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            sky = mix(zenith, horizon, (y / (height - 1)) ** 0.9)
            sky = mix(sky, horizon, 0.25 * x / (width - 1))

            along = (x - x0) * ux + (y - y0) * uy
            across = (x - x0) * uy - (y - y0) * ux  # > 0 below the band's middle
            across += 9.0 * (wobble(along / 70.0, 3.5) - 0.5)
            half_width = 20.0 + 12.0 * wobble(along / 55.0, 9.5)
            core = math.exp(-((across / half_width) ** 2))

            fluff = fractal(puffs, x / 34.0, y / 22.0)
            density = smoothstep(0.22, 0.9, core * (0.45 + 1.1 * fluff))
            # A faint veil of haze around the band keeps its edges soft.
            veil = 0.18 * math.exp(-((across / (2.6 * half_width)) ** 2)) * haze(x / 25.0, y / 18.0)

            shade = smoothstep(-0.2 * half_width, 1.1 * half_width, across) * (1.0 - fluff) * 0.9
            cloud = mix(cloud_light, cloud_shade, shade)
            colour = mix(sky, (255, 255, 255), veil)
            colour = mix(colour, cloud, density)
            pixels[x, y] = tuple(int(round(c)) for c in colour)

    return image.filter(ImageFilter.GaussianBlur(0.7))


# --- the icon ---------------------------------------------------------------------------------
#
# One drawing, in the units of a 32 x 32 grid, makes every size: the scalable icon draws it as
# vectors; the raster sizes draw it large and reduce it. The sizes of a few pixels are drawn for
# their size: at 32 and 24 the edges are made hard and the faces are set pixel by pixel, at 24
# with thicker arms and legs, and 16 is its own pixel drawing.

GRID = 32
SCALE = 8  # the 32 x 32 icon is drawn at eight times the size, then reduced

OUTLINE = (58, 34, 30)
SKIN = (255, 213, 170)
CHEEK = (246, 150, 150)
MOUTH = (200, 60, 60)
RED_HAIR = (226, 52, 24)
BLUE_HAIR = (24, 38, 128)
GREEN = (52, 168, 72)
PINK = (246, 120, 170)
YELLOW = (252, 204, 56)

# Where each face is on the grid: the left eye's column and the eyes' upper row.
FACES = ((6, 10), (19, 10))


class RasterPen:
    """Draws in grid units on a canvas of `unit` pixels a unit; `weight` thickens the outlines,
    `limbs` the arms and legs."""

    def __init__(self, image, unit, weight=1.0, limbs=1.0):
        self.draw = ImageDraw.Draw(image)
        self.unit = unit
        self.weight = weight
        self.limbs = limbs

    def box(self, x0, y0, x1, y1):
        u = self.unit
        return [x0 * u, y0 * u, x1 * u, y1 * u]

    def stroke(self, width):
        return round(width * self.weight * self.unit)

    def ellipse(self, cx, cy, rx, ry, fill, outline=OUTLINE, width=1.1):
        self.draw.ellipse(self.box(cx - rx, cy - ry, cx + rx, cy + ry), fill=fill,
                          outline=outline, width=self.stroke(width) if outline else 0)

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=OUTLINE, width=1.1):
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * self.unit,
                                    fill=fill, outline=outline,
                                    width=self.stroke(width) if outline else 0)

    def polygon(self, points, fill):
        self.draw.polygon([(x * self.unit, y * self.unit) for x, y in points], fill=fill)

    def line(self, points, width, colour):
        """A line of round ends and joins."""
        u = self.unit
        w = width * u
        self.draw.line([(x * u, y * u) for x, y in points], fill=colour, width=round(w),
                       joint="curve")
        for x, y in (points[0], points[-1]):
            r = w / 2
            self.draw.ellipse([x * u - r, y * u - r, x * u + r, y * u + r], fill=colour)

    def limb(self, x0, y0, x1, y1, thickness, fill, width=1.1):
        """A sleeve or leg: a thick line with round ends and an outline."""
        thickness *= self.limbs
        self.line([(x0, y0), (x1, y1)], thickness + 2 * width * self.weight, OUTLINE)
        self.line([(x0, y0), (x1, y1)], thickness, fill)


class SvgPen:
    """Writes the same drawing as SVG elements in grid units. SVG strokes are centred on the
    path where the raster drawing keeps its outlines inside the shape, hence the half widths."""

    def __init__(self):
        self.elements = []

    @staticmethod
    def rgb(colour):
        return "#%02x%02x%02x" % colour

    @staticmethod
    def n(value):
        return f"{value:.3f}".rstrip("0").rstrip(".")

    def paint(self, fill, outline, width):
        text = f'fill="{self.rgb(fill)}"'
        if outline:
            text += f' stroke="{self.rgb(outline)}" stroke-width="{self.n(width)}"'
        return text

    def ellipse(self, cx, cy, rx, ry, fill, outline=OUTLINE, width=1.1):
        inset = width / 2 if outline else 0
        n = self.n
        self.elements.append(f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx - inset)}" '
                             f'ry="{n(ry - inset)}" {self.paint(fill, outline, width)}/>')

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=OUTLINE, width=1.1):
        inset = width / 2 if outline else 0
        n = self.n
        self.elements.append(
            f'<rect x="{n(x0 + inset)}" y="{n(y0 + inset)}" width="{n(x1 - x0 - 2 * inset)}" '
            f'height="{n(y1 - y0 - 2 * inset)}" rx="{n(radius - inset)}" '
            f'{self.paint(fill, outline, width)}/>')

    def polygon(self, points, fill):
        path = " ".join(f"{self.n(x)},{self.n(y)}" for x, y in points)
        self.elements.append(f'<polygon points="{path}" fill="{self.rgb(fill)}"/>')

    def line(self, points, width, colour):
        path = " ".join(f"{self.n(x)},{self.n(y)}" for x, y in points)
        self.elements.append(f'<polyline points="{path}" fill="none" stroke="{self.rgb(colour)}" '
                             f'stroke-width="{self.n(width)}" stroke-linecap="round" '
                             f'stroke-linejoin="round"/>')

    def limb(self, x0, y0, x1, y1, thickness, fill, width=1.1):
        self.line([(x0, y0), (x1, y1)], thickness + 2 * width, OUTLINE)
        self.line([(x0, y0), (x1, y1)], thickness, fill)

    def text(self):
        body = "\n  ".join(self.elements)
        # The picture's own header; reuse reads the lines below as this file's, so it skips them.
        # REUSE-IgnoreStart
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<!-- SPDX-FileCopyrightText: 2026 The Virabel developers -->\n'
                '<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n'
                '<!-- Made by tools/make_images.py: change that, not this file. -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
                f'viewBox="0 0 {GRID} {GRID}">\n  {body}\n</svg>\n')
        # REUSE-IgnoreEnd


def cheeks(pen, cx, cy):
    for side in (-1, 1):
        pen.ellipse(cx + side * 3.5, cy + 2.1, 1.0, 0.65, CHEEK, outline=None)


def vector_faces(pen):
    """Eyes and a smile as shapes, for the scalable icon and the large sizes."""
    for left, top in FACES:
        for x in (left, left + 5):
            pen.ellipse(x + 0.5, top + 1.0, 0.55, 1.0, OUTLINE, outline=None)
        pen.line([(left + 1.5, top + 2.5), (left + 2.5, top + 3.4), (left + 3.5, top + 3.4),
                  (left + 4.5, top + 2.5)], 0.95, MOUTH)


def babies(pen):
    """The two babies in grid units, back to front."""
    # Left baby: red hair, a green shirt and pink trousers.
    pen.limb(6.2, 26.0, 6.2, 29.6, 2.6, PINK)  # legs
    pen.limb(11.8, 26.0, 11.8, 29.6, 2.6, PINK)
    pen.rounded(3.6, 16.0, 14.4, 27.5, 3.2, PINK)  # trousers
    pen.rounded(3.4, 15.2, 14.6, 23.0, 3.0, GREEN)  # shirt
    pen.limb(3.6, 18.0, 2.4, 23.4, 2.2, GREEN)  # arms down
    pen.limb(14.4, 18.0, 15.4, 23.0, 2.2, GREEN)
    pen.ellipse(2.3, 24.3, 1.2, 1.2, SKIN, width=0.9)
    pen.ellipse(15.5, 23.9, 1.2, 1.2, SKIN, width=0.9)
    pen.ellipse(9.0, 10.6, 6.4, 6.0, SKIN)  # head
    pen.polygon([(4.0, 8.6), (5.0, 5.6), (7.4, 4.2), (10.8, 4.1), (13.2, 5.2), (14.3, 8.0),
                 (12.0, 6.9), (9.6, 7.8), (7.2, 6.6), (5.6, 8.6)], RED_HAIR)
    pen.ellipse(8.6, 3.9, 1.7, 1.5, RED_HAIR, outline=None)  # a curl on top
    cheeks(pen, 9.0, 11.0)

    # Right baby: dark blue hair, a yellow suit and the right arm raised in greeting.
    pen.limb(19.2, 26.0, 19.2, 29.6, 2.6, YELLOW)  # legs
    pen.limb(24.8, 26.0, 24.8, 29.6, 2.6, YELLOW)
    pen.limb(26.4, 18.4, 28.4, 10.6, 2.2, YELLOW)  # the raised arm, behind the head
    pen.ellipse(28.8, 8.2, 1.75, 1.75, SKIN, width=0.85)  # its hand
    pen.rounded(16.4, 15.4, 27.6, 27.5, 3.2, YELLOW)  # suit
    pen.limb(16.6, 18.2, 15.8, 23.2, 2.2, YELLOW)  # the other arm, down
    pen.ellipse(15.8, 24.2, 1.2, 1.2, SKIN, width=0.9)
    pen.ellipse(22.0, 10.9, 6.2, 5.9, SKIN)  # head
    pen.polygon([(16.6, 9.0), (17.0, 6.2), (19.4, 4.5), (22.6, 4.2), (25.4, 5.2), (27.2, 8.4),
                 (24.6, 7.4), (22.4, 8.2), (20.4, 7.0), (18.4, 8.8)], BLUE_HAIR)
    cheeks(pen, 22.0, 11.3)


def pixel_faces(image, size):
    """Eyes and a smile set pixel by pixel, so that they stay sharp at a small size."""
    pixels = image.load()
    for left, top in FACES:
        left, top = round(left * size / GRID), round(top * size / GRID)
        gap = round(5 * size / GRID)
        for x in (left, left + gap):
            pixels[x, top] = pixels[x, top + 1] = OUTLINE + (255,)
        smile = [(left + 1, top + 2), (left + gap - 1, top + 2)]
        smile += [(x, top + 3) for x in range(left + 2, left + gap - 1)]
        for x, y in smile:
            pixels[x, y] = MOUTH + (255,)


def hard_edges(image):
    """A pixel is either part of the picture or transparent."""
    alpha = image.getchannel("A").point(lambda a: 255 if a >= 110 else 0)
    image.putalpha(alpha)
    return image


def small_icon(size, weight=1.0, limbs=1.0):
    """The drawing for a size of a few pixels: hard edges, the faces set pixel by pixel."""
    unit = SCALE * size / GRID
    image = Image.new("RGBA", (round(GRID * unit),) * 2, (0, 0, 0, 0))
    babies(RasterPen(image, unit, weight, limbs))
    small = image.resize((size, size), Image.BOX)
    pixel_faces(small, size)
    return hard_edges(small)


def large_icon(size):
    """The drawing for a size of many pixels: smooth edges, the faces as shapes."""
    unit = 4 * size / GRID
    image = Image.new("RGBA", (4 * size, 4 * size), (0, 0, 0, 0))
    pen = RasterPen(image, unit)
    babies(pen)
    vector_faces(pen)
    return image.resize((size, size), Image.LANCZOS)


# The 16-pixel icon, pixel by pixel: the same two babies with what a pixel can hold.
ICON_16 = """\
..rrr.....bbb...
.rrrrr...bbbbb.s
orrrrro.obbbbbos
orsssro.obsssboy
oseseso.osesesoy
ocsssco.ocssscoy
ossmsso.ossmssoy
.ooooo...ooooo.y
ogggggo.oyyyyyy.
sgggggs.syyyyyo.
sgggggs.syyyyyo.
opppppo.oyyyyyo.
opppppo.oyyyyyo.
.pp.pp...yy.yy..
.pp.pp...yy.yy..
.oo.oo...oo.oo..
"""
ICON_16_COLOURS = {"o": OUTLINE, "e": OUTLINE, "s": SKIN, "c": CHEEK, "m": MOUTH, "r": RED_HAIR,
                   "b": BLUE_HAIR, "g": GREEN, "p": PINK, "y": YELLOW}


def icon_16():
    rows = ICON_16.splitlines()
    assert len(rows) == 16 and all(len(row) == 16 for row in rows), "the 16-pixel icon is 16 x 16"
    image = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, key in enumerate(row):
            if key != ".":
                image.putpixel((x, y), ICON_16_COLOURS[key] + (255,))
    return image


def palette_icon(image):
    """The icon as a palette image of 256 colours whose index 0 is the transparent surround."""
    rgb = image.convert("RGB")
    opaque = [a > 0 for a in image.getchannel("A").tobytes()]
    quantized = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                             dither=Image.Dither.NONE)
    palette = quantized.getpalette()[: 3 * 255]
    indexes = [i + 1 if keep else 0 for i, keep in zip(quantized.tobytes(), opaque)]

    icon = Image.new("P", rgb.size)
    full = [0, 0, 0] + palette
    icon.putpalette(full + [0] * (3 * 256 - len(full)))
    icon.frombytes(bytes(indexes))
    return icon


def ico_bytes(icon):
    """An 8-bit (256-colour) Windows icon: palette, pixels and the 1-bit transparency mask."""
    width, height = icon.size
    palette = icon.getpalette()
    palette += [0] * (3 * 256 - len(palette))
    data = list(icon.tobytes())
    rows = [data[y * width:(y + 1) * width] for y in range(height)]

    colours = b"".join(bytes((palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0))
                       for i in range(256))
    pixels = b"".join(bytes(row) for row in reversed(rows))  # bottom row first
    mask_stride = ((width + 31) // 32) * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, index in enumerate(row):
            if index == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)

    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 8, 0,
                         len(pixels) + len(mask), 0, 0, 256, 0)
    image = header + colours + pixels + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = (Path(sys.argv[1]) if len(sys.argv) > 1
           else Path(__file__).resolve().parent.parent / "window" / "resources")
    make_sky().save(out / "sky.jpg", quality=94, subsampling=0, optimize=True)

    window_icon = palette_icon(small_icon(32, 1.0))
    window_icon.save(out / "virabel.png", transparency=0, optimize=False)
    (out / "virabel.ico").write_bytes(ico_bytes(window_icon))
    icon_16().save(out / "virabel-16.png", optimize=False)
    small_icon(24, limbs=1.4).save(out / "virabel-24.png", optimize=False)
    for size in (48, 64, 128, 256):
        large_icon(size).save(out / f"virabel-{size}.png", optimize=False)

    svg = SvgPen()
    babies(svg)
    vector_faces(svg)
    (out / "virabel.svg").write_text(svg.text(), encoding="utf-8")


if __name__ == "__main__":
    main()
