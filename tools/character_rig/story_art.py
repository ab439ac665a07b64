"""The story's props and backdrops (see build_story.py), in the house style.

Props are drawn like the characters' parts (200 pixels per unit). Backdrops
fill the whole portrait screen (10.8 x 19.2 units); they are flat, large and
behind everything, so they are drawn at 60 pixels per unit to keep their
pictures small, with lines to match.
"""

import math

import svg
from svg import INK, Part, circle, ellipse, heart, rrect, star

BACKDROP_PPU = 60
W, H = 10.8, 19.2
FLOOR_Y = -4.6  # where the characters stand


class Backdrop(Part):
    """A full-screen picture, centred on the camera."""

    def __init__(self):
        super().__init__(-W / 2, -H / 2, W / 2, H / 2)

    def px(self, x, y):
        return ((x - self.xmin) * BACKDROP_PPU, (self.ymax - y) * BACKDROP_PPU)

    def width(self):
        return round((self.xmax - self.xmin) * BACKDROP_PPU)

    def height(self):
        return round((self.ymax - self.ymin) * BACKDROP_PPU)


def rect(x0, y0, x1, y1):
    return [("M", x0, y0), ("L", x1, y0), ("L", x1, y1), ("L", x0, y1), ("Z",)]


# --- props -------------------------------------------------------------------

def piggy():
    """The family's piggy bank: a pink pig with a coin slot and a gold star."""
    p = Part(-0.5, -0.05, 0.55, 0.78)
    for x in (-0.26, 0.2):
        p.blob(rrect(x - 0.07, -0.02, 0.14, 0.2, 0.05), "#FF8FC8", "#E0609F", line=5, shine=False)
    p.blob(ellipse(0.02, 0.38, 0.42, 0.32), "#FF8FC8", "#E0609F", line=6)
    p.blob(ellipse(-0.1, 0.66, 0.1, 0.08), "#FF8FC8", "#E0609F", line=5, shine=False)
    p.blob(ellipse(0.42, 0.36, 0.1, 0.12), "#FFB3D9", "#E0609F", line=5, shine=False)
    p.fill(circle(0.4, 0.39, 0.022), INK)
    p.fill(circle(0.45, 0.33, 0.022), INK)
    p.fill(circle(0.2, 0.47, 0.035), INK)
    p.stroke([("M", -0.14, 0.62), ("L", 0.08, 0.62)], INK, 8)
    p.blob(svg.star(-0.12, 0.34, 0.1, 0.045), "#FFD23F", "#E39A00", line=4, shine=False)
    p.stroke([("M", -0.44, 0.4), ("Q", -0.56, 0.46, -0.48, 0.54)], INK, 6)
    return p


def coin():
    p = Part(-0.16, -0.16, 0.16, 0.16)
    p.blob(circle(0, 0, 0.14), "#FFC928", "#E39A00", line=5)
    p.blob(svg.star(0, 0, 0.07, 0.03), "#FFE68A", None, line=0, shine=False)
    return p


def table():
    p = Part(-1.2, -0.02, 1.2, 1.0)
    for x in (-0.95, 0.85):
        p.blob(rrect(x, 0.0, 0.12, 0.82, 0.04), "#A0623A", "#6B3E22", line=6, shine=False)
    p.blob(rrect(-1.15, 0.78, 2.3, 0.18, 0.07), "#C98A4B", "#A0623A", line=6)
    return p


def heart_prop():
    p = Part(-0.4, -0.4, 0.4, 0.4)
    p.blob(heart(0, 0, 0.32), "#FF5A5A", "#C9303A", line=6)
    return p


def star_prop():
    p = Part(-0.4, -0.4, 0.4, 0.4)
    p.blob(star(0, 0, 0.36, 0.16), "#FFD23F", "#E39A00", line=6)
    return p


def balloon():
    p = Part(-0.55, -1.1, 0.55, 0.75)
    p.stroke([("M", 0, -0.1), ("Q", 0.15, -0.5, -0.05, -1.05)], INK, 5)
    p.blob(ellipse(0, 0.3, 0.45, 0.45), "#FF5A5A", "#C9303A", line=6)
    p.blob([("M", -0.08, -0.17), ("L", 0.08, -0.17), ("L", 0, -0.08), ("Z",)], "#C9303A", None, line=5,
           shine=False)
    return p


def gift():
    p = Part(-0.45, -0.02, 0.45, 0.85)
    p.blob(rrect(-0.4, 0.0, 0.8, 0.55, 0.06), "#9B6BFF", "#6B3FCC", line=6)
    p.blob(rrect(-0.44, 0.52, 0.88, 0.16, 0.05), "#B08CFF", "#6B3FCC", line=6, shine=False)
    p.fill(rect(-0.06, 0.0, 0.06, 0.68), "#FFD23F")
    p.stroke(rect(-0.06, 0.0, 0.06, 0.68), INK, 4)
    for s in (-1, 1):
        p.blob(ellipse(s * 0.14, 0.76, 0.13, 0.08), "#FFD23F", "#E39A00", line=5, shine=False)
    return p


def moon():
    p = Part(-0.6, -0.6, 0.6, 0.6)
    p.blob([("M", 0.1, 0.5), ("C", -0.45, 0.5, -0.6, -0.1, -0.3, -0.4), ("C", -0.05, -0.62, 0.35, -0.55, 0.5,
                                                                           -0.25),
            ("C", 0.1, -0.3, -0.15, 0.1, 0.1, 0.5), ("Z",)], "#FFF4B0", "#FFD23F", line=6, shine=False)
    return p


def gavel():
    p = Part(-0.5, -0.15, 0.5, 0.45)
    p.blob(rrect(-0.05, -0.1, 0.5, 0.1, 0.04), "#A0623A", "#6B3E22", line=5, shine=False)
    p.blob(rrect(-0.45, -0.05, 0.4, 0.38, 0.08), "#C98A4B", "#A0623A", line=6)
    return p


PROPS = {"piggy": piggy, "coin": coin, "table": table, "heart": heart_prop, "star": star_prop,
         "balloon": balloon, "gift": gift, "moon": moon, "gavel": gavel}


# --- backdrops -----------------------------------------------------------------

def _room(wall, wall_shade, floor, floor_shade, window_sky, night=False):
    p = Backdrop()
    p.fill(rect(-W / 2, -H / 2, W / 2, H / 2), wall)
    # Wallpaper stripes.
    for i in range(-6, 7):
        x = i * 0.9
        p.fill(rect(x - 0.12, FLOOR_Y + 0.6, x + 0.12, H / 2), wall_shade, opacity=0.5)
    # Skirting board and floor boards.
    p.fill(rect(-W / 2, FLOOR_Y + 0.2, W / 2, FLOOR_Y + 0.6), "#FFF4DE")
    p.stroke([("M", -W / 2, FLOOR_Y + 0.6), ("L", W / 2, FLOOR_Y + 0.6)], INK, 4)
    p.fill(rect(-W / 2, -H / 2, W / 2, FLOOR_Y + 0.2), floor)
    for i in range(1, 8):
        y = FLOOR_Y + 0.2 - i * 0.9
        p.stroke([("M", -W / 2, y), ("L", W / 2, y)], floor_shade, 3)
    p.stroke([("M", -W / 2, FLOOR_Y + 0.2), ("L", W / 2, FLOOR_Y + 0.2)], INK, 4)
    # A window with curtains.
    wy = FLOOR_Y + 4.6
    p.blob(rrect(-3.9, wy, 3.0, 3.0, 0.2), window_sky, None, line=4, shine=False)
    p.stroke([("M", -2.4, wy), ("L", -2.4, wy + 3.0)], INK, 3)
    p.stroke([("M", -3.9, wy + 1.5), ("L", -0.9, wy + 1.5)], INK, 3)
    if night:
        for (x, y) in ((-3.4, wy + 2.6), (-1.5, wy + 2.2), (-2.0, wy + 0.5), (-3.3, wy + 0.9)):
            p.blob(star(x, y, 0.14, 0.06), "#FFF4B0", None, line=2, shine=False)
        p.blob(circle(-1.4, wy + 2.4, 0.35), "#FFF4B0", "#FFD23F", line=3, shine=False)
    else:
        p.blob(ellipse(-3.1, wy + 2.3, 0.55, 0.25), "#FFFFFF", None, line=3, shine=False)
        p.blob(ellipse(-1.7, wy + 0.8, 0.45, 0.2), "#FFFFFF", None, line=3, shine=False)
    for x0, x1 in ((-4.3, -3.6), (-1.2, -0.5)):
        p.blob(rrect(x0, wy - 0.4, x1 - x0, 3.7, 0.15), "#FF7A6B", "#D9534A", line=4, shine=False)
    # A picture frame with a heart.
    py = FLOOR_Y + 5.2
    p.blob(rrect(1.6, py, 2.0, 1.6, 0.12), "#FFC928", "#E39A00", line=4, shine=False)
    p.fill(rect(1.85, py + 0.25, 3.35, py + 1.35), "#BFE8FF")
    p.blob(heart(2.6, py + 0.8, 0.35), "#FF5A5A", "#C9303A", line=3, shine=False)
    if night:
        p.fill(rect(-W / 2, -H / 2, W / 2, H / 2), "#1E1B40", opacity=0.45)
    return p


def home_day():
    return _room("#FFE7C2", "#F3D9A8", "#C98A4B", "#A96C34", "#8FD6F5")


def home_night():
    return _room("#FFE7C2", "#F3D9A8", "#C98A4B", "#A96C34", "#2B2A5E", night=True)


def street():
    p = Backdrop()
    p.fill(rect(-W / 2, -H / 2, W / 2, H / 2), "#8FD6F5")
    p.blob(circle(3.4, 6.2, 0.9), "#FFD23F", "#FFC928", line=4, shine=False)
    for (x, w, h, col, shade) in ((-5.2, 2.4, 5.6, "#FF7A6B", "#D9534A"), (-2.6, 2.2, 4.4, "#FFD23F", "#E39A00"),
                                  (-0.2, 2.6, 6.2, "#4DA3FF", "#2A6FCC"), (2.6, 2.8, 4.8, "#5BD16B", "#2F9E45")):
        p.blob(rrect(x, FLOOR_Y + 0.5, w, h, 0.15), col, shade, line=4, shine=False)
        p.blob([("M", x - 0.2, FLOOR_Y + 0.5 + h), ("L", x + w / 2, FLOOR_Y + 1.6 + h),
                ("L", x + w + 0.2, FLOOR_Y + 0.5 + h), ("Z",)], "#A0623A", "#6B3E22", line=4, shine=False)
        for row in range(int(h // 1.5)):
            for col_i in range(2):
                wx = x + 0.35 + col_i * (w / 2)
                wy = FLOOR_Y + 1.3 + row * 1.4
                p.blob(rrect(wx, wy, 0.6, 0.7, 0.08), "#BFE8FF", None, line=3, shine=False)
    p.fill(rect(-W / 2, FLOOR_Y - 0.2, W / 2, FLOOR_Y + 0.5), "#DDE3EC")
    p.stroke([("M", -W / 2, FLOOR_Y + 0.5), ("L", W / 2, FLOOR_Y + 0.5)], INK, 4)
    p.fill(rect(-W / 2, -H / 2, W / 2, FLOOR_Y - 0.2), "#6E6E80")
    for i in range(-3, 4):
        p.fill(rect(i * 1.8 - 0.4, FLOOR_Y - 1.6, i * 1.8 + 0.4, FLOOR_Y - 1.4), "#FFFFFF")
    p.stroke([("M", -W / 2, FLOOR_Y - 0.2), ("L", W / 2, FLOOR_Y - 0.2)], INK, 4)
    return p


def court():
    p = Backdrop()
    p.fill(rect(-W / 2, -H / 2, W / 2, H / 2), "#E8C48A")
    for i in range(-6, 7):
        x = i * 1.2
        p.stroke([("M", x, FLOOR_Y + 0.6), ("L", x, H / 2)], "#C9A06A", 4)
    # Columns.
    for x in (-4.4, 4.4):
        p.blob(rrect(x - 0.45, FLOOR_Y + 0.6, 0.9, 8.0, 0.1), "#FFF4DE", "#F3D9A8", line=4, shine=False)
    # The judge's bench with the scales of justice above it.
    p.blob(rrect(-2.6, FLOOR_Y + 2.9, 5.2, 1.6, 0.15), "#A0623A", "#6B3E22", line=5, shine=False)
    p.blob(rrect(-2.9, FLOOR_Y + 4.4, 5.8, 0.35, 0.1), "#C98A4B", "#A0623A", line=5, shine=False)
    cx, cy = 0.0, FLOOR_Y + 7.0
    p.stroke([("M", cx, cy - 1.9), ("L", cx, cy + 0.4)], INK, 6)
    p.stroke([("M", cx - 1.6, cy), ("L", cx + 1.6, cy)], INK, 6)
    for s in (-1, 1):
        p.stroke([("M", cx + s * 1.6, cy), ("L", cx + s * 1.25, cy - 1.0)], INK, 3)
        p.stroke([("M", cx + s * 1.6, cy), ("L", cx + s * 1.95, cy - 1.0)], INK, 3)
        p.blob(ellipse(cx + s * 1.6, cy - 1.05, 0.55, 0.14), "#FFC928", "#E39A00", line=4, shine=False)
    p.blob(rrect(cx - 0.6, cy - 2.05, 1.2, 0.25, 0.08), "#FFC928", "#E39A00", line=4, shine=False)
    p.blob(circle(cx, cy + 0.45, 0.18), "#FFC928", "#E39A00", line=4, shine=False)
    # Floor.
    p.fill(rect(-W / 2, -H / 2, W / 2, FLOOR_Y + 0.6), "#8A4B2A")
    for i in range(1, 9):
        y = FLOOR_Y + 0.6 - i * 0.9
        p.stroke([("M", -W / 2, y), ("L", W / 2, y)], "#6B3620", 3)
    p.stroke([("M", -W / 2, FLOOR_Y + 0.6), ("L", W / 2, FLOOR_Y + 0.6)], INK, 4)
    return p


def park(night=False):
    p = Backdrop()
    p.fill(rect(-W / 2, -H / 2, W / 2, H / 2), "#2B2A5E" if night else "#8FD6F5")
    if night:
        for i in range(14):
            x = -4.8 + (i * 2.7) % 9.6
            y = 1.0 + (i * 1.9) % 7.5
            p.blob(star(x, y, 0.12, 0.05), "#FFF4B0", None, line=2, shine=False)
    else:
        p.blob(circle(-3.4, 6.4, 0.9), "#FFD23F", "#FFC928", line=4, shine=False)
        for (x, y) in ((1.5, 6.8), (3.6, 5.2)):
            p.blob(ellipse(x, y, 0.9, 0.38), "#FFFFFF", None, line=3, shine=False)
    hill = [("M", -W / 2, FLOOR_Y + 1.2), ("Q", -2.0, FLOOR_Y + 2.6, 1.0, FLOOR_Y + 1.4),
            ("Q", 3.4, FLOOR_Y + 0.6, W / 2, FLOOR_Y + 1.6), ("L", W / 2, -H / 2), ("L", -W / 2, -H / 2), ("Z",)]
    p.fill(hill, "#6CCB4E")  # flat: it runs off the screen on three sides
    p.stroke(hill[:3], INK, 4)
    p.blob(rrect(3.2, FLOOR_Y + 0.6, 0.5, 2.6, 0.1), "#A0623A", "#6B3E22", line=4, shine=False)
    p.blob(circle(3.45, FLOOR_Y + 3.6, 1.3), "#5BD16B", "#2F9E45", line=4, shine=False)
    for (x, y) in ((-4.0, FLOOR_Y - 1.0), (-1.0, FLOOR_Y - 2.2), (2.0, FLOOR_Y - 1.4), (4.2, FLOOR_Y - 3.0)):
        p.blob(circle(x, y, 0.12), "#FFFFFF", None, line=2, shine=False)
        p.fill(circle(x, y, 0.05), "#FFD23F")
    if night:
        p.fill(rect(-W / 2, -H / 2, W / 2, H / 2), "#1E1B40", opacity=0.35)
    return p


BACKDROPS = {"home_day": home_day, "home_night": home_night, "street": street, "court": court,
             "park": park, "park_night": lambda: park(True)}
