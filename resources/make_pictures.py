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


# Caption buttons: one 729 x 20 strip.  Each picture is drawn in rows 2..19
# of its cell; close cells are 39 wide, all others 28.  Per kind, the cells
# are normal, hot and pressed, left to right.
CAPTION_CELLS = [
    ("close", [0, 40, 80], 39),
    ("maximise", [120, 149, 178], 28),
    ("restore", [207, 236, 265], 28),
    ("minimise", [294, 323, 352], 28),
    ("menu", [381, 410, 439], 28),
    ("skin", [468, 497, 526], 28),
    ("bubble", [555, 584, 613], 28),
    ("settings", [642, 671, 700], 28),
]


def caption_glyph(d, kind, x, w, colour):
    cx, cy = x + w / 2.0, 10.5
    lw = 1
    if kind == "close":
        d.line([(cx - 4, cy - 4), (cx + 4, cy + 4)], fill=colour, width=2)
        d.line([(cx - 4, cy + 4), (cx + 4, cy - 4)], fill=colour, width=2)
    elif kind == "maximise":
        d.rectangle([cx - 5, cy - 4, cx + 5, cy + 4], outline=colour, width=lw)
        d.line([(cx - 5, cy - 3), (cx + 5, cy - 3)], fill=colour, width=1)
    elif kind == "restore":
        d.rectangle([cx - 3, cy - 6, cx + 5, cy + 1], outline=colour, width=lw)
        d.rectangle([cx - 6, cy - 2, cx + 2, cy + 5], outline=colour, width=lw)
    elif kind == "minimise":
        d.line([(cx - 5, cy + 3), (cx + 5, cy + 3)], fill=colour, width=2)
    elif kind == "menu":
        for dy in (-4, 0, 4):
            d.line([(cx - 5, cy + dy), (cx + 5, cy + dy)], fill=colour, width=1)
    elif kind == "skin":  # a T-shirt
        d.polygon([(cx - 6, cy - 4), (cx - 2, cy - 6), (cx + 2, cy - 6), (cx + 6, cy - 4),
                   (cx + 4, cy - 1), (cx + 3, cy - 2), (cx + 3, cy + 6), (cx - 3, cy + 6),
                   (cx - 3, cy - 2), (cx - 4, cy - 1)], outline=colour)
    elif kind == "bubble":
        d.rounded_rectangle([cx - 6, cy - 5, cx + 6, cy + 3], 3, outline=colour)
        d.polygon([(cx - 3, cy + 3), (cx - 4, cy + 7), (cx + 1, cy + 3)], fill=colour)
    elif kind == "settings":  # a gear
        d.ellipse([cx - 4, cy - 4, cx + 4, cy + 4], outline=colour, width=2)
        for i in range(8):
            a = i * math.pi / 4
            d.line([(cx + 4 * math.cos(a), cy + 4 * math.sin(a)),
                    (cx + 6.5 * math.cos(a), cy + 6.5 * math.sin(a))], fill=colour, width=2)


def make_caption_buttons():
    im = Image.new("RGBA", (729, 20), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for kind, xs, w in CAPTION_CELLS:
        for state, x in enumerate(xs):
            if state == 1:
                bg = (232, 17, 35, 220) if kind == "close" else (255, 255, 255, 70)
            elif state == 2:
                bg = (160, 12, 24, 235) if kind == "close" else (0, 0, 0, 70)
            else:
                bg = None
            if bg:
                d.rectangle([x, 2, x + w - 1, 19], fill=bg)
            caption_glyph(d, kind, x, w, (255, 255, 255, 255))
    # Stored without the 8-byte PNG signature: the toolkit adds it back.
    path = os.path.join(OUT, "caption_buttons.png")
    im.save(path, format="PNG")
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    with open(os.path.join(OUT, "caption_buttons.bin"), "wb") as f:
        f.write(data[8:])
    os.remove(path)


def make_message_box_frame():
    """2 x 160 white strip with the alpha ramp of the message box frame."""
    im = Image.new("RGBA", (2, 160))
    for y in range(160):
        if y <= 96:
            a, c = int(round(58 + (234 - 58) * y / 96.0)), (255, 255, 255)
        elif y <= 128:
            a, c = int(round(234 + 6 * (y - 97) / 31.0)), (246, 249, 255)
        elif y == 129:
            a, c = 250, (255, 255, 255)
        elif y == 130:
            a, c = 165, (255, 255, 255)
        else:
            a, c = 204, (255, 255, 255)
        for x in range(2):
            im.putpixel((x, y), c + (a,))
    im.save(os.path.join(OUT, "msgbox_frame.png"), format="PNG")


def make_message_box_icons():
    """200 x 40: five round icons 36 px across, one per 40-px cell."""
    colours = [(211, 47, 47), (244, 81, 30), (79, 172, 234), (79, 172, 234), (67, 160, 71)]
    marks = ["x", "!", "?", "i", "ok"]
    s = 4
    big = Image.new("RGBA", (200 * s, 40 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    for i, (col, mark) in enumerate(zip(colours, marks)):
        x0, y0 = (i * 40 + 2) * s, 2 * s
        d.ellipse([x0, y0, x0 + 36 * s - 1, y0 + 36 * s - 1], fill=col + (255,))
        cx, cy = x0 + 18 * s, y0 + 18 * s
        w = (255, 255, 255, 255)
        if mark == "x":
            d.line([(cx - 8 * s, cy - 8 * s), (cx + 8 * s, cy + 8 * s)], fill=w, width=4 * s)
            d.line([(cx - 8 * s, cy + 8 * s), (cx + 8 * s, cy - 8 * s)], fill=w, width=4 * s)
        elif mark == "!":
            d.rectangle([cx - 2 * s, cy - 11 * s, cx + 2 * s, cy + 3 * s], fill=w)
            d.ellipse([cx - 2.5 * s, cy + 6 * s, cx + 2.5 * s, cy + 11 * s], fill=w)
        elif mark == "?":
            d.arc([cx - 7 * s, cy - 12 * s, cx + 7 * s, cy + 2 * s], 180, 90, fill=w, width=4 * s)
            d.rectangle([cx - 2 * s, cy + 1 * s, cx + 2 * s, cy + 5 * s], fill=w)
            d.ellipse([cx - 2.5 * s, cy + 7 * s, cx + 2.5 * s, cy + 12 * s], fill=w)
        elif mark == "i":
            d.ellipse([cx - 2.5 * s, cy - 12 * s, cx + 2.5 * s, cy - 7 * s], fill=w)
            d.rectangle([cx - 2 * s, cy - 4 * s, cx + 2 * s, cy + 11 * s], fill=w)
        else:
            d.line([(cx - 9 * s, cy), (cx - 3 * s, cy + 7 * s), (cx + 9 * s, cy - 7 * s)],
                   fill=w, width=4 * s)
    big.resize((200, 40), Image.LANCZOS).save(os.path.join(OUT, "msgbox_icons.png"), format="PNG")


def main():
    os.makedirs(OUT, exist_ok=True)
    make_icon()
    make_default_skin()
    make_caption_buttons()
    make_message_box_frame()
    make_message_box_icons()


if __name__ == "__main__":
    main()
