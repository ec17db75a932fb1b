#!/usr/bin/python3
"""Draws Tallowick's embedded pictures.

Every picture the program embeds is made here, at the size its user expects,
and written to resources/generated/.  The generated files are committed, so a
build never needs this script; run it again after changing a drawing:

    /usr/bin/python3 resources/make_pictures.py

Needs Debian's python3-pil.
"""
import math
import os
from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "generated")


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def icon_image(size):
    """A round clock face with a sweeping red hand on a teal tile."""
    s = size * 4  # draw large, then scale down for smooth edges
    im = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    r = s // 6
    top, bottom = (38, 166, 154), (0, 105, 92)
    for y in range(s):
        d.line([(0, y), (s, y)], fill=lerp(top, bottom, y / s) + (255,))
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, s - 1, s - 1], r, fill=255)
    im.putalpha(mask)
    c = s / 2
    face = s * 0.36
    d.ellipse([c - face, c - face, c + face, c + face], fill=(250, 250, 245, 255),
              outline=(30, 60, 58, 255), width=max(1, s // 32))
    for i in range(12):
        a = i * math.pi / 6
        r1, r2 = face * 0.78, face * 0.92
        d.line([(c + r1 * math.sin(a), c - r1 * math.cos(a)),
                (c + r2 * math.sin(a), c - r2 * math.cos(a))],
               fill=(30, 60, 58, 255), width=max(1, s // 48))
    # remaining-time wedge
    d.pieslice([c - face * 0.7, c - face * 0.7, c + face * 0.7, c + face * 0.7],
               -90, 30, fill=(239, 83, 80, 200))
    d.line([(c, c), (c, c - face * 0.75)], fill=(30, 60, 58, 255), width=max(1, s // 24))
    d.line([(c, c), (c + face * 0.6 * math.sin(math.pi * 2 / 3),
                     c - face * 0.6 * math.cos(math.pi * 2 / 3))],
           fill=(198, 40, 40, 255), width=max(1, s // 24))
    d.ellipse([c - s * 0.03, c - s * 0.03, c + s * 0.03, c + s * 0.03], fill=(30, 60, 58, 255))
    return im.resize((size, size), Image.LANCZOS)


def make_icon():
    sizes = [128, 64, 48, 32, 16]
    images = [icon_image(n) for n in sizes]
    # Pillow writes every requested size from the largest image; hand it the
    # small ones we drew ourselves so each size stays crisp.
    images[0].save(os.path.join(OUT, "tallowick.ico"), format="ICO",
                   sizes=[(n, n) for n in sizes], append_images=images[1:],
                   bitmap_format="bmp")


def make_default_skin():
    w, h = 473, 432
    im = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(im)
    top, bottom = (72, 118, 168), (164, 204, 226)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=lerp(top, bottom, y / (h - 1)))
    glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    g = ImageDraw.Draw(glow)
    for cx, cy, rad, a in [(80, 70, 120, 60), (400, 330, 160, 50), (300, 60, 70, 40)]:
        g.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=(255, 255, 255, a))
    glow = glow.filter(ImageFilter.GaussianBlur(30))
    im = Image.alpha_composite(im.convert("RGBA"), glow).convert("RGB")
    im.save(os.path.join(OUT, "default_skin.jpg"), format="JPEG", quality=90)


def main():
    os.makedirs(OUT, exist_ok=True)
    make_icon()
    make_default_skin()


if __name__ == "__main__":
    main()
