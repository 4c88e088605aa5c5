"""The ranges: a card picture of each, and the pieces its 3D scene is built from (the sky, the
backdrop of hills or trees, the ground, the lane, the distance boards and the target stands).

Each range has its own light and colours; the shapes are the same kinds throughout.
"""
import math

from art import svg
from art.svg import P

LOOKS = {
    "meadow": dict(sky=("#7fb8e6", "#d6ecf7"), far="#8fa9a0", mid="#5d8a4a", near="#6f9f45", ground="#7aa84c",
                   lane="#93bd5e", trees="#2f5a2a", accent="#f2d16b", kind="trees"),
    "quarry": dict(sky=("#9ab3c9", "#e3e6e2"), far="#a79c8c", mid="#8c7f6e", near="#a3957f", ground="#b0a38a",
                   lane="#c2b59a", trees="#6f6454", accent="#e0a34a", kind="cliffs"),
    "dunes": dict(sky=("#e8a866", "#f7e1b5"), far="#d8b27a", mid="#c99a5c", near="#ddb67a", ground="#e2c08a",
                  lane="#ebcd98", trees="#a87a45", accent="#fff0c8", kind="dunes"),
}


def _ridge(width, base, height, seed, points=24, jag=0.5):
    """A ridge line across the picture: a path closed down to the bottom."""
    d = ["M0 %g" % base]
    for k in range(points + 1):
        x = width * k / points
        wave = math.sin(k * 0.9 + seed) * 0.5 + math.sin(k * 2.3 + seed * 1.7) * 0.3 * jag + math.sin(k * 0.37 + seed * 0.3) * 0.4
        d.append("L%g %g" % (x, base - height * (0.55 + 0.45 * wave)))
    d.append("L%g %g L0 %g Z" % (width, base + 2000, base + 2000))
    return " ".join(d)


def _tree_line(width, base, height, seed, count):
    parts = []
    for k in range(count):
        x = width * (k + 0.5) / count + 6 * math.sin(k * 3.1 + seed)
        h = height * (0.7 + 0.3 * math.sin(k * 1.7 + seed) ** 2)
        w = h * 0.45
        parts.append("M%g %g L%g %g L%g %g Z" % (x - w, base, x, base - h, x + w, base))
        parts.append("M%g %g L%g %g L%g %g Z" % (x - w * 0.8, base - h * 0.35, x, base - h * 1.12, x + w * 0.8, base - h * 0.35))
    return " ".join(parts)


def _dune_line(width, base, height, seed, count):
    d = ["M0 %g" % base]
    for k in range(count):
        x0 = width * k / count
        x1 = width * (k + 1) / count
        h = height * (0.6 + 0.4 * math.sin(k * 2.1 + seed) ** 2)
        d.append("Q%g %g %g %g" % (x0 + (x1 - x0) * 0.65, base - h * 2, x1, base))
    d.append("L%g %g L0 %g Z" % (width, base + 2000, base + 2000))
    return " ".join(d)


def backdrop_layers(look, width, base, scale=1.0):
    """Far ridge, middle ridge and the near line of trees, cliffs or dunes, as SVG shapes whose
    foot is at y = base."""
    parts = [svg.path(_ridge(width, base, 120 * scale, 1.3, 18, 0.4), fill=look["far"], opacity="0.85"),
             svg.path(_ridge(width, base + 8 * scale, 70 * scale, 4.1, 30, 0.9), fill=look["mid"])]
    if look["kind"] == "trees":
        parts.append(svg.path(_tree_line(width, base + 10 * scale, 70 * scale, 2.0, int(width / (26 * scale))),
                              fill=look["trees"]))
    elif look["kind"] == "cliffs":
        parts.append(svg.path(_ridge(width, base + 10 * scale, 95 * scale, 7.7, 12, 1.6), fill=look["trees"]))
        for k in range(6):
            x = width * (k + 0.3) / 6
            parts.append(svg.path("M%g %g l%g %g" % (x, base - 30 * scale, 18 * scale, 26 * scale), stroke=svg.shade(look["trees"], 0.7),
                                  stroke_width=3 * scale, fill="none"))
    else:
        parts.append(svg.path(_dune_line(width, base + 10 * scale, 40 * scale, 0.7, 5), fill=look["trees"]))
    return "".join(parts)


def card(name, width=512, height=288):
    """The range's picture on its card: the view down the range in its light."""
    look = LOOKS[name]
    defs = svg.linear("sky", [(0, look["sky"][0]), (1, look["sky"][1])]) + svg.linear(
        "ground", [(0, look["ground"]), (1, svg.shade(look["ground"], 0.8))])
    horizon = height * 0.58
    parts = [svg.rect(0, 0, width, height, 0, fill="url(#sky)")]
    if name == "dunes":
        parts.append(svg.circle(width * 0.72, horizon - 70, 34, fill="#fff4d0", opacity="0.9"))
    else:
        parts.append(svg.circle(width * 0.8, 46, 22, fill="#fffbe8", opacity="0.9"))
        for k, (x, y, s) in enumerate(((80, 50, 1.0), (260, 34, 0.7), (380, 70, 0.8))):
            parts.append(svg.group(svg.ellipse(0, 0, 40, 12, fill="#ffffff", opacity="0.8") +
                                   svg.ellipse(18, -8, 24, 12, fill="#ffffff", opacity="0.8"),
                                   "translate(%g,%g) scale(%g)" % (x, y, s)))
    parts.append(backdrop_layers(look, width, horizon, 0.6))
    parts.append(svg.rect(0, horizon, width, height - horizon, 0, fill="url(#ground)"))
    # The lane running to the far targets, in perspective.
    vx = width / 2
    parts.append(svg.path("M%g %g L%g %g L%g %g L%g %g Z" % (vx - 6, horizon, vx + 6, horizon, vx + 110, height, vx - 110, height),
                          fill=look["lane"]))
    for k, t in enumerate((0.18, 0.38, 0.62)):
        y = horizon + (height - horizon) * t
        x = vx + 18 + 120 * t
        s = 0.4 + t
        parts.append(svg.rect(x, y - 26 * s, 4 * s, 26 * s, 0, fill=P.wood_dark))
        parts.append(svg.rect(x - 10 * s, y - 34 * s, 24 * s, 14 * s, 2, fill=P.paper, stroke=P.wood_dark, stroke_width=1))
    # Two targets on their stands down the lane.
    for t, r in ((0.1, 7), (0.3, 12)):
        y = horizon + (height - horizon) * t
        parts.append(svg.rect(vx - r * 0.5, y - r, 2, r * 1.2, 0, fill=P.wood_dark))
        parts.append(svg.rect(vx + r * 0.5 - 2, y - r, 2, r * 1.2, 0, fill=P.wood_dark))
        parts.append(svg.circle(vx, y - r * 1.6, r, fill=P.paper, stroke=P.ink, stroke_width=1))
        parts.append(svg.circle(vx, y - r * 1.6, r * 0.55, fill=P.ink))
        parts.append(svg.circle(vx, y - r * 1.6, r * 0.2, fill=P.red))
    parts.append(svg.rect(0, 0, width, height, 0, fill="none", stroke=P.ink, stroke_width=4))
    return svg.document(width, height, "".join(parts), defs)


def screen_background(name, width=1280, height=720, dim=0.0):
    """The range's card picture drawn over a whole screen, without its frame: the same view at
    the screen's size (the card's drawing scaled, so its shapes keep their proportions). With
    dim, a veil of the night's blue darkens it, deepest at the edges, for screens whose panels
    and texts stand in front of it."""
    picture = card(name)
    frame = picture.rfind('<rect x="0" y="0" width="512" height="288" rx="0" fill="none"')
    if frame >= 0:
        picture = picture[:frame] + picture[picture.index("/>", frame) + 2:]
    if dim:
        veil = ('<radialGradient id="veil" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="%s" stop-opacity="%g"/>'
                '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>' % (P.night, dim, P.ink, min(1.0, dim + 0.25)))
        picture = picture.replace("<defs>", "<defs>" + veil, 1)
        end = picture.rfind("</svg>")
        picture = picture[:end] + svg.rect(0, 0, 512, 288, 0, fill="url(#veil)") + "\n" + picture[end:]
    return picture.replace('width="512" height="288"', 'width="%d" height="%d" preserveAspectRatio="xMidYMid slice"' % (width, height), 1)


def backdrop(name, width=2048, height=512):
    """The range's backdrop, seen from the firing line: hills and their trees against a clear
    sky, which is left transparent so the camera's sky shows."""
    look = LOOKS[name]
    return svg.document(width, height, backdrop_layers(look, width, height - 40, 2.4) +
                        svg.rect(0, height - 40, width, 40, 0, fill=look["trees"]))


def sky(name, width=64, height=512):
    look = LOOKS[name]
    defs = svg.linear("sky", [(0, look["sky"][0]), (1, look["sky"][1])])
    return svg.document(width, height, svg.rect(0, 0, width, height, 0, fill="url(#sky)"), defs)


def ground(name, size=512, lane=False):
    """The grass, gravel or sand underfoot, with a little mottling; the lane a mown strip."""
    look = LOOKS[name]
    base = look["lane"] if lane else look["ground"]
    parts = [svg.rect(0, 0, size, size, 0, fill=base)]
    for k in range(160):
        x = (k * 97) % size
        y = (k * 61 + (k * k) % 37) % size
        r = 6 + (k * 13) % 18
        parts.append(svg.ellipse(x, y, r * 1.6, r * 0.5, fill=svg.shade(base, 0.88 if k % 2 else 1.08), opacity="0.6"))
    if lane:
        for k in range(8):
            parts.append(svg.rect(0, k * size / 8, size, size / 16, 0, fill=svg.shade(base, 1.05), opacity="0.5"))
    return svg.document(size, size, "".join(parts))


def distance_board(distance, width=256, height=160):
    """A white board with the distance in big black figures."""
    return svg.document(width, height, svg.rect(4, 4, width - 8, height - 8, 10, fill=P.paper, stroke=P.ink, stroke_width=8) +
                        svg.text(width / 2, height * 0.66, "%d" % distance, height * 0.55, fill=P.ink, family="Roboto Condensed") +
                        svg.text(width / 2, height * 0.9, "m", height * 0.16, fill=P.steel, family="Roboto Condensed"))


def post(width=32, height=256):
    return svg.document(width, height, svg.rect(2, 0, width - 4, height, 3, fill=P.wood, stroke=P.wood_dark, stroke_width=3) +
                        svg.rect(6, 0, 4, height, 0, fill=P.wood_light, opacity="0.6"))


def hole(size=64):
    """A bullet hole through a target: a dark hole with a torn, pale rim."""
    c = size / 2
    rim = []
    for k in range(14):
        a = 2 * math.pi * k / 14
        r = c * (0.62 + 0.14 * ((k * 5) % 3) / 2)
        rim.append((c + r * math.cos(a), c + r * math.sin(a)))
    return svg.document(size, size, svg.poly(rim, fill="#d9cfb4", stroke="#6b604a", stroke_width=1.5) +
                        svg.circle(c, c, c * 0.4, fill="#0e0f10") + svg.circle(c - c * 0.1, c - c * 0.1, c * 0.12, fill="#3a3a3a"))
