"""The drawn parts of the three characters (see build_characters.py)."""

import math

from svg import INK, Part, arc, circle, drop, ellipse, heart, limb, rrect, star

WHITE = "#FFFFFF"
MOUTH = "#8E2B3A"
TONGUE = "#FF7A8A"
BLUSH = "#FF8FA3"
TEAR, TEAR_SHADE = "#6EC3FF", "#2E9BFF"


def face_features(c):
    """Eyes and mouths for a character description `c` (positions on the head bone)."""
    r = c["head_r"]
    cy = r + 0.02
    ey, ex = cy + r * 0.08, r * 0.36
    my = cy - r * 0.36
    masked = c.get("mask", False)
    eye_ink = WHITE if masked else INK  # lines that must show on the mask
    box = (-r * 0.8, cy - r * 0.75, r * 0.8, cy + r * 0.55)
    parts = {}

    def part():
        return Part(*box)

    # Open eyes: ink ovals with a shine dot (white ovals with ink pupils on a mask).
    p = part()
    for s in (-1, 1):
        if masked:
            p.blob(ellipse(s * ex, ey, 0.07, 0.06), WHITE, None, line=5, shine=False)
            p.fill(circle(s * ex + 0.01, ey - 0.005, 0.032), INK)
        else:
            p.fill(ellipse(s * ex, ey, 0.052, 0.072), INK)
            p.fill(circle(s * ex - 0.015, ey + 0.025, 0.018), WHITE)
    parts["eyes_open"] = p
    # Blink.
    p = part()
    for s in (-1, 1):
        p.stroke(arc(s * ex - 0.06, ey, s * ex + 0.06, ey, -0.02), eye_ink, 7)
    parts["eyes_closed"] = p
    # Happy: upside-down arcs.
    p = part()
    for s in (-1, 1):
        p.stroke(arc(s * ex - 0.065, ey - 0.02, s * ex + 0.065, ey - 0.02, 0.055), eye_ink, 8)
    parts["eyes_happy"] = p
    # Sad: eyes under slanted brows.
    p = part()
    for s in (-1, 1):
        if masked:
            p.blob(ellipse(s * ex, ey - 0.01, 0.065, 0.055), WHITE, None, line=5, shine=False)
            p.fill(circle(s * ex, ey - 0.03, 0.03), INK)
        else:
            p.fill(ellipse(s * ex, ey - 0.01, 0.05, 0.065), INK)
            p.fill(circle(s * ex - 0.014, ey + 0.012, 0.016), WHITE)
        p.stroke([("M", s * (ex - 0.08), ey + 0.14), ("L", s * (ex + 0.07), ey + 0.095)], INK, 7)
    parts["eyes_sad"] = p
    # Crying: squeezed shut.
    p = part()
    for s in (-1, 1):
        x = s * ex
        p.stroke([("M", x - s * 0.065, ey + 0.05), ("L", x + s * 0.05, ey),
                  ("L", x - s * 0.065, ey - 0.05)], eye_ink, 8)
    parts["eyes_cry"] = p
    # Dizzy: spirals.
    p = part()
    for s in (-1, 1):
        cmds = []
        for i in range(0, 26):
            a = i * 0.55
            rr = 0.008 + i * 0.0028
            cmds.append(("M" if i == 0 else "L", s * ex + rr * math.cos(a * s),
                         ey + rr * math.sin(a * s)))
        p.stroke(cmds, eye_ink, 6)
    parts["eyes_dizzy"] = p
    # Knocked out: crosses.
    p = part()
    for s in (-1, 1):
        x = s * ex
        p.stroke([("M", x - 0.055, ey + 0.055), ("L", x + 0.055, ey - 0.055)], eye_ink, 9)
        p.stroke([("M", x - 0.055, ey - 0.055), ("L", x + 0.055, ey + 0.055)], eye_ink, 9)
    parts["eyes_x"] = p
    # Startled: big white eyes, small pupils (they show on a sooty face).
    p = part()
    for s in (-1, 1):
        p.blob(circle(s * ex, ey, 0.085), WHITE, None, line=6, shine=False)
        p.fill(circle(s * ex, ey, 0.03), INK)
    parts["eyes_wide"] = p

    # Mouths.
    p = part()
    p.stroke(arc(-0.1, my + 0.02, 0.1, my + 0.02, -0.06), INK, 8)
    parts["mouth_smile"] = p
    p = part()
    grin = [("M", -0.14, my + 0.05), ("L", 0.14, my + 0.05),
            ("C", 0.14, my - 0.1, -0.14, my - 0.1, -0.14, my + 0.05), ("Z",)]
    p.fill(grin, MOUTH)
    p.fill(ellipse(0, my - 0.035, 0.07, 0.03), TONGUE)
    p.fill(rrect(-0.1, my + 0.015, 0.2, 0.035, 0.012), WHITE)
    p.stroke(grin, INK, 7)
    parts["mouth_grin"] = p
    p = part()
    p.stroke(arc(-0.09, my - 0.03, 0.09, my - 0.03, 0.05), INK, 8)
    parts["mouth_frown"] = p
    p = part()
    cry = [("M", -0.12, my), ("C", -0.08, my + 0.06, -0.04, my + 0.02, 0, my + 0.045),
           ("C", 0.04, my + 0.02, 0.08, my + 0.06, 0.12, my),
           ("C", 0.13, my - 0.12, -0.13, my - 0.12, -0.12, my), ("Z",)]
    p.fill(cry, MOUTH)
    p.fill(ellipse(0, my - 0.06, 0.06, 0.025), TONGUE)
    p.stroke(cry, INK, 7)
    parts["mouth_cry"] = p
    p = part()
    o = ellipse(0, my - 0.01, 0.05, 0.065)
    p.fill(o, MOUTH)
    p.stroke(o, INK, 7)
    parts["mouth_o"] = p
    p = part()
    p.stroke([("M", -0.11, my), ("Q", -0.075, my + 0.05, -0.04, my), ("Q", 0, my - 0.05, 0.04, my),
              ("Q", 0.075, my + 0.05, 0.11, my)], INK, 7)
    parts["mouth_sick"] = p
    p = part()
    p.stroke([("M", -0.1, my + 0.01), ("C", -0.03, my - 0.03, 0.05, my - 0.04, 0.11, my + 0.05)],
             INK, 8)
    parts["mouth_smirk"] = p

    # Soot smudges over the face (fire and bombs).
    p = part()
    for (x, y, rx, ry) in ((-r * 0.55, my + 0.06, 0.09, 0.05), (r * 0.5, my + 0.0, 0.11, 0.06),
                           (r * 0.15, cy + r * 0.45, 0.1, 0.045), (-r * 0.1, my - 0.14, 0.07, 0.035)):
        p.fill(ellipse(x, y, rx, ry), "#34303D", opacity=0.55)
    parts["soot"] = p

    # Blush and tears.
    if not masked:
        p = part()
        for s in (-1, 1):
            p.fill(ellipse(s * r * 0.6, my + 0.05, 0.075, 0.042), BLUSH, opacity=0.7)
        parts["blush"] = p
    p = Part(-r * 0.8, cy - r * 1.0, r * 0.8, cy + r * 0.4)
    for s in (-1, 1):
        for (dx, dy, rr) in ((0.0, -0.1, 0.032), (0.03, -0.27, 0.04), (0.05, -0.46, 0.03)):
            x, y = s * (ex + dx), ey + dy
            p.fill(drop(x, y, rr), TEAR_SHADE)
            p.fill(drop(x - 0.006, y + 0.006, rr * 0.8), TEAR)
            p.stroke(drop(x, y, rr), INK, 4)
    parts["tears"] = p
    return parts


def effects():
    """Things over the head: dizzy stars, smoke, bubbles (on the fx bone)."""
    parts = {}
    p = Part(-0.45, -0.2, 0.45, 0.2)
    for i in range(3):
        a = math.radians(90 + i * 120)
        x, y = 0.3 * math.cos(a), 0.12 * math.sin(a)
        p.blob(star(x, y, 0.085, 0.038), "#FFD23F", "#E39A00", line=5, shine=False)
    parts["stars"] = p
    p = Part(-0.35, -0.15, 0.35, 0.45)
    for (x, y, rr) in ((-0.15, 0.0, 0.11), (0.1, 0.1, 0.13), (-0.05, 0.27, 0.12)):
        p.blob(circle(x, y, rr), "#C8C8D4", "#8A8A9C", line=5, shine=False)
    parts["smoke"] = p
    p = Part(-0.35, -0.15, 0.35, 0.45)
    for (x, y, rr) in ((-0.16, 0.02, 0.07), (0.12, 0.12, 0.09), (-0.03, 0.3, 0.06)):
        p.blob(circle(x, y, rr), "#B6F562", "#7BD83B", line=4, shine=False)
        p.fill(circle(x - rr * 0.35, y + rr * 0.35, rr * 0.25), WHITE, opacity=0.8)
    parts["bubbles"] = p
    return parts


def head(c):
    r = c["head_r"]
    cy = r + 0.02
    p = Part(-r - 0.14, -0.12, r + 0.14, 2 * r + 0.08)
    skin, shade = c["skin"], c["skin_shade"]
    p.blob(rrect(-0.08, -0.1, 0.16, 0.2, 0.05), skin, shade, line=7, shine=False)
    for s in (-1, 1):
        p.blob(circle(s * r * 0.97, cy - 0.02, 0.085), skin, shade, line=7, shine=False)
    p.blob(ellipse(0, cy, r, r * 0.98), skin, shade, line=8, shine=False)
    if c.get("stubble"):
        p.fill([("M", -r * 0.8, cy - r * 0.3), ("C", -r * 0.6, cy - r * 1.05, r * 0.6, cy - r * 1.05,
                                                 r * 0.8, cy - r * 0.3),
                ("C", r * 0.4, cy - r * 0.55, -r * 0.4, cy - r * 0.55, -r * 0.8, cy - r * 0.3),
                ("Z",)], "#6E6E80", opacity=0.35)
    # A small nose.
    p.stroke(arc(-0.03, cy - r * 0.12, 0.03, cy - r * 0.12, -0.018), shade, 6)
    return p


def mask(c):
    """The thief's eye mask: a band with two holes."""
    r = c["head_r"]
    cy = r + 0.02
    ey, ex = cy + r * 0.08, r * 0.36
    p = Part(-r - 0.05, ey - 0.14, r + 0.05, ey + 0.14)
    band = rrect(-r * 0.97, ey - 0.1, 2 * r * 0.97, 0.2, 0.09)
    holes = []
    for s in (-1, 1):
        holes += ellipse(s * ex, ey, 0.09, 0.075)
    p.blob(band + holes, "#34303D", "#1E1B24", line=6, shine=False, evenodd=True)
    return p


def hair(c):
    """hair_back and hair_front (and the sooty frizz for fire and bombs)."""
    r = c["head_r"]
    cy = r + 0.02
    col, shade = c["hair"], c["hair_shade"]
    parts = {}
    style = c["hair_style"]
    if style == "mother":
        p = Part(-r - 0.2, -0.05, r + 0.42, 2 * r + 0.4)
        p.blob(circle(r * 0.35, 2 * r + 0.12, 0.17), col, shade, line=8)  # bun
        back = [("M", -r * 1.12, cy), ("C", -r * 1.2, cy + r * 1.45, r * 1.2, cy + r * 1.45, r * 1.12, cy),
                ("C", r * 1.18, cy - r * 0.6, r * 1.0, cy - r * 0.95, r * 0.75, cy - r * 0.95),
                ("L", -r * 0.75, cy - r * 0.95),
                ("C", -r * 1.0, cy - r * 0.95, -r * 1.18, cy - r * 0.6, -r * 1.12, cy), ("Z",)]
        p.blob(back, col, shade, line=8)
        parts["hair_back"] = p
        p = Part(-r - 0.1, cy - 0.1, r + 0.1, 2 * r + 0.12)
        fringe = [("M", -r * 1.02, cy + r * 0.05),
                  ("C", -r * 1.05, cy + r * 1.25, r * 1.05, cy + r * 1.25, r * 1.02, cy + r * 0.05),
                  ("C", r * 0.8, cy + r * 0.55, r * 0.3, cy + r * 0.5, -r * 0.05, cy + r * 0.72),
                  ("C", -r * 0.35, cy + r * 0.45, -r * 0.8, cy + r * 0.5, -r * 1.02, cy + r * 0.05),
                  ("Z",)]
        p.blob(fringe, col, shade, line=8)
        parts["hair_front"] = p
    elif style == "daughter":
        p = Part(-r - 0.42, cy - 0.45, r + 0.42, cy + r * 0.9)
        for s in (-1, 1):
            tail = [("M", s * r * 0.8, cy + r * 0.35),
                    ("C", s * (r + 0.4), cy + r * 0.5, s * (r + 0.42), cy - r * 0.4, s * (r + 0.2),
                     cy - r * 0.95),
                    ("C", s * (r + 0.1), cy - r * 0.45, s * (r * 0.95), cy - r * 0.1, s * r * 0.8,
                     cy + r * 0.35), ("Z",)]
            p.blob(tail, col, shade, line=8)
            p.blob(circle(s * r * 0.98, cy + r * 0.25, 0.06), "#FF5A5A", "#C9303A", line=6,
                   shine=False)
        parts["hair_back"] = p
        p = Part(-r - 0.1, cy - 0.1, r + 0.1, 2 * r + 0.1)
        bangs = [("M", -r * 1.03, cy + r * 0.1),
                 ("C", -r * 1.05, cy + r * 1.3, r * 1.05, cy + r * 1.3, r * 1.03, cy + r * 0.1),
                 ("L", r * 0.78, cy + r * 0.55), ("L", r * 0.5, cy + r * 0.4),
                 ("L", r * 0.25, cy + r * 0.56), ("L", 0.0, cy + r * 0.4),
                 ("L", -r * 0.25, cy + r * 0.56), ("L", -r * 0.5, cy + r * 0.4),
                 ("L", -r * 0.78, cy + r * 0.55), ("Z",)]
        p.blob(bangs, col, shade, line=8)
        parts["hair_front"] = p
    elif style == "thief":
        p = Part(-r - 0.12, cy - 0.25, r + 0.12, cy + r * 0.4)
        for s in (-1, 1):
            tuft = [("M", s * r * 0.92, cy + r * 0.3), ("L", s * (r + 0.07), cy + r * 0.05),
                    ("L", s * (r + 0.02), cy - r * 0.1), ("L", s * (r + 0.08), cy - r * 0.35),
                    ("L", s * r * 0.9, cy - r * 0.3), ("Z",)]
            p.blob(tuft, col, shade, line=6, shine=False)
        parts["hair_back"] = p
        p = Part(-r - 0.12, cy, r + 0.12, 2 * r + 0.2)
        dome = [("M", -r * 1.06, cy + r * 0.3),
                ("C", -r * 1.1, cy + r * 1.55, r * 1.1, cy + r * 1.55, r * 1.06, cy + r * 0.3), ("Z",)]
        p.blob(dome, "#3B3550", "#221E30", line=8)
        p.blob(rrect(-r * 1.1, cy + r * 0.18, r * 2.2, r * 0.34, 0.08), "#55505C", "#3B3550",
               line=7, shine=False)
        p.blob(circle(0, 2 * r + 0.08, 0.08), "#55505C", "#3B3550", line=6, shine=False)
        parts["hair_front"] = p
    # Frizzled by fire or a bomb: a crown of soot-grey spikes above the forehead.
    p = Part(-r - 0.3, cy - 0.2, r + 0.3, 2 * r + 0.35)
    spikes = [("M", r * 1.02, cy + r * 0.1)]
    n = 12
    for i in range(1, n):
        a = math.radians(5 + i * 170 / n)
        rr = r * (1.32 if i % 2 == 1 else 1.04)
        spikes.append(("L", rr * math.cos(a), cy + rr * math.sin(a)))
    spikes += [("L", -r * 1.02, cy + r * 0.1),
               ("C", -r * 0.7, cy + r * 0.62, r * 0.7, cy + r * 0.62, r * 1.02, cy + r * 0.1), ("Z",)]
    p.blob(spikes, "#6E6A78", "#4A4656", line=8, shine=False)
    parts["hair_burnt"] = p
    return parts


def _x_at(y, x0, y0, x1, y1):
    if y1 == y0:
        return x0
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0)


def torso_shape(c):
    ww, sw, top, sy = c["waist_w"] / 2, c["shoulder_w"] / 2, c["torso_h"], c["shoulder_y"]
    neck = c.get("neck_w", 0.12)
    return [("M", -ww, 0.02), ("L", -sw, sy - 0.06),
            ("C", -sw, sy + 0.08, -sw + 0.08, top, -neck - 0.06, top),
            ("Q", 0, top - 0.1, neck + 0.06, top),
            ("C", sw - 0.08, top, sw, sy + 0.08, sw, sy - 0.06), ("L", ww, 0.02),
            ("C", ww, -0.05, -ww, -0.05, -ww, 0.02), ("Z",)]


def torso(c, shirt):
    """A shirt: torso in the shirt's colours with its pattern kept inside the outline."""
    ww, sw, top, sy = c["waist_w"] / 2, c["shoulder_w"] / 2, c["torso_h"], c["shoulder_y"]
    p = Part(-sw - 0.06, -0.08, sw + 0.06, top + 0.06)
    shape = torso_shape(c)
    face, shade, mark = shirt["face"], shirt["shade"], shirt.get("mark", "#FFFFFF")
    p.blob(shape, face, shade, line=0, shine=False)

    def inner_x(y):  # half-width inside the outline at height y
        return _x_at(y, ww, 0.02, sw, sy - 0.06) - 0.06

    pattern = shirt.get("pattern")
    if pattern == "stripes":
        y = 0.1
        while y < sy - 0.05:
            hw = inner_x(y + 0.03)
            p.fill(rrect(-hw, y, 2 * hw, 0.06, 0.02), mark)
            y += 0.15
    elif pattern == "dots":
        y = 0.12
        row = 0
        while y < sy:
            hw = inner_x(y) - 0.03
            x = -hw + (0.07 if row % 2 else 0.0)
            while x <= hw:
                p.fill(circle(x, y, 0.035), mark)
                x += 0.15
            y += 0.14
            row += 1
    elif pattern in ("star", "heart", "flower", "leaf", "pumpkin", "bolt"):
        cy_ = top * 0.48
        s = 0.11 if top > 0.7 else 0.09
        if pattern == "star":
            p.blob(star(0, cy_, s * 1.3, s * 0.55), mark, shirt.get("mark_shade"), line=5, shine=False)
        elif pattern == "heart":
            p.blob(heart(0, cy_, s), mark, shirt.get("mark_shade"), line=5, shine=False)
        elif pattern == "flower":
            for i in range(5):
                a = math.radians(90 + i * 72)
                p.blob(circle(s * 0.75 * math.cos(a), cy_ + s * 0.75 * math.sin(a), s * 0.55), mark,
                       None, line=4, shine=False)
            p.blob(circle(0, cy_, s * 0.5), "#FFD23F", None, line=4, shine=False)
        elif pattern == "leaf":
            leaf = [("M", -s * 1.1, cy_ - s * 0.8), ("C", -s * 0.9, cy_ + s * 1.1, s * 0.9, cy_ + s * 1.2,
                                                    s * 1.1, cy_ + s * 1.0),
                    ("C", s * 1.0, cy_ - s * 0.6, -s * 0.3, cy_ - s * 1.1, -s * 1.1, cy_ - s * 0.8), ("Z",)]
            p.blob(leaf, mark, shirt.get("mark_shade"), line=5, shine=False)
            p.stroke([("M", -s * 1.0, cy_ - s * 0.7), ("L", s * 0.8, cy_ + s * 0.8)], INK, 4)
        elif pattern == "pumpkin":
            p.blob(ellipse(0, cy_, s * 1.3, s * 1.0), mark, shirt.get("mark_shade"), line=5, shine=False)
            for dx in (-0.4, 0.4):
                p.stroke(arc(dx * s, cy_ + s * 0.9, dx * s, cy_ - s * 0.9, dx * s * 0.5), INK, 3)
            p.fill(rrect(-s * 0.12, cy_ + s * 0.9, s * 0.24, s * 0.4, s * 0.08), "#2F9E45")
        elif pattern == "bolt":
            bolt = [("M", s * 0.3, cy_ + s * 1.2), ("L", -s * 0.6, cy_ - s * 0.05), ("L", 0, cy_ - s * 0.05),
                    ("L", -s * 0.3, cy_ - s * 1.2), ("L", s * 0.6, cy_ + s * 0.15), ("L", 0, cy_ + s * 0.15),
                    ("Z",)]
            p.blob(bolt, mark, shirt.get("mark_shade"), line=5, shine=False)
    if shirt.get("collar"):
        col = [("M", -0.17, top - 0.01), ("L", -0.02, top - 0.15), ("L", -0.02, top - 0.04), ("Z",),
               ("M", 0.17, top - 0.01), ("L", 0.02, top - 0.15), ("L", 0.02, top - 0.04), ("Z",)]
        p.blob(col, shirt["collar"], None, line=5, shine=False)
    # The shine and the outline over the pattern.
    sx, sy_ = p.px(-sw * 0.45, sy - 0.05)
    p.items.append(f'<ellipse cx="{sx:.1f}" cy="{sy_:.1f}" rx="{0.07 * 200:.1f}" ry="{0.13 * 200:.1f}" '
                   f'fill="#FFFFFF" fill-opacity="0.35" transform="rotate(-25 {sx:.1f} {sy_:.1f})"/>')
    p.stroke(shape, INK, 8)
    return p


def sleeve(c, shirt):
    L, w = c["upper_arm"], c["arm_w"]
    p = Part(-w / 2 - 0.05, -L - w / 2 - 0.05, w / 2 + 0.05, w * 0.75 + 0.05)
    p.blob(limb(L, w * 1.08, w * 0.95), shirt["face"], shirt["shade"], line=7, shine=False)
    return p


def forearm(c):
    L, w = c["forearm"], c["arm_w"] * 0.85
    p = Part(-w / 2 - 0.05, -L - w / 2 - 0.05, w / 2 + 0.05, w * 0.75 + 0.05)
    p.blob(limb(L, w, w * 0.85), c["skin"], c["skin_shade"], line=7, shine=False)
    return p


def hand(c):
    hr = c["hand_r"]
    p = Part(-hr - 0.05, -2 * hr - 0.05, hr + 0.05, 0.05)
    col, shade = (c["glove"], c["glove_shade"]) if c.get("glove") else (c["skin"], c["skin_shade"])
    p.blob(ellipse(0, -hr * 0.85, hr, hr * 1.02), col, shade, line=7, shine=False)
    return p


def lower_garment(c):
    """Skirt, shorts or belt on the hip bone (it does not change with the shirt)."""
    kind = c["lower"]
    face, shade = c["lower_face"], c["lower_shade"]
    ww = c["waist_w"] / 2
    if kind == "skirt":
        top, hem, hw = 0.14, -0.36, ww + 0.16
        p = Part(-hw - 0.06, hem - 0.06, hw + 0.06, top + 0.06)
        skirt = [("M", -ww + 0.01, top), ("L", ww - 0.01, top), ("L", hw, hem + 0.04),
                 ("C", hw * 0.55, hem - 0.04, hw * 0.2, hem + 0.03, 0, hem - 0.02),
                 ("C", -hw * 0.2, hem + 0.03, -hw * 0.55, hem - 0.04, -hw, hem + 0.04), ("Z",)]
        p.blob(skirt, face, shade, line=8)
        return p
    if kind == "shorts":
        top, hem = 0.12, -0.2
        p = Part(-ww - 0.12, hem - 0.06, ww + 0.12, top + 0.06)
        shorts = [("M", -ww, top), ("L", ww, top), ("L", ww + 0.06, hem), ("L", 0.03, hem + 0.02),
                  ("L", 0, hem + 0.1), ("L", -0.03, hem + 0.02), ("L", -ww - 0.06, hem), ("Z",)]
        p.blob(shorts, face, shade, line=8)
        return p
    top = 0.1  # belt
    p = Part(-ww - 0.06, -0.12, ww + 0.06, top + 0.06)
    p.blob(rrect(-ww - 0.01, -0.06, 2 * ww + 0.02, 0.14, 0.04), face, shade, line=7, shine=False)
    p.blob(rrect(-0.06, -0.05, 0.12, 0.12, 0.03), "#FFC928", "#E39A00", line=5, shine=False)
    return p


def thigh(c):
    L, w = c["thigh"], c["leg_w"]
    p = Part(-w / 2 - 0.05, -L - w / 2 - 0.05, w / 2 + 0.05, w * 0.75 + 0.05)
    col, shade = c.get("trousers", (c["skin"], c["skin_shade"]))
    p.blob(limb(L, w, w * 0.9), col, shade, line=7, shine=False)
    return p


def shin(c):
    L, w = c["shin"], c["leg_w"] * 0.88
    p = Part(-w / 2 - 0.05, -L - w / 2 - 0.05, w / 2 + 0.05, w * 0.75 + 0.05)
    col, shade = c.get("trousers", (c["skin"], c["skin_shade"]))
    p.blob(limb(L, w, w * 0.88), col, shade, line=7, shine=False)
    if c.get("socks"):
        p.blob(rrect(-w * 0.47, -L - 0.02, w * 0.94, 0.12, 0.04), c["socks"], None, line=6, shine=False)
    return p


def shoe(c, s):
    """A right shoe seen from the front, hung from the ankle (mirrored for the left)."""
    k = c["shoe_scale"]
    p = Part(-0.2 * k, -0.16 * k, 0.24 * k, 0.26 * k)
    face, shade = s["face"], s["shade"]
    style = s["style"]
    if style == "boot":
        p.blob(rrect(-0.09 * k, -0.06 * k, 0.18 * k, 0.28 * k, 0.06 * k), face, shade, line=7, shine=False)
    body = ellipse(0.025 * k, -0.055 * k, 0.145 * k, 0.08 * k)
    if style == "heel":
        p.blob(rrect(-0.06 * k, -0.15 * k, 0.05 * k, 0.1 * k, 0.02 * k), shade, None, line=6, shine=False)
    p.blob(body, face, shade, line=8)
    if style == "sneaker":
        p.blob(ellipse(0.07 * k, -0.08 * k, 0.075 * k, 0.045 * k), "#FFFFFF", "#DDE3EC", line=5, shine=False)
        for dy in (0.0, 0.04):
            p.stroke([("M", -0.04 * k, (-0.02 + dy) * k), ("L", 0.05 * k, (-0.025 + dy) * k)], "#FFFFFF", 5)
    elif style == "sandal":
        p.stroke([("M", -0.08 * k, -0.01 * k), ("L", 0.12 * k, -0.03 * k)], s.get("mark", "#FFFFFF"), 7)
    elif style == "flat" or style == "heel":
        p.blob(circle(0.03 * k, -0.02 * k, 0.03 * k), s.get("mark", "#FFFFFF"), None, line=4, shine=False)
    elif style == "maryjane":
        p.stroke([("M", -0.1 * k, 0.0), ("L", 0.13 * k, -0.01 * k)], INK, 6)
        p.blob(circle(0.12 * k, -0.01 * k, 0.022 * k), "#DDE3EC", None, line=3, shine=False)
    # The sole.
    p.stroke(arc(-0.11 * k, -0.11 * k, 0.16 * k, -0.11 * k, -0.018 * k), s.get("sole", INK), 7)
    return p


def hat(c, h):
    """A hat hung from the hat bone near the top of the head."""
    r = c["head_r"]
    w = r * 1.05
    kind = h["kind"]
    face, shade = h.get("face", "#FFFFFF"), h.get("shade")
    if kind == "sunhat":
        p = Part(-w * 1.7, -0.15, w * 1.7, 0.55)
        p.blob(ellipse(0, 0.0, w * 1.6, 0.12), face, shade, line=8)
        crown = [("M", -w * 0.82, 0.02), ("C", -w * 0.9, 0.6, w * 0.9, 0.6, w * 0.82, 0.02), ("Z",)]
        p.blob(crown, face, shade, line=8)
        p.blob(rrect(-w * 0.84, 0.02, w * 1.68, 0.09, 0.03), h["mark"], None, line=6, shine=False)
        return p
    if kind == "beret":
        p = Part(-w * 1.25, -0.12, w * 1.25, 0.45)
        beret = [("M", -w * 1.1, 0.05), ("C", -w * 1.3, 0.42, w * 1.2, 0.46, w * 1.15, 0.08),
                 ("C", w * 0.6, -0.06, -w * 0.6, -0.06, -w * 1.1, 0.05), ("Z",)]
        p.blob(beret, face, shade, line=8)
        p.blob(rrect(-0.025, 0.3, 0.05, 0.1, 0.02), shade or face, None, line=5, shine=False)
        return p
    if kind == "flowers":
        p = Part(-w * 1.15, -0.14, w * 1.15, 0.22)
        p.stroke(arc(-w * 1.02, -0.02, w * 1.02, -0.02, 0.1), "#2F9E45", 12)
        cols = h["flowers"]
        for i, x in enumerate((-0.85, -0.42, 0.0, 0.42, 0.85)):
            xx = x * w
            yy = 0.06 + 0.04 * (1 - abs(x))
            for j in range(5):
                a = math.radians(90 + j * 72)
                p.blob(circle(xx + 0.045 * math.cos(a), yy + 0.045 * math.sin(a), 0.038), cols[i % len(cols)],
                       None, line=4, shine=False)
            p.blob(circle(xx, yy, 0.03), "#FFD23F", None, line=3, shine=False)
        return p
    if kind == "witch":
        p = Part(-w * 1.6, -0.14, w * 1.6, 1.0)
        p.blob(ellipse(0, 0.0, w * 1.5, 0.1), face, shade, line=8)
        cone = [("M", -w * 0.78, 0.03), ("C", -w * 0.5, 0.4, -w * 0.1, 0.7, w * 0.55, 0.92),
                ("C", w * 0.2, 0.6, w * 0.55, 0.3, w * 0.78, 0.03), ("Z",)]
        p.blob(cone, face, shade, line=8, shine=False)
        p.fill(ellipse(-w * 0.2, 0.3, 0.05, 0.1), "#FFFFFF", opacity=0.45)
        p.blob(rrect(-w * 0.79, 0.03, w * 1.58, 0.1, 0.03), h["mark"], None, line=6, shine=False)
        p.blob(rrect(-0.06, 0.02, 0.12, 0.12, 0.02), "#FFC928", "#E39A00", line=5, shine=False)
        return p
    if kind == "crown":
        p = Part(-w * 0.95, -0.1, w * 0.95, 0.45)
        crown = [("M", -w * 0.8, -0.02), ("L", -w * 0.88, 0.3), ("L", -w * 0.45, 0.14), ("L", 0, 0.38),
                 ("L", w * 0.45, 0.14), ("L", w * 0.88, 0.3), ("L", w * 0.8, -0.02), ("Z",)]
        p.blob(crown, face, shade, line=8)
        for x, col in ((-w * 0.45, "#FF5A5A"), (0, "#4DA3FF"), (w * 0.45, "#5BD16B")):
            p.blob(circle(x, 0.06, 0.04), col, None, line=4, shine=False)
        return p
    if kind == "clip":
        p = Part(-w * 0.9, -0.1, w * 0.2, 0.25)
        for j in range(5):
            a = math.radians(90 + j * 72)
            p.blob(circle(-w * 0.55 + 0.05 * math.cos(a), 0.07 + 0.05 * math.sin(a), 0.045), face, None,
                   line=4, shine=False)
        p.blob(circle(-w * 0.55, 0.07, 0.035), "#FFD23F", None, line=3, shine=False)
        return p
    if kind == "bow":
        p = Part(-0.32, -0.1, 0.32, 0.28)
        for s in (-1, 1):
            wing = [("M", 0, 0.08), ("C", s * 0.1, 0.25, s * 0.28, 0.26, s * 0.28, 0.12),
                    ("C", s * 0.28, -0.02, s * 0.12, -0.05, 0, 0.08), ("Z",)]
            p.blob(wing, face, shade, line=7, shine=False)
        p.blob(circle(0, 0.08, 0.06), shade or face, None, line=6, shine=False)
        return p
    if kind == "cap":
        p = Part(-w * 1.15, -0.12, w * 1.15, 0.5)
        dome = [("M", -w * 0.95, 0.0), ("C", -w * 1.0, 0.62, w * 1.0, 0.62, w * 0.95, 0.0), ("Z",)]
        p.blob(dome, face, shade, line=8)
        brim = [("M", -w * 1.05, 0.02), ("C", -w * 0.6, -0.1, w * 0.6, -0.1, w * 1.05, 0.02),
                ("C", w * 0.6, 0.08, -w * 0.6, 0.08, -w * 1.05, 0.02), ("Z",)]
        p.blob(brim, h["mark"], None, line=7, shine=False)
        p.blob(circle(0, 0.45, 0.04), h["mark"], None, line=5, shine=False)
        return p
    if kind == "bunny":
        p = Part(-w * 0.9, -0.1, w * 0.9, 0.72)
        p.stroke(arc(-w * 0.95, -0.02, w * 0.95, -0.02, 0.09), shade or face, 14)
        for s in (-1, 1):
            ear = ellipse(s * w * 0.42, 0.36, 0.11, 0.3)
            p.blob(ear, face, shade, line=7, shine=False)
            p.fill(ellipse(s * w * 0.42, 0.35, 0.05, 0.21), h["mark"])
        return p
    if kind == "pumpkin":
        p = Part(-w * 1.05, -0.12, w * 1.05, 0.68)
        body = ellipse(0, 0.22, w * 0.95, 0.32)
        p.blob(body, face, shade, line=8)
        for dx in (-0.45, 0.45):
            p.stroke(arc(dx * w, 0.5, dx * w, -0.05, dx * w * 0.35), shade, 6)
        p.blob(rrect(-0.04, 0.5, 0.08, 0.14, 0.03), "#2F9E45", None, line=6, shine=False)
        return p
    if kind == "tiara":
        p = Part(-w * 0.95, -0.1, w * 0.95, 0.35)
        tiara = [("M", -w * 0.85, 0.0), ("C", -w * 0.5, 0.12, -w * 0.2, 0.14, 0, 0.28),
                 ("C", w * 0.2, 0.14, w * 0.5, 0.12, w * 0.85, 0.0),
                 ("C", w * 0.4, 0.06, -w * 0.4, 0.06, -w * 0.85, 0.0), ("Z",)]
        p.blob(tiara, face, shade, line=7, shine=False)
        p.blob(drop(0, 0.12, 0.05), h["mark"], None, line=5, shine=False)
        return p
    if kind == "party":
        p = Part(-w * 0.6, -0.1, w * 0.6, 0.85)
        cone = [("M", -w * 0.5, 0.0), ("L", 0, 0.72), ("L", w * 0.5, 0.0),
                ("C", w * 0.3, -0.05, -w * 0.3, -0.05, -w * 0.5, 0.0), ("Z",)]
        p.blob(cone, face, shade, line=0, shine=False)
        for y0 in (0.12, 0.36):
            hw0 = w * 0.5 * (1 - y0 / 0.72) - 0.02
            hw1 = w * 0.5 * (1 - (y0 + 0.1) / 0.72) - 0.02
            p.fill([("M", -hw0, y0), ("L", hw0, y0), ("L", hw1, y0 + 0.1), ("L", -hw1, y0 + 0.1), ("Z",)],
                   h["mark"])
        p.stroke(cone, INK, 8)
        p.blob(circle(0, 0.74, 0.07), "#FFD23F", "#E39A00", line=6, shine=False)
        return p
    raise ValueError(kind)
