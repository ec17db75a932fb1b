#!/usr/bin/python3
"""Draws Tallowick's embedded pictures.

Every picture the program embeds is made here, at the size its user expects,
and written to resources/generated/.  The generated files are committed, so a
build never needs this script; run it again after changing a drawing:

    /usr/bin/python3 resources/make_pictures.py

Needs Debian's python3-pil.
"""
import io
import math
import os
from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "generated")


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def save_without_signature(im, name):
    """Saves a PNG without its 8-byte signature: the toolkit adds it back."""
    buffer = io.BytesIO()
    im.save(buffer, format="PNG")
    data = buffer.getvalue()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data[8:])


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
    save_without_signature(im, "caption_buttons.bin")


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


# The controls' pictures share a few colours: slate grey for quiet lines and
# marks, a calm blue for the hot and checked states (the highlight of the
# menus and lists), white translucent grounds over the skin.
SLATE = (110, 122, 135)
ACCENT = (48, 134, 198)
ACCENT_DARK = (36, 110, 168)
ACCENT_LIGHT = (74, 158, 220)
SS = 4  # supersampling factor for shapes drawn through coverage masks


def coverage(w, h, draw):
    """Per-pixel coverage (0..1) of a shape.  draw(d, s) paints it in white on
    a black mask s times larger; the mask is averaged back down to w x h."""
    mask = Image.new("L", (w * SS, h * SS), 0)
    draw(ImageDraw.Draw(mask), SS)
    small = mask.resize((w, h), Image.BOX)
    return [[small.getpixel((x, y)) / 255.0 for x in range(w)] for y in range(h)]


def solid(w, h, colour, draw):
    """An RGBA picture of one colour whose alpha is the shape's coverage, so
    that every visible pixel keeps exactly that colour."""
    cov = coverage(w, h, draw)
    im = Image.new("RGBA", (w, h), colour + (0,))
    for y in range(h):
        for x in range(w):
            a = int(round(cov[y][x] * 255))
            if a:
                im.putpixel((x, y), colour + (a,))
    return im


def rounded_box(w, h, rect, radius, border, fill):
    """A rounded box with a one-pixel border, as an RGBA picture of w x h.
    rect = (left, top, right, bottom) in pixels, right and bottom exclusive;
    border is an RGBA colour, fill(y) the RGBA colour of the inside at row y.
    The border ring and the inside are mixed by their coverage, so the
    translucent inside stays translucent next to an opaque border."""
    l, t, r, b = rect

    def outer(d, s):
        d.rounded_rectangle([l * s, t * s, r * s - 1, b * s - 1], radius * s, fill=255)

    def inner(d, s):
        d.rounded_rectangle([(l + 1) * s, (t + 1) * s, (r - 1) * s - 1, (b - 1) * s - 1],
                            (radius - 1) * s, fill=255)

    co, ci = coverage(w, h, outer), coverage(w, h, inner)
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for y in range(h):
        f = fill(y)
        for x in range(w):
            wf = ci[y][x] * f[3]
            wb = max(0.0, co[y][x] - ci[y][x]) * border[3]
            a = wf + wb
            if a <= 0:
                continue
            rgb = tuple(int(round((f[i] * wf + border[i] * wb) / a)) for i in range(3))
            im.putpixel((x, y), rgb + (int(round(a)),))
    return im


# Check box: one 68 x 17 strip of four 17 x 17 frames, left to right
# unchecked, unchecked hot, checked, checked hot.  The box fills pixels 2..14
# of its frame: the main window's 22-pixel check boxes clip the frame to its
# middle 14 rows, and the box stays whole there.
def check_box_frame(checked, hot):
    if checked:
        border = ACCENT_DARK + (255,) if not hot else ACCENT + (255,)
        inside = (ACCENT_LIGHT if hot else ACCENT) + (255,)
    else:
        border = (ACCENT if hot else SLATE) + (255,)
        inside = (235, 244, 252, 240) if hot else (255, 255, 255, 225)
    im = rounded_box(17, 17, (2, 2, 15, 15), 3, border, lambda y: inside)
    if checked:
        mark = solid(17, 17, (255, 255, 255), lambda d, s: d.line(
            [(4.6 * s, 8.6 * s), (7.1 * s, 11.1 * s), (12.4 * s, 5.6 * s)],
            fill=255, width=int(1.7 * s), joint="curve"))
        im = Image.alpha_composite(im, mark)
    return im


def make_check_box():
    im = Image.new("RGBA", (68, 17), (0, 0, 0, 0))
    for i, (checked, hot) in enumerate([(False, False), (False, True), (True, False), (True, True)]):
        im.paste(check_box_frame(checked, hot), (i * 17, 0))
    save_without_signature(im, "check_box.bin")


# Combo box body: 40 x 26, two 20 x 26 frames (normal, hot), drawn as a
# nine-grid with margins left 5, top 5, right 10, bottom 16.  The stretched
# middle column (x 5..9) and middle row (y 5..9) are uniform, so stretching
# smears nothing; the shading lives in the bottom 16 rows, which keep their
# height, and the last row is a faint shadow under the box.
def combo_body_frame(hot):
    border = (ACCENT if hot else (150, 160, 172)) + (255,)
    top = (255, 255, 255, 245) if hot else (255, 255, 255, 235)
    bottom = (212, 230, 247, 245) if hot else (224, 230, 237, 235)

    def fill(y):
        return top if y < 10 else lerp(top, bottom, (y - 10) / 14.0)

    im = rounded_box(20, 26, (0, 0, 20, 25), 3, border, fill)
    shadow = solid(20, 26, (0, 0, 0), lambda d, s: d.rectangle(
        [2 * s, 25 * s, 18 * s - 1, 26 * s - 1], fill=40))
    return Image.alpha_composite(im, shadow)


def make_combo_body():
    im = Image.new("RGBA", (40, 26), (0, 0, 0, 0))
    im.paste(combo_body_frame(False), (0, 0))
    im.paste(combo_body_frame(True), (20, 0))
    im.save(os.path.join(OUT, "combo_body.png"), format="PNG")


# Combo box arrow: 30 x 12, two 15 x 12 frames: closed (a slate triangle
# pointing down), open (a blue triangle pointing up).
def make_combo_arrow():
    closed = solid(15, 12, SLATE, lambda d, s: d.polygon(
        [(3 * s, 4 * s), (12 * s, 4 * s), (7.5 * s, 9 * s)], fill=255))
    opened = solid(15, 12, ACCENT, lambda d, s: d.polygon(
        [(3 * s, 8 * s), (12 * s, 8 * s), (7.5 * s, 3 * s)], fill=255))
    im = Image.new("RGBA", (30, 12), (0, 0, 0, 0))
    im.paste(closed, (0, 0))
    im.paste(opened, (15, 0))
    im.save(os.path.join(OUT, "combo_arrow.png"), format="PNG")


def make_menu_check():
    """20 x 20: a slate grey check mark on a transparent ground."""
    im = solid(20, 20, SLATE, lambda d, s: d.line(
        [(5 * s, 10.5 * s), (8.5 * s, 14 * s), (15 * s, 6.5 * s)],
        fill=255, width=int(2.5 * s), joint="curve"))
    im.save(os.path.join(OUT, "menu_check.png"), format="PNG")


def make_picker():
    """32 x 32: a cross-hair on a pale disc with a red centre.  The outermost
    pixel ring stays clear: the picker element draws its frame there."""
    s = 8
    big = Image.new("RGBA", (32 * s, 32 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    c = 16 * s
    ink = (44, 62, 80, 255)

    def circle(r, **kw):
        d.ellipse([c - r * s, c - r * s, c + r * s, c + r * s], **kw)

    circle(14, fill=(255, 255, 255, 190))
    circle(10.5, outline=ink, width=int(2 * s))
    for a, b in [(2.5, 11), (21, 29.5)]:  # the cross, open in the middle
        d.rectangle([a * s, c - s, b * s, c + s], fill=ink)
        d.rectangle([c - s, a * s, c + s, b * s], fill=ink)
    circle(3, fill=(198, 40, 40, 255))
    big.resize((32, 32), Image.BOX).save(os.path.join(OUT, "picker.png"), format="PNG")


def main():
    os.makedirs(OUT, exist_ok=True)
    make_icon()
    make_default_skin()
    make_caption_buttons()
    make_message_box_frame()
    make_message_box_icons()
    make_check_box()
    make_combo_body()
    make_combo_arrow()
    make_menu_check()
    make_picker()


if __name__ == "__main__":
    main()
