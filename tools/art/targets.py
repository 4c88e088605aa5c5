"""Target faces and their scoring masks.

The mask is what scores a shot, so it is painted pixel by pixel here, never antialiased:
each ring exactly in its zone colour, an opaque black board rim (scores nothing) and
transparent corners (the bullet passes). On a target with decimals the blue byte runs from
230 at a ring's outer edge to 255 at its inner edge, so a shot nearer the centre earns more
of a point. The face is drawn as vector art over exactly the same rings.
"""
import math

from art import png, svg
from art.svg import P


def zones_of(target):
    """(colour, points) of the zones in the order the catalogue reads them."""
    zones = []
    for n in range(1, 11):
        colour, point = target.get("zone%dcolor" % n), target.get("zone%dpoint" % n)
        if colour is None or point is None:
            continue
        try:
            points = int(str(point).strip())
        except ValueError:
            points = 0
        zones.append((_hex(colour), points))
    return zones


def _hex(text):
    text = (text or "").strip().lstrip("#")
    if len(text) != 6:
        return (255, 255, 255)
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


class Geometry:
    """Where a target's board and rings lie in its square picture."""

    def __init__(self, target, size=256):
        self.zones = sorted(zones_of(target), key=lambda z: z[1])  # outermost (fewest points) first
        try:
            self.decimals = int(str(target.get("decimalpoints", "0")).strip())
        except ValueError:
            self.decimals = 0
        self.size = size
        self.half = size / 2
        self.board = self.half - 2           # the board's edge
        self.outer = self.board * 0.9        # the outermost ring's edge
        self.count = max(len(self.zones), 1)
        self.width = self.outer / self.count  # every ring is equally wide
        prefab = target.get("prefab", "")
        self.shape = "plate" if "plate" in prefab else "silhouette" if "silhouette" in prefab else "round"

    def distance(self, x, y):
        dx, dy = x + 0.5 - self.half, y + 0.5 - self.half
        if self.shape == "plate":
            return max(abs(dx), abs(dy))
        if self.shape == "silhouette":
            return math.hypot(dx * 1.5, dy * 0.9)
        return math.hypot(dx, dy)

    def ring_at(self, d):
        """Index into zones from the outside and the place across that ring (0 outer, 1 inner)."""
        if d > self.outer or not self.zones:
            return None, 0.0
        i = min(int((self.outer - d) / self.width), self.count - 1)
        inner_edge = self.outer - (i + 1) * self.width
        return i, min(max(1.0 - (d - inner_edge) / self.width, 0.0), 1.0)


def mask_png(target, size=256):
    g = Geometry(target, size)

    def pixel(x, y):
        d = g.distance(x, y)
        if d > g.board:
            return (0, 0, 0, 0)
        i, across = g.ring_at(d)
        if i is None:
            return (0, 0, 0, 255)
        (r, gr, b), _ = g.zones[i]
        if g.decimals > 0:
            b = 230 + int(across * 25 + 0.5)
        return (r, gr, b, 255)

    return png.encode(size, size, pixel)


def _outline(g, d, **kw):
    """The SVG shape of the points at distance d from the centre in the target's own measure."""
    c = g.half
    if g.shape == "plate":
        return svg.rect(c - d, c - d, 2 * d, 2 * d, max(1.0, d * 0.06), **kw)
    if g.shape == "silhouette":
        return svg.ellipse(c, c, d / 1.5, d / 0.9, **kw)
    return svg.circle(c, c, d, **kw)


def face_svg(target, size=256):
    """The printed face: a board, rings light outside and dark inside with their numbers, and a
    bright centre; each kind of target in its own colours."""
    g = Geometry(target, size)
    if g.shape == "plate":
        board, light, dark, centre, line = "#5b6672", "#e9edf0", "#39424c", P.brass, "#1d232a"
    elif g.shape == "silhouette":
        board, light, dark, centre, line = "#4d5a2c", "#e4dcc0", "#6f7f3c", P.red, "#2c3318"
    else:
        board, light, dark, centre, line = "#b98a55", P.paper, "#20242a", P.red, "#20242a"
    defs = svg.radial("grain", [(0, svg.shade(board, 1.15)), (1, svg.shade(board, 0.8))])
    parts = [_outline(g, g.board, fill="url(#grain)", stroke=svg.shade(board, 0.55), stroke_width=2)]
    dark_from = g.count // 2  # the inner half of the rings is printed dark
    for i in range(g.count):
        d = g.outer - i * g.width
        fill = centre if i == g.count - 1 else dark if i >= dark_from else light
        edge = light if i >= dark_from else line
        parts.append(_outline(g, d, fill=fill, stroke=edge, stroke_width=1.2))
    # Ring numbers above and below the centre, as printed on paper targets.
    if g.width >= 9:
        for i, (_, points) in enumerate(g.zones[:-1]):
            d = g.outer - (i + 0.5) * g.width
            colour = light if i >= dark_from else line
            for sign in (-1, 1):
                y = g.half + sign * (d / 0.9 if g.shape == "silhouette" else d)
                parts.append(svg.text(g.half, y + g.width * 0.25, str(points), g.width * 0.7, fill=colour,
                                      family="Roboto Condensed"))
    # A little wear: the board's edge catches the light at the top.
    parts.append(_outline(g, g.board - 3, fill="none", stroke="#ffffff", stroke_width=2, opacity="0.18"))
    return svg.document(size, size, "".join(parts), defs)
