"""SVG drawing helpers for the character parts.

Parts are drawn in skeleton units (y up) around their joint, which becomes
the sprite's pivot. Every shape follows the game's sticker style: a shade
copy, a lighter face copy set a little up and to the left, a shine, and a
thick ink outline (docs/art.md). Only paths, solid fills and round strokes are
used, which SDL2_image's SVG loader draws well.
"""

INK = "#2B2140"
PIXELS_PER_UNIT = 200  # parts are drawn at twice their on-screen size


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


class Part:
    """One sprite: a box in units around the pivot (0, 0)."""

    def __init__(self, xmin, ymin, xmax, ymax):
        self.xmin, self.ymin, self.xmax, self.ymax = xmin, ymin, xmax, ymax
        self.items = []

    # --- coordinates ---
    def px(self, x, y):
        return ((x - self.xmin) * PIXELS_PER_UNIT, (self.ymax - y) * PIXELS_PER_UNIT)

    def d(self, cmds):
        out = []
        for c in cmds:
            op, vals = c[0], c[1:]
            if op == "Z":
                out.append("Z")
                continue
            pts = []
            for i in range(0, len(vals), 2):
                x, y = self.px(vals[i], vals[i + 1])
                pts.append(f"{fmt(x)} {fmt(y)}")
            out.append(op + " " + " ".join(pts))
        return " ".join(out)

    def width(self):
        return round((self.xmax - self.xmin) * PIXELS_PER_UNIT)

    def height(self):
        return round((self.ymax - self.ymin) * PIXELS_PER_UNIT)

    def pivot(self):
        return [round(-self.xmin / (self.xmax - self.xmin), 4),
                round(-self.ymin / (self.ymax - self.ymin), 4)]

    # --- painting ---
    def fill(self, cmds, color, opacity=1.0, transform=None, evenodd=False):
        extra = f' fill-opacity="{opacity}"' if opacity < 1 else ""
        if transform:
            extra += f' transform="{transform}"'
        if evenodd:
            extra += ' fill-rule="evenodd"'
        self.items.append(f'<path d="{self.d(cmds)}" fill="{color}"{extra}/>')

    def stroke(self, cmds, color=INK, width=8, opacity=1.0):
        extra = f' stroke-opacity="{opacity}"' if opacity < 1 else ""
        self.items.append(
            f'<path d="{self.d(cmds)}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')

    def blob(self, cmds, face, shade=None, line=8, shine=True, inset=0.9, evenodd=False):
        """A shape in the house style: shade, face set up-left, shine, outline."""
        # The box of the points on the outline (curve handles can lie far outside it).
        xs, ys = [], []
        for c in cmds:
            if len(c) >= 3:
                x, y = self.px(c[-2], c[-1])
                xs.append(x)
                ys.append(y)
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        w, h = max(xs) - min(xs), max(ys) - min(ys)
        if shade:
            self.fill(cmds, shade, evenodd=evenodd)
            k = inset
            ox, oy = -0.04 * w, -0.04 * h
            e, f = cx * (1 - k) + ox, cy * (1 - k) + oy
            self.fill(cmds, face, transform=f"matrix({k} 0 0 {k} {fmt(e)} {fmt(f)})",
                      evenodd=evenodd)
        else:
            self.fill(cmds, face, evenodd=evenodd)
        if shine and w > 30 and h > 30:
            # Up and to the left of the middle, which stays inside rounded shapes.
            sx, sy = cx - w * 0.2, cy - h * 0.22
            rx, ry = max(4.0, w * 0.13), max(3.0, h * 0.08)
            self.items.append(
                f'<ellipse cx="{fmt(sx)}" cy="{fmt(sy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
                f'fill="#FFFFFF" fill-opacity="0.45" transform="rotate(-35 {fmt(sx)} {fmt(sy)})"/>')
        if line:
            self.stroke(cmds, INK, line)

    def svg(self):
        w, h = self.width(), self.height()
        body = "\n".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


# --- shape builders (units, y up) ---
K = 0.5523  # cubic handle for a quarter circle


def ellipse(cx, cy, rx, ry):
    return [("M", cx + rx, cy),
            ("C", cx + rx, cy + ry * K, cx + rx * K, cy + ry, cx, cy + ry),
            ("C", cx - rx * K, cy + ry, cx - rx, cy + ry * K, cx - rx, cy),
            ("C", cx - rx, cy - ry * K, cx - rx * K, cy - ry, cx, cy - ry),
            ("C", cx + rx * K, cy - ry, cx + rx, cy - ry * K, cx + rx, cy), ("Z",)]


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rrect(x, y, w, h, r):
    """Rounded rectangle from its lower-left corner."""
    r = min(r, w / 2, h / 2)
    k = r * (1 - K)
    return [("M", x + r, y), ("L", x + w - r, y), ("C", x + w - k, y, x + w, y + k, x + w, y + r),
            ("L", x + w, y + h - r), ("C", x + w, y + h - k, x + w - k, y + h, x + w - r, y + h),
            ("L", x + r, y + h), ("C", x + k, y + h, x, y + h - k, x, y + h - r),
            ("L", x, y + r), ("C", x, y + k, x + k, y, x + r, y), ("Z",)]


def limb(length, w_top, w_bottom, x_bottom=0.0):
    """A tapered capsule hanging from (0, 0) down to (x_bottom, -length)."""
    a, b = w_top / 2, w_bottom / 2
    L = -length
    return [("M", -a, 0), ("C", -a, a * 4 / 3, a, a * 4 / 3, a, 0),
            ("L", x_bottom + b, L), ("C", x_bottom + b, L - b * 4 / 3, x_bottom - b, L - b * 4 / 3,
                                     x_bottom - b, L), ("Z",)]


def star(cx, cy, r_out, r_in, points=5, turn=90):
    import math
    cmds = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        cmds.append(("M" if i == 0 else "L", cx + r * math.cos(a), cy + r * math.sin(a)))
    cmds.append(("Z",))
    return cmds


def heart(cx, cy, s):
    return [("M", cx, cy - s * 0.9),
            ("C", cx - s * 1.2, cy - s * 0.1, cx - s * 0.9, cy + s * 0.9, cx, cy + s * 0.35),
            ("C", cx + s * 0.9, cy + s * 0.9, cx + s * 1.2, cy - s * 0.1, cx, cy - s * 0.9), ("Z",)]


def drop(cx, cy, r):
    """A tear drop, point up."""
    return [("M", cx, cy + r * 2.0),
            ("C", cx + r * 0.4, cy + r * 1.2, cx + r, cy + r * 0.6, cx + r, cy),
            ("C", cx + r, cy - r * K * 1.1, cx + r * K, cy - r, cx, cy - r),
            ("C", cx - r * K, cy - r, cx - r, cy - r * K * 1.1, cx - r, cy),
            ("C", cx - r, cy + r * 0.6, cx - r * 0.4, cy + r * 1.2, cx, cy + r * 2.0), ("Z",)]


def arc(x0, y0, x1, y1, bulge):
    """A curve from (x0, y0) to (x1, y1) bowing `bulge` units to its left."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    n = (dx * dx + dy * dy) ** 0.5 or 1.0
    nx, ny = -dy / n, dx / n
    return [("M", x0, y0), ("Q", mx + nx * bulge * 2, my + ny * bulge * 2, x1, y1)]
