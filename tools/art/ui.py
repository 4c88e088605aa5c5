"""The interface's pieces: panels, cards, buttons, bars, ribbons, badges and effects.

Panels, cards, buttons and bars are drawn small and stretched by their borders (the corners
keep their size, the middle stretches), so one picture serves every size it is shown at.
Each maker returns (svg, width, height, border) with border as (left, bottom, right, top)
pixels, or None for a picture that stretches whole.
"""
import hashlib
import math

from art import icons, svg
from art.svg import P


def _box(w, h, r, top, bottom, outline, inner=None, lip=0, gloss=True):
    """A rounded box lit from the top, with an optional darker lip below (a raised button)."""
    # Named from its colours and size, not Python's hash(), which differs from run to run.
    gid = "g" + hashlib.sha1(repr((top, bottom, w, h)).encode()).hexdigest()[:6]
    defs = svg.linear(gid, [(0, top), (1, bottom)])
    parts = []
    if lip:
        parts.append(svg.rect(3, 3 + lip, w - 6, h - 6 - lip, r, fill=svg.shade(bottom, 0.6), stroke=outline, stroke_width=4))
    parts.append(svg.rect(3, 3, w - 6, h - 6 - lip, r, fill="url(#%s)" % gid, stroke=outline, stroke_width=4))
    if inner:
        parts.append(svg.rect(8, 8, w - 16, h - 16 - lip, max(1, r - 5), fill="none", stroke=inner, stroke_width=2, opacity="0.7"))
    if gloss:
        parts.append(svg.rect(9, 7, w - 18, (h - lip) * 0.34, max(1, r - 6), fill="#ffffff", opacity="0.16"))
    return svg.document(w, h, "".join(parts), defs)


def panel(top=P.slate, bottom=P.night, outline=P.ink, inner=P.steel, size=96, radius=20):
    return _box(size, size, radius, top, bottom, outline, inner, gloss=False), size, size, (32, 32, 32, 32)


def card(top, bottom, inner=None, size=96, radius=14):
    return _box(size, size, radius, top, bottom, P.ink, inner or svg.shade(top, 1.3), gloss=True), size, size, (28, 28, 28, 28)


def button(colour, w=128, h=72):
    return _box(w, h, 16, svg.shade(colour, 1.18), colour, P.ink, svg.shade(colour, 1.45), lip=6), w, h, (28, 30, 28, 30)


def round_button(colour, glyph, size=128):
    """A round, raised button with a glyph: the buttons that need no words."""
    body = (svg.circle(64, 70, 58, fill=svg.shade(colour, 0.6), stroke=P.ink, stroke_width=5) +
            svg.circle(64, 62, 58, fill=colour, stroke=P.ink, stroke_width=5) +
            svg.circle(64, 62, 51, fill="none", stroke=svg.shade(colour, 1.4), stroke_width=2, opacity="0.7") +
            svg.path("M24 48 A44 44 0 0 1 72 16", fill="none", stroke="#ffffff", stroke_width=6, opacity="0.3",
                     stroke_linecap="round") +
            svg.group(icons.glyph(glyph), "translate(22,20) scale(0.66)"))
    return svg.document(size, size, svg.group(body, "scale(%g)" % (size / 128))), size, size, None


def square_button(colour, glyph, size=128):
    """A rounded square button with a glyph (tabs and tool buttons)."""
    body = (svg.rect(6, 12, 116, 110, 22, fill=svg.shade(colour, 0.6), stroke=P.ink, stroke_width=5) +
            svg.rect(6, 6, 116, 110, 22, fill=colour, stroke=P.ink, stroke_width=5) +
            svg.rect(14, 12, 100, 36, 14, fill="#ffffff", opacity="0.15") +
            svg.group(icons.glyph(glyph), "translate(23,20) scale(0.64)"))
    return svg.document(size, size, body), size, size, None


def bar_back(w=64, h=24):
    r = h / 2
    body = (svg.rect(2, 2, w - 4, h - 4, r - 2, fill="#141b24", stroke=P.ink, stroke_width=3) +
            svg.rect(5, h / 2, w - 10, h / 2 - 5, r / 2, fill="#000000", opacity="0.25"))
    return svg.document(w, h, body), w, h, (r, r, r, r)


def bar_fill(colour, w=64, h=24):
    r = h / 2
    gid = "bar" + colour.lstrip("#")
    defs = svg.linear(gid, [(0, svg.shade(colour, 1.35)), (0.5, colour), (1, svg.shade(colour, 0.75))])
    body = (svg.rect(2, 2, w - 4, h - 4, r - 2, fill="url(#%s)" % gid, stroke=svg.shade(colour, 0.5), stroke_width=2) +
            svg.rect(6, 4, w - 12, h * 0.28, h * 0.14, fill="#ffffff", opacity="0.35"))
    return svg.document(w, h, body, defs), w, h, (r, r, r, r)


def bar_framed(colour, w=64, h=24):
    """A bar that is its own track: the full picture shows the fill inside a dark frame."""
    r = h / 2
    body = (svg.rect(1, 1, w - 2, h - 2, r - 1, fill="#141b24", stroke=P.ink, stroke_width=2) +
            svg.rect(4, 4, w - 8, h - 8, r - 4, fill=colour) + svg.rect(7, 5, w - 14, h * 0.22, h * 0.1, fill="#ffffff", opacity="0.3"))
    return svg.document(w, h, body), w, h, (r, r, r, r)


def ribbon(colour, w=128, h=40):
    """A flat ribbon with notched ends, for bands across cards."""
    n = h * 0.35
    body = (svg.poly([(0, 4), (w, 4), (w - n, h / 2), (w, h - 4), (0, h - 4), (n, h / 2)], fill=svg.shade(colour, 0.7)) +
            svg.rect(n * 0.6, 4, w - n * 1.2, h - 8, 3, fill=colour, stroke=P.ink, stroke_width=3) +
            svg.rect(n * 0.6 + 4, 7, w - n * 1.2 - 8, (h - 8) * 0.3, 2, fill="#ffffff", opacity="0.2"))
    return svg.document(w, h, body), w, h, (int(n + 6), 0, int(n + 6), 0)


def row(top, bottom, accent=None, w=128, h=48):
    parts = [svg.rect(2, 2, w - 4, h - 4, 10, fill=bottom, stroke=P.ink, stroke_width=3),
             svg.rect(5, 5, w - 10, (h - 10) * 0.45, 7, fill=top, opacity="0.55")]
    if accent:
        parts.append(svg.rect(2, 2, 12, h - 4, 6, fill=accent, stroke=P.ink, stroke_width=3))
    return svg.document(w, h, "".join(parts)), w, h, (20, 16, 16, 16)


def field(w=96, h=48):
    """A sunken box for typing or ticking into."""
    body = (svg.rect(2, 2, w - 4, h - 4, 8, fill="#121820", stroke=P.ink, stroke_width=3) +
            svg.rect(4, 4, w - 8, h * 0.3, 6, fill="#000000", opacity="0.3") +
            svg.rect(2, 2, w - 4, h - 4, 8, fill="none", stroke=P.steel, stroke_width=1.5))
    return svg.document(w, h, body), w, h, (14, 14, 14, 14)


def mask(alpha=0.78):
    return svg.document(8, 8, svg.rect(0, 0, 8, 8, 0, fill="#0a0e14", opacity="%g" % alpha)), 8, 8, None


def glow(colour=P.brass, size=256):
    defs = svg.radial("glow", [(0, svg.shade(colour, 1.4), 0.95), (0.35, colour, 0.55), (1, colour, 0.0)])
    rays = []
    for k in range(12):
        a = 2 * math.pi * k / 12
        b = a + 0.12
        rays.append(svg.poly([(128, 128), (128 + 128 * math.cos(a), 128 + 128 * math.sin(a)),
                              (128 + 128 * math.cos(b), 128 + 128 * math.sin(b))], fill="#ffffff", opacity="0.12"))
    return svg.document(size, size, svg.circle(128, 128, 128, fill="url(#glow)") + "".join(rays), defs), size, size, None


def dot(colour=P.red, size=48):
    body = (svg.circle(24, 25, 19, fill=svg.shade(colour, 0.6), stroke=P.ink, stroke_width=3) +
            svg.circle(24, 23, 19, fill=colour, stroke=P.paper, stroke_width=3) + svg.circle(19, 17, 5, fill="#ffffff", opacity="0.5"))
    return svg.document(48, 48, body), size, size, None


def star_badge(colour=P.red, size=96):
    body = (svg.path(icons.star(48, 50, 44, 30, points=12, turn=0), fill=svg.shade(colour, 0.6), stroke=P.ink, stroke_width=4) +
            svg.path(icons.star(48, 46, 44, 30, points=12, turn=0), fill=colour, stroke=P.ink, stroke_width=4) +
            svg.path(icons.star(48, 46, 16, 7), fill=P.paper))
    return svg.document(96, 96, body), size, size, None


def tag(colour=P.brass, w=128, h=64):
    """A price tag: a label that shows a discount or an offer."""
    body = (svg.poly([(22, 4), (w - 4, 4), (w - 4, h - 4), (22, h - 4), (4, h / 2)], fill=colour, stroke=P.ink, stroke_width=4) +
            svg.circle(22, h / 2, 5, fill=P.ink) + svg.rect(30, 8, w - 40, h * 0.25, 4, fill="#ffffff", opacity="0.25"))
    return svg.document(w, h, body), w, h, (34, 16, 16, 16)


def veil(size=32):
    """A plain white veil the code tints: a card's dark cover."""
    return svg.document(32, 32, svg.rect(0, 0, 32, 32, 6, fill="#ffffff", opacity="0.75")), size, size, (8, 8, 8, 8)


def lock_overlay(size=96):
    """A dark veil over a locked card, with a padlock in its middle."""
    body = svg.rect(0, 0, 96, 96, 12, fill="#0a0e14", opacity="0.72") + svg.group(icons.glyph("lock"), "translate(24,24) scale(0.375)")
    return svg.document(96, 96, body), size, size, None


def highlight_frame(colour=P.brass, size=96):
    """A bright frame with an open middle: the card in use."""
    body = (svg.rect(3, 3, 90, 90, 16, fill="none", stroke=P.ink, stroke_width=10) +
            svg.rect(3, 3, 90, 90, 16, fill="none", stroke=colour, stroke_width=6) +
            svg.rect(9, 9, 78, 78, 12, fill="none", stroke="#ffffff", stroke_width=1.5, opacity="0.5"))
    return svg.document(96, 96, body), size, size, (24, 24, 24, 24)


def medal(colour, number, size=128):
    ribbon_colour = {1: P.red, 2: P.sky_dark, 3: P.olive}[number]
    body = (svg.poly([(40, 0), (60, 0), (72, 50), (52, 56)], fill=ribbon_colour, stroke=P.ink, stroke_width=4) +
            svg.poly([(88, 0), (68, 0), (56, 50), (76, 56)], fill=svg.shade(ribbon_colour, 0.75), stroke=P.ink, stroke_width=4) +
            svg.circle(64, 82, 40, fill=svg.shade(colour, 0.6), stroke=P.ink, stroke_width=5) +
            svg.circle(64, 78, 40, fill=colour, stroke=P.ink, stroke_width=5) +
            svg.circle(64, 78, 30, fill="none", stroke=svg.shade(colour, 0.7), stroke_width=3) +
            svg.text(64, 92, str(number), 40, fill=svg.shade(colour, 0.45)))
    return svg.document(128, 128, body), size, size, None


def trophy(colour=P.brass, size=128, league=None):
    """A cup on a plinth; a league's cup carries its mark."""
    body = (svg.rect(34, 104, 60, 16, 4, fill=P.wood, stroke=P.ink, stroke_width=4) +
            svg.rect(50, 84, 28, 22, 3, fill=svg.shade(colour, 0.7), stroke=P.ink, stroke_width=4) +
            svg.path("M30 22 C10 22 10 58 40 62", fill="none", stroke=P.ink, stroke_width=12) +
            svg.path("M98 22 C118 22 118 58 88 62", fill="none", stroke=P.ink, stroke_width=12) +
            svg.path("M30 22 C10 22 10 58 40 62", fill="none", stroke=colour, stroke_width=6) +
            svg.path("M98 22 C118 22 118 58 88 62", fill="none", stroke=colour, stroke_width=6) +
            svg.path("M28 12 L100 12 C100 60 86 84 64 86 C42 84 28 60 28 12 Z", fill=colour, stroke=P.ink, stroke_width=5) +
            svg.path("M40 20 C40 50 48 68 58 74", fill="none", stroke="#ffffff", stroke_width=5, opacity="0.4", stroke_linecap="round"))
    if league:
        body += svg.path(icons.star(64, 42, 16, 7), fill=league, stroke=P.ink, stroke_width=2)
    return svg.document(128, 128, body), size, size, None


def burst(kind, size=256):
    """A burst of coins or notes flying out, for rewards."""
    parts = [svg.circle(128, 128, 70, fill=P.brass if kind == "coins" else P.buck, opacity="0.25")]
    for k in range(10):
        a = 2 * math.pi * k / 10 + 0.3
        r = 70 + 30 * (k % 3)
        x, y = 128 + r * math.cos(a), 128 + r * math.sin(a)
        if kind == "coins":
            parts.append(svg.ellipse(x, y + 3, 17, 15, fill=P.brass_dark, stroke=P.ink, stroke_width=3))
            parts.append(svg.ellipse(x, y, 17, 15, fill=P.brass, stroke=P.ink, stroke_width=3))
            parts.append(svg.ellipse(x, y, 9, 8, fill="none", stroke=P.brass_dark, stroke_width=2))
        else:
            parts.append(svg.rect(x - 18, y - 10, 36, 20, 4, fill=P.buck, stroke=P.ink, stroke_width=3,
                                  transform="rotate(%g %g %g)" % (math.degrees(a), x, y)))
    for k in range(8):
        a = 2 * math.pi * k / 8
        parts.append(svg.path(icons.star(128 + 40 * math.cos(a), 128 + 40 * math.sin(a), 9, 3, 4), fill="#ffffff", opacity="0.85"))
    return svg.document(256, 256, "".join(parts)), size, size, None


def sparks(size=128):
    parts = []
    for k in range(10):
        a = 2 * math.pi * k / 10
        r = 40 + 20 * (k % 2)
        parts.append(svg.line(64 + 10 * math.cos(a), 64 + 10 * math.sin(a), 64 + r * math.cos(a), 64 + r * math.sin(a),
                              stroke="#ffd45a", stroke_width=5, stroke_linecap="round"))
    parts.append(svg.circle(64, 64, 12, fill="#fff6d8"))
    return svg.document(128, 128, "".join(parts)), size, size, None


def flash(size=256):
    defs = svg.radial("flash", [(0, "#ffffff", 1.0), (0.4, "#fff3c4", 0.7), (1, "#ffd45a", 0.0)])
    return svg.document(256, 256, svg.circle(128, 128, 128, fill="url(#flash)"), defs), size, size, None


def wheel(slices=8, size=512):
    """The fortune wheel: coloured slices with pegs on the rim and a hub."""
    colours = [P.red, P.brass, P.olive, P.sky, P.red, P.buck, "#9c5fc9", P.brass]
    c = 256
    parts = [svg.circle(c, c + 8, 250, fill=P.ink), svg.circle(c, c, 250, fill=P.wood_dark, stroke=P.ink, stroke_width=6)]
    for k in range(slices):
        a0 = 2 * math.pi * k / slices - math.pi / 2 - math.pi / slices
        a1 = a0 + 2 * math.pi / slices
        r = 226
        parts.append(svg.path("M%g %g L%g %g A%g %g 0 0 1 %g %g Z" % (c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r,
                                                                    c + r * math.cos(a1), c + r * math.sin(a1)),
                              fill=colours[k % len(colours)], stroke=P.ink, stroke_width=4))
        parts.append(svg.path("M%g %g L%g %g A%g %g 0 0 1 %g %g Z" % (
            c + 120 * math.cos(a0), c + 120 * math.sin(a0), c + r * math.cos(a0), c + r * math.sin(a0), r, r,
            c + r * math.cos(a1), c + r * math.sin(a1)), fill="#ffffff", opacity="0.12"))
    for k in range(slices * 2):
        a = 2 * math.pi * k / (slices * 2) - math.pi / 2 - math.pi / slices
        parts.append(svg.circle(c + 238 * math.cos(a), c + 238 * math.sin(a), 7, fill=P.brass, stroke=P.ink, stroke_width=3))
    parts.append(svg.circle(c, c, 54, fill=P.brass, stroke=P.ink, stroke_width=6))
    parts.append(svg.circle(c, c, 36, fill=P.brass_dark, stroke=P.ink, stroke_width=4))
    parts.append(svg.path(icons.star(c, c, 24, 10), fill=P.paper))
    return svg.document(size, size, "".join(parts)), size, size, None


def pointer(size=128):
    body = svg.poly([(64, 120), (28, 20), (100, 20)], fill=P.red, stroke=P.ink, stroke_width=6) + svg.circle(
        64, 30, 14, fill=P.paper, stroke=P.ink, stroke_width=4)
    return svg.document(128, 128, body), size, size, None


def avatar(size=256):
    """The default player picture: a shooter in a cap and ear defenders against the sky."""
    defs = svg.linear("av", [(0, "#7fb8e6"), (1, "#cfe6f2")])
    body = (svg.rect(0, 0, 256, 256, 28, fill="url(#av)") +
            svg.path("M40 256 C44 190 86 170 128 170 C170 170 212 190 216 256 Z", fill=P.olive, stroke=P.ink, stroke_width=6) +
            svg.path("M96 182 L128 214 L160 182", fill="none", stroke=P.olive_dark, stroke_width=8) +
            svg.circle(128, 116, 50, fill="#e8b98c", stroke=P.ink, stroke_width=6) +
            svg.path("M74 104 C74 56 182 56 182 104 Z", fill=P.brass_dark, stroke=P.ink, stroke_width=6) +
            svg.path("M170 100 L214 112 L170 116 Z", fill=P.brass_dark, stroke=P.ink, stroke_width=5) +
            svg.rect(66, 104, 18, 34, 8, fill=P.red, stroke=P.ink, stroke_width=5) +
            svg.rect(172, 104, 18, 34, 8, fill=P.red, stroke=P.ink, stroke_width=5) +
            svg.circle(110, 124, 5, fill=P.ink) + svg.circle(146, 124, 5, fill=P.ink) +
            svg.path("M112 146 Q128 156 144 146", fill="none", stroke=P.ink, stroke_width=5, stroke_linecap="round") +
            svg.rect(3, 3, 250, 250, 26, fill="none", stroke=P.ink, stroke_width=6))
    return svg.document(256, 256, body, defs), size, size, None


def weapon_slot(colour, w=128, h=72):
    """The weapon bar's slot behind a rifle: a dark plate with a rarity stripe."""
    body = (svg.rect(3, 3, w - 6, h - 6, 12, fill=P.night, stroke=P.ink, stroke_width=4) +
            svg.rect(3, h - 16, w - 6, 13, 6, fill=colour) + svg.rect(8, 8, w - 16, (h - 24) * 0.4, 8, fill="#ffffff", opacity="0.08"))
    return svg.document(w, h, body), w, h, (24, 24, 24, 24)


def title_logo(w=720, h=200):
    """The game's name as the login screen shows it: bold letters on a dark plate, with the
    scope's cross-hair standing in for a sight picture beside them."""
    parts = [svg.rect(6, 20, w - 12, h - 34, 28, fill=P.ink, opacity="0.72"),
             svg.rect(12, 26, w - 24, h - 46, 22, fill="none", stroke=P.brass, stroke_width=4, opacity="0.9")]
    cx, cy, r = 112, h / 2 - 4, 58
    parts += [svg.circle(cx, cy, r, fill="#0c1014", stroke=P.brass, stroke_width=8),
              svg.circle(cx, cy, r - 18, fill="none", stroke=P.cream, stroke_width=3, opacity="0.8"),
              svg.line(cx - r + 10, cy, cx + r - 10, cy, stroke=P.cream, stroke_width=3),
              svg.line(cx, cy - r + 10, cx, cy + r - 10, stroke=P.cream, stroke_width=3),
              svg.circle(cx, cy, 6, fill=P.red)]
    parts.append(svg.text(w / 2 + 70, h / 2 + 36, "KESTRUNE", 104, fill=P.ink, stroke=P.ink, stroke_width=10,
                          stroke_linejoin="round", letter_spacing=4))
    parts.append(svg.text(w / 2 + 70, h / 2 + 36, "KESTRUNE", 104, fill=P.cream, letter_spacing=4))
    return svg.document(w, h, "".join(parts)), w, h, None
