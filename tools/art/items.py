"""Crates, achievement badges and the sight-category icons."""
import math

from art import icons, svg
from art.svg import P

# Crates by tier: wood with iron bands, steel with brass, and a gilded chest.
CRATES = {
    1: dict(body=P.wood_light, dark=P.wood, band=P.gunmetal_light, gem=P.rarity[2]),
    2: dict(body="#6f8296", dark="#465666", band=P.brass, gem=P.rarity[3]),
    3: dict(body="#4a2f6b", dark="#2e1c45", band="#f5c64a", gem=P.rarity[5]),
}


def crate(tier, open_=False, size=256):
    c = CRATES[tier]
    parts = [svg.ellipse(128, 228, 100, 16, fill="#000000", opacity="0.25")]
    # The box.
    parts.append(svg.rect(36, 110, 184, 112, 12, fill=c["body"], stroke=P.ink, stroke_width=6))
    for x in (60, 108, 156):
        parts.append(svg.rect(x, 114, 3, 104, 1, fill=c["dark"], opacity="0.6"))
    parts.append(svg.rect(36, 150, 184, 22, 4, fill=c["band"], stroke=P.ink, stroke_width=4))
    parts.append(svg.rect(64, 110, 24, 112, 4, fill=c["band"], stroke=P.ink, stroke_width=4))
    parts.append(svg.rect(168, 110, 24, 112, 4, fill=c["band"], stroke=P.ink, stroke_width=4))
    if open_:
        # The lid thrown back and the light of the prize pouring out.
        parts.append(svg.path("M36 110 L220 110 L200 60 L56 60 Z", fill=svg.shade(c["dark"], 0.6), stroke=P.ink, stroke_width=5))
        for k in range(7):
            a = math.radians(-150 + k * 20)
            parts.append(svg.poly([(128, 108), (128 + 150 * math.cos(a - 0.08), 108 + 150 * math.sin(a - 0.08)),
                                   (128 + 150 * math.cos(a + 0.08), 108 + 150 * math.sin(a + 0.08))], fill="#fff3c4",
                                  opacity="0.55"))
        parts.append(svg.ellipse(128, 108, 80, 14, fill="#fff8dc", opacity="0.9"))
        parts.append(svg.path("M52 96 L204 96 L212 40 L44 40 Z", fill=c["body"], stroke=P.ink, stroke_width=5,
                              transform="rotate(-12 52 96)"))
    else:
        parts.append(svg.path("M30 116 L226 116 L218 72 C200 56 56 56 38 72 Z", fill=c["body"], stroke=P.ink, stroke_width=6))
        parts.append(svg.rect(64, 62, 24, 54, 4, fill=c["band"], stroke=P.ink, stroke_width=4))
        parts.append(svg.rect(168, 62, 24, 54, 4, fill=c["band"], stroke=P.ink, stroke_width=4))
        parts.append(svg.rect(106, 98, 44, 44, 8, fill=c["band"], stroke=P.ink, stroke_width=5))
        parts.append(svg.circle(128, 120, 11, fill=c["gem"], stroke=P.ink, stroke_width=4))
        parts.append(svg.path("M44 74 C70 64 120 62 150 64", fill="none", stroke="#ffffff", stroke_width=5, opacity="0.3",
                              stroke_linecap="round"))
    return svg.document(size, size, "".join(parts))


ACHIEVEMENTS = {
    # A first shot: a bullet with a spark.
    "ach_first_shot": (P.red, lambda ink: svg.rect(52, 30, 24, 56, 6, fill=P.brass, stroke=ink, stroke_width=4) +
                       svg.path("M52 36 C52 14 76 14 76 36 Z", fill=P.gunmetal_light, stroke=ink, stroke_width=4) +
                       svg.rect(48, 86, 32, 12, 3, fill=P.brass_dark, stroke=ink, stroke_width=4)),
    # A first win: a laurel around a star.
    "ach_first_win": (P.sky, lambda ink: svg.path(icons.star(64, 62, 28, 12), fill=P.brass, stroke=ink, stroke_width=4) +
                      "".join(svg.ellipse(64 + 38 * math.cos(math.radians(a)), 62 + 38 * math.sin(math.radians(a)), 8, 4,
                                          fill=P.leaf, stroke=ink, stroke_width=2,
                                          transform="rotate(%g %g %g)" % (a + 90, 64 + 38 * math.cos(math.radians(a)),
                                                                         62 + 38 * math.sin(math.radians(a))))
                              for a in (100, 125, 150, 175, 200, 340, 5, 30, 55, 80))),
    # A bull's-eye: a target with an arrow-straight hit.
    "ach_bullseye": (P.olive, lambda ink: svg.circle(64, 62, 34, fill=P.paper, stroke=ink, stroke_width=4) +
                     svg.circle(64, 62, 22, fill=P.ink) + svg.circle(64, 62, 10, fill=P.red) +
                     svg.circle(64, 62, 4, fill=ink)),
}


def achievement(name, locked=False, size=128):
    colour, emblem = ACHIEVEMENTS[name]
    plate = P.steel if locked else colour
    body = (svg.path(_shield(), fill=svg.shade(plate, 0.6), stroke=P.ink, stroke_width=6, transform="translate(0,6)") +
            svg.path(_shield(), fill=plate, stroke=P.ink, stroke_width=6) +
            svg.path(_shield(0.84), fill="none", stroke=svg.shade(plate, 1.4), stroke_width=3, opacity="0.7") +
            svg.group(emblem(P.ink), "translate(0,-2)"))
    if locked:
        body = svg.group(body, opacity="0.55") + svg.group(icons.glyph("lock"), "translate(60,60) scale(0.5)")
    return svg.document(128, 128, svg.group(body, "scale(%g)" % (size / 128)))


def _shield(k=1.0):
    pts = [(64, 8), (110, 22), (106, 74), (64, 118), (22, 74), (18, 22)]
    return "M" + " L".join("%g %g" % (64 + (x - 64) * k, 62 + (y - 62) * k) for x, y in pts) + " Z"


def _category_parts(kind):
    """The sight category on a round plate, 128 across: a front post, a chevron or a cross-hair."""
    colour = {"iron": P.steel, "acog": P.brass_dark, "tele": P.sky_dark}[kind]
    parts = [svg.circle(64, 68, 58, fill=svg.shade(colour, 0.6), stroke=P.ink, stroke_width=6),
             svg.circle(64, 62, 58, fill=colour, stroke=P.ink, stroke_width=6),
             svg.circle(64, 62, 40, fill="#d7e6c8", stroke=P.ink, stroke_width=4)]
    if kind == "iron":
        parts.append(svg.path("M58 102 L58 62 L70 62 L70 102 Z", fill=P.ink))
        parts.append(svg.path("M36 92 A30 30 0 0 1 92 92", fill="none", stroke=P.ink, stroke_width=6))
    elif kind == "acog":
        parts.append(svg.path("M48 76 L64 56 L80 76", fill="none", stroke="#e8401c", stroke_width=7, stroke_linecap="round",
                              stroke_linejoin="round"))
        parts.append(svg.line(64, 80, 64, 100, stroke=P.ink, stroke_width=4))
    else:
        parts.append(svg.line(24, 62, 104, 62, stroke=P.ink, stroke_width=4))
        parts.append(svg.line(64, 22, 64, 102, stroke=P.ink, stroke_width=4))
        parts.append(svg.circle(64, 62, 16, fill="none", stroke=P.ink, stroke_width=3))
    return "".join(parts)


def category_icon(kind, size=128):
    return svg.document(128, 128, svg.group(_category_parts(kind), "scale(%g)" % (size / 128)))


def category_card(kind, w=180, h=260):
    """The home screen's card of a sight category, drawn at the size it is shown: a tall card
    in the category's colour with its icon above the place of its name, so that it stretches
    whole and the icon keeps its shape."""
    colour = {"iron": P.steel, "acog": P.brass_dark, "tele": P.sky_dark}[kind]
    gid = "card_" + kind
    defs = svg.linear(gid, [(0, svg.shade(colour, 0.9)), (1, P.night)])
    parts = [svg.rect(3, 3, w - 6, h - 6, 16, fill="url(#%s)" % gid, stroke=P.ink, stroke_width=5),
             svg.rect(10, 10, w - 20, h - 20, 11, fill="none", stroke=svg.shade(colour, 1.4), stroke_width=2, opacity="0.7"),
             svg.rect(12, 9, w - 24, h * 0.3, 10, fill="#ffffff", opacity="0.12"),
             # the band the category's name sits on
             svg.rect(14, h - 54, w - 28, 42, 10, fill=P.ink, opacity="0.45"),
             svg.group(_category_parts(kind), "translate(%g,%g)" % ((w - 128) / 2, 44))]
    return svg.document(w, h, "".join(parts), defs), w, h, None


def scope_ring(kind, size=256):
    """The eyepiece of a scope seen end on."""
    colour = P.brass_dark if kind == "acog" else P.sky_dark
    body = (svg.circle(128, 128, 120, fill=P.gunmetal, stroke=P.ink, stroke_width=8) +
            svg.circle(128, 128, 92, fill="#0c1014", stroke=P.ink, stroke_width=4) +
            svg.circle(128, 128, 80, fill=colour, opacity="0.45") +
            svg.path("M80 90 A64 64 0 0 1 140 64", fill="none", stroke="#ffffff", stroke_width=8, opacity="0.3", stroke_linecap="round"))
    return svg.document(size, size, body)
