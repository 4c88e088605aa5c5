"""Icons: the glyphs of the buttons, the currencies and the small badges.

A glyph is drawn in a 128 x 128 box in cream with a dark outline, so it reads on any
button; a badge puts a glyph on a round plate of its own colour.
"""
import math

from art import svg
from art.svg import P

OUTLINE = 'stroke="%s" stroke-width="10" stroke-linejoin="round" stroke-linecap="round"' % P.ink


def _glyph(shapes, fill=P.cream):
    """The same shapes twice: a thick dark outline behind, the fill in front."""
    dark = shapes.replace("FILL", P.ink).replace("STROKE", 'stroke="%s" stroke-width="10" stroke-linejoin="round" '
                                                           'stroke-linecap="round"' % P.ink)
    light = shapes.replace("FILL", fill).replace("STROKE", "")
    return '<g transform="translate(0,3)" opacity="0.35">%s</g>%s%s' % (dark, dark, light)


def _line_glyph(d, width=16, colour=P.cream):
    """A glyph drawn as strokes: an outline stroke, then the light stroke over it."""
    return (svg.path(d, fill="none", stroke=P.ink, stroke_width=width + 10, stroke_linecap="round",
                     stroke_linejoin="round", transform="translate(0,3)", opacity="0.35") +
            svg.path(d, fill="none", stroke=P.ink, stroke_width=width + 10, stroke_linecap="round", stroke_linejoin="round") +
            svg.path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round"))


def glyph(kind, colour=P.cream):
    """The body of a 128 x 128 glyph picture."""
    if kind == "back":
        return _line_glyph("M78 26 L40 64 L78 102", 18, colour)
    if kind == "close":
        return _line_glyph("M36 36 L92 92 M92 36 L36 92", 18, colour)
    if kind == "plus":
        return _line_glyph("M64 28 L64 100 M28 64 L100 64", 20, colour)
    if kind == "play":
        return _glyph('<path d="M44 26 L104 64 L44 102 Z" fill="FILL" STROKE/>', colour)
    if kind == "info":
        return _glyph('<circle cx="64" cy="32" r="11" fill="FILL" STROKE/>'
                      '<rect x="53" y="52" width="22" height="54" rx="6" fill="FILL" STROKE/>', colour)
    if kind == "lock":
        return (_line_glyph("M44 62 L44 44 A20 20 0 0 1 84 44 L84 62", 12, colour) +
                _glyph('<rect x="30" y="58" width="68" height="50" rx="9" fill="FILL" STROKE/>', colour) +
                svg.circle(64, 80, 7, fill=P.ink) + svg.rect(61, 82, 6, 14, 2, fill=P.ink))
    if kind == "shop":
        return (_glyph('<path d="M30 50 L98 50 L92 106 L36 106 Z" fill="FILL" STROKE/>', colour) +
                _line_glyph("M48 56 L48 40 A16 16 0 0 1 80 40 L80 56", 10, colour))
    if kind == "options":
        teeth = []
        for k in range(8):
            a = k * math.pi / 4
            cx, cy = 64 + 38 * math.cos(a), 64 + 38 * math.sin(a)
            teeth.append('<rect x="%g" y="%g" width="20" height="24" rx="4" fill="FILL" STROKE '
                         'transform="rotate(%g %g %g)"/>' % (cx - 10, cy - 12, math.degrees(a) + 90, cx, cy))
        return _glyph("".join(teeth) + '<circle cx="64" cy="64" r="34" fill="FILL" STROKE/>', colour) + svg.circle(
            64, 64, 13, fill=P.ink)
    if kind == "profile":
        return _glyph('<circle cx="64" cy="44" r="22" fill="FILL" STROKE/>'
                      '<path d="M24 108 C24 80 42 70 64 70 C86 70 104 80 104 108 Z" fill="FILL" STROKE/>', colour)
    if kind == "leaderboard":
        return _glyph('<rect x="48" y="34" width="32" height="74" rx="4" fill="FILL" STROKE/>'
                      '<rect x="16" y="60" width="32" height="48" rx="4" fill="FILL" STROKE/>'
                      '<rect x="80" y="74" width="32" height="34" rx="4" fill="FILL" STROKE/>', colour) + svg.text(
            64, 64, "1", 26, fill=P.ink)
    if kind == "events":
        return (_glyph('<rect x="22" y="30" width="84" height="76" rx="10" fill="FILL" STROKE/>', colour) +
                svg.rect(22, 30, 84, 20, 6, fill=P.red) + _line_glyph("M44 22 L44 38 M84 22 L84 38", 8, colour) +
                svg.path("M64 58 L70 72 L85 73 L73 82 L77 97 L64 89 L51 97 L55 82 L43 73 L58 72 Z", fill=P.brass,
                         stroke=P.brass_dark, stroke_width=2))
    if kind == "achievements":
        return (_glyph('<path d="M44 14 L56 46 L72 46 L84 14 Z" fill="FILL" STROKE/>', P.red) +
                _glyph('<circle cx="64" cy="78" r="34" fill="FILL" STROKE/>', P.brass) +
                svg.path(_star(64, 78, 20, 9), fill=P.cream))
    if kind == "sound_on":
        return (_glyph('<path d="M18 48 L42 48 L68 24 L68 104 L42 80 L18 80 Z" fill="FILL" STROKE/>', colour) +
                _line_glyph("M84 46 A24 24 0 0 1 84 82 M96 32 A42 42 0 0 1 96 96", 9, colour))
    if kind == "sound_off":
        return (_glyph('<path d="M18 48 L42 48 L68 24 L68 104 L42 80 L18 80 Z" fill="FILL" STROKE/>', colour) +
                _line_glyph("M82 48 L110 80 M110 48 L82 80", 10, P.red))
    if kind == "units":
        marks = "".join("M%g 78 L%g %g " % (24 + 10 * k, 24 + 10 * k, 64 if k % 2 else 56) for k in range(9))
        return (_glyph('<rect x="12" y="50" width="104" height="34" rx="5" fill="FILL" STROKE/>', P.brass) +
                svg.path(marks, fill="none", stroke=P.ink, stroke_width=4, stroke_linecap="round") +
                svg.text(64, 40, "m / yd", 24, fill=colour, stroke=P.ink, stroke_width=5, paint_order="stroke"))
    if kind == "pause":
        return _glyph('<rect x="34" y="28" width="22" height="72" rx="5" fill="FILL" STROKE/>'
                      '<rect x="72" y="28" width="22" height="72" rx="5" fill="FILL" STROKE/>', colour)
    if kind == "target":
        return (_line_glyph("M64 14 L64 42 M64 86 L64 114 M14 64 L42 64 M86 64 L114 64", 10, colour) +
                svg.circle(64, 64, 34, fill="none", stroke=P.ink, stroke_width=20) +
                svg.circle(64, 64, 34, fill="none", stroke=colour, stroke_width=10) + svg.circle(64, 64, 8, fill=colour,
                                                                                                stroke=P.ink, stroke_width=4))
    if kind == "check":
        return _line_glyph("M30 66 L54 90 L100 38", 18, colour)
    if kind == "video":
        return _glyph('<rect x="16" y="34" width="72" height="60" rx="10" fill="FILL" STROKE/>'
                      '<path d="M88 56 L112 40 L112 88 L88 72 Z" fill="FILL" STROKE/>', colour) + svg.path(
            "M42 50 L64 64 L42 78 Z", fill=P.red)
    if kind == "facebook":
        return svg.circle(64, 64, 50, fill="#3b5b9a", stroke=P.ink, stroke_width=6) + svg.path(
            "M70 104 L70 70 L82 70 L84 56 L70 56 L70 48 C70 44 72 42 76 42 L84 42 L84 30 L74 30 C62 30 56 37 56 48 L56 56 "
            "L46 56 L46 70 L56 70 L56 104 Z", fill=P.paper)
    if kind == "apple":
        return svg.circle(64, 64, 50, fill="#111111", stroke=P.ink, stroke_width=6) + svg.path(
            "M64 46 C58 40 40 40 38 60 C36 80 50 100 58 100 C62 100 62 98 66 98 C70 98 72 100 76 100 C84 100 92 86 94 78 "
            "C84 74 82 60 92 54 C88 46 78 42 64 46 Z M66 42 C66 34 72 28 80 28 C80 36 74 42 66 42 Z", fill=P.paper)
    if kind == "guest":
        return _glyph('<circle cx="64" cy="44" r="22" fill="FILL" STROKE/>'
                      '<path d="M24 108 C24 80 42 70 64 70 C86 70 104 80 104 108 Z" fill="FILL" STROKE/>', P.mist)
    if kind == "not_allowed":
        return (svg.circle(64, 64, 44, fill="none", stroke=P.ink, stroke_width=26) +
                svg.circle(64, 64, 44, fill="none", stroke=P.red, stroke_width=16) +
                svg.line(34, 94, 94, 34, stroke=P.ink, stroke_width=26) + svg.line(36, 92, 92, 36, stroke=P.red, stroke_width=16))
    if kind == "arrow":
        return _glyph('<path d="M64 16 L104 64 L80 64 L80 110 L48 110 L48 64 L24 64 Z" fill="FILL" STROKE/>', P.brass)
    if kind == "spinner":
        parts = []
        for k in range(8):
            a = k * math.pi / 4 - math.pi / 2
            parts.append(svg.circle(64 + 40 * math.cos(a), 64 + 40 * math.sin(a), 6 + k * 1.2, fill=P.cream,
                                    opacity="%.2f" % (0.25 + k * 0.1), stroke=P.ink, stroke_width=3))
        return "".join(parts)
    if kind == "claimed":
        return svg.circle(64, 64, 48, fill=P.olive, stroke=P.ink, stroke_width=6) + _line_glyph(
            "M38 66 L56 84 L92 44", 14, colour)
    raise ValueError(kind)


def _star(cx, cy, r_out, r_in, points=5, turn=-90):
    d = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180 / points)
        d.append("%s%.2f %.2f" % ("M" if k == 0 else "L", cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(d) + " Z"


star = _star


def coin(size=128):
    """The coin: a thick gold piece with a rim, a rifle-sight mark and a shine."""
    defs = svg.radial("coinface", [(0, svg.shade(P.brass, 1.35)), (0.7, P.brass), (1, svg.shade(P.brass, 0.8))], cx=0.4, cy=0.35, r=0.7)
    body = (svg.ellipse(64, 70, 54, 54, fill=P.brass_dark, stroke=P.ink, stroke_width=6) +
            svg.circle(64, 62, 54, fill="url(#coinface)", stroke=P.ink, stroke_width=6) +
            svg.circle(64, 62, 41, fill="none", stroke=P.brass_dark, stroke_width=5) +
            svg.circle(64, 62, 19, fill="none", stroke=P.brass_dark, stroke_width=6) +
            svg.path("M64 30 L64 48 M64 76 L64 94 M32 62 L50 62 M78 62 L96 62", stroke=P.brass_dark, stroke_width=6,
                     stroke_linecap="round") +
            svg.path("M30 44 A40 40 0 0 1 56 22", fill="none", stroke="#fff6d8", stroke_width=6, stroke_linecap="round",
                     opacity="0.8"))
    return svg.document(128, 128, svg.group(body, "scale(%g)" % (size / 128)), defs)


def buck(size=128):
    """The buck: a green bank note folded over, with a bold "B"."""
    defs = svg.linear("buckface", [(0, svg.shade(P.buck, 1.3)), (1, P.buck)])
    body = (svg.rect(14, 34, 100, 66, 10, fill=P.buck_dark, stroke=P.ink, stroke_width=6, transform="rotate(-8 64 64)") +
            svg.rect(14, 28, 100, 66, 10, fill="url(#buckface)", stroke=P.ink, stroke_width=6, transform="rotate(6 64 64)") +
            svg.group(svg.rect(24, 38, 80, 46, 6, fill="none", stroke=P.buck_dark, stroke_width=4) +
                      svg.circle(64, 61, 19, fill=P.paper, stroke=P.buck_dark, stroke_width=4) +
                      svg.text(64, 72, "B", 30, fill=P.buck_dark), "rotate(6 64 64)"))
    return svg.document(128, 128, svg.group(body, "scale(%g)" % (size / 128)), defs)


def coin_pile(count, size=160):
    """A stack of coins for the coin store's entries, taller with the pack."""
    parts = []
    layout = {1: [(80, 96)], 2: [(62, 104), (98, 96)], 3: [(50, 108), (110, 108), (80, 90)],
              4: [(44, 112), (116, 112), (80, 104), (80, 78)]}[count]
    for k, (x, y) in enumerate(layout):
        stack = 2 + k + count
        for j in range(stack):
            yy = y + 24 - j * 9
            parts.append(svg.ellipse(x, yy + 6, 34, 13, fill=P.brass_dark, stroke=P.ink, stroke_width=4))
            parts.append(svg.ellipse(x, yy, 34, 13, fill=P.brass, stroke=P.ink, stroke_width=4))
        top = y + 24 - (stack - 1) * 9
        parts.append(svg.ellipse(x, top, 22, 7, fill="none", stroke=P.brass_dark, stroke_width=3))
    return svg.document(size, size, svg.group("".join(parts), "translate(0,-8)"))


def badge(kind, fill, size=128):
    """A glyph on a round plate."""
    body = (svg.circle(64, 68, 56, fill=svg.shade(fill, 0.6), stroke=P.ink, stroke_width=6) +
            svg.circle(64, 62, 56, fill=fill, stroke=P.ink, stroke_width=6) +
            svg.path("M22 46 A46 46 0 0 1 70 14", fill="none", stroke="#ffffff", stroke_width=6, opacity="0.35",
                     stroke_linecap="round") +
            svg.group(glyph(kind), "translate(20,16) scale(0.69)"))
    return svg.document(128, 128, svg.group(body, "scale(%g)" % (size / 128)))


def level_star(size=128):
    """The player's level: a brass star with a ring."""
    body = (svg.circle(64, 68, 54, fill=P.sky_dark, stroke=P.ink, stroke_width=6) +
            svg.circle(64, 62, 54, fill=P.sky, stroke=P.ink, stroke_width=6) +
            svg.path(_star(64, 62, 42, 19), fill=P.brass, stroke=P.ink, stroke_width=5))
    return svg.document(128, 128, svg.group(body, "scale(%g)" % (size / 128)))


def glyph_picture(kind, size=128, colour=P.cream):
    return svg.document(128, 128, svg.group(glyph(kind, colour), "scale(%g)" % (size / 128)))
