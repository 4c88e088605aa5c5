"""The ten rifles seen from the side, and the three sight pictures seen through them.

A rifle is put together from parts (stock, receiver, barrel, fore-end, optic, magazine,
extras), each with a few shapes; each weapon of the catalogue picks its own parts and
colours, so every one has its own silhouette while all of them are drawn alike.
"""
import math

from art import svg
from art.svg import P

W, H = 512, 192
LINE = 'stroke="%s" stroke-width="4" stroke-linejoin="round"' % P.ink


def _p(d, fill):
    return '<path d="%s" fill="%s" %s/>' % (d, fill, LINE)


def _r(x, y, w, h, fill, r=3):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (x, y, w, h, r, fill, LINE)


def _shine(x1, y1, x2, y2, width=3):
    return svg.line(x1, y1, x2, y2, stroke="#ffffff", stroke_width=width, opacity="0.35", stroke_linecap="round")


# Each part takes the colours and returns SVG. The line of the bore is y = 86.

def stock(kind, c):
    if kind == "sporter":  # a slim hunting stock
        return _p("M20 92 L150 84 L176 86 L176 118 L150 116 C120 118 100 128 64 140 L20 142 Z", c["wood"]) + _shine(28, 98, 140, 90)
    if kind == "carbine":  # straight-grip stock with a steel butt plate
        return (_p("M24 90 L160 84 L178 88 L178 116 L156 114 L70 130 L24 134 Z", c["wood"]) +
                _r(16, 88, 12, 48, c["metal"], 2) + _shine(34, 96, 150, 90))
    if kind == "lever":
        return (_p("M18 94 L150 86 L170 88 L170 112 L140 112 C110 114 80 126 52 138 L18 142 Z", c["wood"]) +
                _r(12, 92, 10, 52, c["metal"], 2) + _shine(28, 100, 140, 92))
    if kind == "ar":  # the fixed tube stock of a rifle of the AR family
        return (_p("M18 90 L100 90 L100 80 L168 80 L168 104 L100 104 L70 132 L18 136 Z", c["poly"]) +
                _r(10, 88, 12, 50, c["poly_dark"], 2))
    if kind == "collapsible":
        return (_r(96, 84, 80, 14, c["metal"], 4) +
                _p("M30 82 L104 82 L108 92 L104 120 L60 128 L30 128 Z", c["poly"]) + _r(24, 80, 10, 50, c["poly_dark"], 2) +
                _p("M104 98 L160 98 L160 110 L104 110 Z", c["poly_dark"]))
    if kind == "thumbhole":
        return (_p("M16 86 L96 80 L176 82 L176 118 L150 118 C140 136 120 140 104 132 L70 136 L16 140 Z", c["wood"]) +
                svg.ellipse(128, 110, 14, 10, fill=P.ink) + _r(10, 84, 10, 58, c["poly_dark"], 2) + _shine(26, 92, 150, 86))
    if kind == "skeleton":  # a chassis stock: open frame, cheek riser and monopod
        return (_p("M22 78 L176 80 L176 102 L130 104 L104 134 L22 138 Z M52 100 L98 100 L80 122 L52 124 Z", c["poly"]) +
                _r(56, 66, 70, 10, c["metal"], 3) + _r(60, 138, 8, 22, c["metal"], 2) + _r(14, 76, 10, 64, c["poly_dark"], 2))
    raise ValueError(kind)


def receiver(kind, c):
    if kind == "bolt":
        return (_r(170, 74, 96, 26, c["metal"], 5) + svg.line(206, 78, 206, 96, stroke=P.ink, stroke_width=2) +
                _p("M226 98 L236 98 L246 122 L236 126 Z", c["metal"]) + svg.circle(240, 126, 6, fill=c["metal"], stroke=P.ink,
                                                                                  stroke_width=3) +
                _p("M188 100 L204 100 L196 120 C190 124 184 122 182 116 Z", c["metal"]) + _shine(176, 80, 260, 80))
    if kind == "lever":
        return (_r(168, 72, 84, 32, c["metal"], 4) +
                _p("M184 104 L226 104 L226 110 C226 128 206 136 188 130 L180 120 L194 120 C204 124 214 120 214 110 L184 110 Z",
                   c["metal"]) + svg.circle(230, 80, 4, fill=P.ink) + _shine(174, 78, 246, 78))
    if kind == "ar":
        return (_r(166, 70, 110, 32, c["poly"], 4) + _p("M176 102 L198 102 L206 138 L186 142 Z", c["poly"]) +
                svg.rect(214, 76, 28, 10, 2, fill=c["poly_dark"]) + _r(160, 80, 10, 14, c["poly_dark"], 2) +
                _p("M204 102 L232 102 L232 108 C232 118 218 120 208 116 Z", "none") + _shine(172, 76, 270, 76))
    raise ValueError(kind)


def barrel(length, c, heavy=False, brake=False, thread=False):
    thick = 12 if heavy else 8
    x0 = 250
    out = _r(x0, 86 - thick / 2, length, thick, c["metal"], 3)
    end = x0 + length
    if brake:
        out += _r(end - 4, 76, 34, 20, c["metal"], 3) + "".join(
            svg.rect(end + 2 + 8 * k, 79, 4, 14, 1, fill=P.ink) for k in range(3))
    elif thread:
        out += _r(end - 2, 82, 14, 8, c["metal_dark"], 2)
    return out, end + (30 if brake else 12 if thread else 0)


def fore_end(kind, c, length=120):
    if kind == "wood":
        # runs on from the stock under the receiver to the fore-end's tip
        return (_p("M168 92 L%g 88 L%g 100 L250 108 C230 112 200 114 168 116 Z" % (244 + length, 244 + length - 8), c["wood"]) +
                _shine(180, 96, 230 + length, 92))
    if kind == "tube":  # the tube magazine of a lever action under its barrel
        return _r(250, 92, length, 8, c["metal_dark"], 3) + _p("M244 90 L330 90 L326 104 L244 106 Z", c["wood"])
    if kind == "handguard":
        vents = "".join(svg.rect(268 + 14 * k, 86, 8, 6, 2, fill=c["poly_dark"]) for k in range(length // 16))
        return _r(244, 76, length, 24, c["poly"], 6) + vents
    if kind == "rail":
        slots = "".join(svg.rect(250 + 10 * k, 70, 6, 4, 1, fill=c["poly_dark"]) for k in range(length // 10))
        return _r(244, 74, length, 26, c["poly"], 3) + slots + _r(244, 98, length, 6, c["poly_dark"], 2)
    raise ValueError(kind)


def sights_iron(front_x, c):
    return (_p("M%g 82 L%g 70 L%g 70 L%g 82 Z" % (front_x - 6, front_x - 3, front_x + 3, front_x + 6), c["metal"]) +
            _p("M206 74 L210 62 L222 62 L226 74 Z", c["metal"]))


def optic(kind, c):
    if kind == "acog":
        return (_r(190, 52, 70, 22, c["optic"], 6) + _p("M180 50 L192 48 L192 76 L180 74 Z", c["optic"]) +
                _p("M258 46 L276 44 L276 80 L258 78 Z", c["optic"]) + _r(212, 42, 26, 10, c["optic"], 3) +
                svg.ellipse(276, 62, 3, 15, fill=c["lens"]) + _r(200, 72, 50, 6, c["metal_dark"], 2) + _shine(196, 56, 252, 56))
    if kind == "scope":
        return (_p("M176 56 L192 50 L192 76 L176 72 Z", c["optic"]) + _r(190, 56, 110, 16, c["optic"], 6) +
                _p("M296 54 L320 44 L320 84 L296 74 Z", c["optic"]) + _r(226, 44, 18, 12, c["optic"], 3) +
                svg.ellipse(320, 64, 3, 19, fill=c["lens"]) + _r(200, 72, 10, 6, c["metal_dark"], 1) +
                _r(282, 72, 10, 6, c["metal_dark"], 1) + _shine(194, 60, 296, 60))
    if kind == "big_scope":
        return (_p("M166 54 L188 46 L188 80 L166 74 Z", c["optic"]) + _r(186, 54, 136, 20, c["optic"], 8) +
                _p("M318 50 L350 36 L350 92 L318 78 Z", c["optic"]) + _r(232, 40, 22, 14, c["optic"], 3) +
                svg.circle(262, 60, 7, fill=c["optic"], stroke=P.ink, stroke_width=3) +
                svg.ellipse(350, 64, 3, 26, fill=c["lens"]) + _r(200, 74, 12, 6, c["metal_dark"], 1) +
                _r(300, 74, 12, 6, c["metal_dark"], 1) + _shine(192, 60, 318, 60))
    raise ValueError(kind)


def magazine(kind, c):
    if kind == "box":
        return _p("M206 100 L232 100 L236 128 L210 130 Z", c["metal_dark"])
    if kind == "curved":
        return _p("M214 102 L242 102 C244 120 248 134 256 146 L230 152 C222 138 216 122 214 102 Z", c["metal_dark"])
    if kind == "big":
        return _p("M204 100 L240 100 L242 142 L206 144 Z", c["metal_dark"])
    return ""


def bipod(x, c):
    return (svg.line(x, 100, x - 28, 172, stroke=P.ink, stroke_width=9, stroke_linecap="round") +
            svg.line(x, 100, x - 28, 172, stroke=c["metal"], stroke_width=4, stroke_linecap="round") +
            svg.line(x, 100, x + 22, 172, stroke=P.ink, stroke_width=9, stroke_linecap="round") +
            svg.line(x, 100, x + 22, 172, stroke=c["metal"], stroke_width=4, stroke_linecap="round") +
            _r(x - 8, 96, 16, 10, c["metal_dark"], 2))


def colours(**over):
    c = {"wood": P.wood_light, "metal": P.gunmetal_light, "metal_dark": P.gunmetal, "poly": "#3a3f45",
         "poly_dark": "#24282d", "optic": "#2c3036", "lens": P.sky}
    c.update(over)
    return c


# The ten weapons of the catalogue: their parts and colours.
WEAPONS = {
    # Iron sights
    "ic_weap01_iron": dict(stock="sporter", receiver="bolt", barrel=190, fore="wood", fore_len=110, mag="",
                           c=colours()),
    "ic_weap02_iron": dict(stock="carbine", receiver="bolt", barrel=150, fore="wood", fore_len=130, mag="box",
                           c=colours(wood="#9b6a3c", metal="#5d646c")),
    "ic_weap03_iron": dict(stock="lever", receiver="lever", barrel=200, fore="tube", fore_len=180, mag="",
                           c=colours(wood="#c08a4a", metal="#7a7066", metal_dark="#4f4a44")),
    # Acog sights
    "ic_weap04_acog": dict(stock="ar", receiver="ar", barrel=170, fore="handguard", fore_len=120, mag="curved",
                           optic="acog", c=colours()),
    "ic_weap05_acog": dict(stock="ar", receiver="ar", barrel=210, fore="handguard", fore_len=150, mag="box",
                           optic="acog", thread=True, c=colours(poly="#b49a6a", poly_dark="#7d6842")),
    "ic_weap06_acog": dict(stock="collapsible", receiver="ar", barrel=150, fore="rail", fore_len=130, mag="curved",
                           optic="acog", c=colours(poly="#5b6b3a", poly_dark="#39441f")),
    # Telescopic sights
    "ic_weap07_tele": dict(stock="sporter", receiver="bolt", barrel=200, fore="wood", fore_len=120, mag="",
                           optic="scope", c=colours(wood="#7a4b2a")),
    "ic_weap08_tele": dict(stock="thumbhole", receiver="bolt", barrel=220, fore="wood", fore_len=130, mag="box",
                           optic="big_scope", thread=True, c=colours(wood="#8d8f93", metal="#4e555d")),
    "ic_weap09_tele": dict(stock="skeleton", receiver="bolt", barrel=200, fore="rail", fore_len=140, mag="big",
                           optic="big_scope", heavy=True, brake=True, bipod=True,
                           c=colours(poly="#4a4f55", metal="#5a6068")),
    "ic_weap10_tele": dict(stock="skeleton", receiver="bolt", barrel=210, fore="rail", fore_len=150, mag="box",
                           optic="big_scope", heavy=True, thread=True, bipod=True,
                           c=colours(poly="#2b2e33", poly_dark="#121416", metal="#caa04a", metal_dark="#8a6a24",
                                     optic="#1d2024", lens="#f2b33d")),
}


def weapon(name):
    build = WEAPONS[name]
    c = build["c"]
    parts = [stock(build["stock"], c)]
    barrel_svg, muzzle = barrel(build["barrel"], c, heavy=build.get("heavy", False), brake=build.get("brake", False),
                                thread=build.get("thread", False))
    parts.append(barrel_svg)
    parts.append(fore_end(build["fore"], c, build["fore_len"]))
    parts.append(magazine(build["mag"], c))
    parts.append(receiver(build["receiver"], c))
    if build.get("optic"):
        parts.append(optic(build["optic"], c))
    else:
        parts.append(sights_iron(250 + build["barrel"] - 10, c))
    if build.get("bipod"):
        parts.append(bipod(250 + build["fore_len"] - 20, c))
    body = "".join(parts)
    # Everything is fitted into the picture, whatever the barrel's length.
    right = max(muzzle, 250 + build["fore_len"], 360 if build.get("optic") == "big_scope" else 0) + 8
    scale = min(1.0, (W - 16) / right)
    shadow = '<g transform="translate(4,8)" opacity="0.25" filter="url(#soft)">%s</g>' % body
    art = svg.group(shadow + body, "translate(%g,%g) scale(%g)" % (8, (H - 192 * scale) / 2, scale))
    return svg.document(W, H, art, svg.blur("soft", 3))


# --- the sights ------------------------------------------------------------------------------------

def sight(kind, cx=256, cy=256):
    """A 512 x 512 sight picture whose aiming point is at (cx, cy) from the top left."""
    if kind == "iron":
        return _iron_sight(cx, cy)
    if kind == "acog":
        return _scope_sight(cx, cy, ring=232, reticle="chevron", tint="#3a2a12")
    return _scope_sight(cx, cy, ring=244, reticle="mildot", tint="#10202c")


def _iron_sight(cx, cy):
    """The rifle seen from the shooter's eye: the barrel running up to the front post, whose
    flat tip is the aiming point, framed by the rear aperture's ring. Everything stays inside
    the picture's round view and fades out at its foot, so no edge of the picture shows."""
    defs = (svg.linear("steel", [(0, "#8a939d"), (0.45, "#50575f"), (1, "#2a2e33")], 0, 0, 1, 0) +
            svg.linear("woodv", [(0, "#c99055"), (1, "#6e4424")], 0, 0, 1, 0) +
            svg.linear("foot", [(0, "#ffffff", 1), (0.72, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, 0, 1) +
            svg.radial("peep", [(0, "#0b0d10", 0), (0.74, "#0b0d10", 0), (0.8, "#0b0d10", 0.9), (0.94, "#1d2126", 0.95),
                                (0.985, "#0b0d10", 0.9), (1, "#0b0d10", 0)], r=0.5) +
            '<mask id="fade"><rect x="0" y="0" width="512" height="512" fill="url(#foot)"/></mask>')
    body = []
    rifle = []
    # The fore-end and barrel, seen from behind, narrowing to the muzzle under the post.
    rifle.append(svg.path("M%g 512 L%g %g L%g %g L%g 512 Z" % (cx - 120, cx - 24, cy + 64, cx + 24, cy + 64, cx + 120),
                          fill="url(#woodv)", stroke=P.ink, stroke_width=4))
    rifle.append(svg.path("M%g 512 L%g %g L%g %g L%g 512 Z" % (cx - 46, cx - 12, cy + 40, cx + 12, cy + 40, cx + 46),
                          fill="url(#steel)", stroke=P.ink, stroke_width=3))
    rifle.append(svg.line(cx - 3, 512, cx - 2, cy + 44, stroke="#ffffff", stroke_width=4, opacity="0.25"))
    body.append(svg.group("".join(rifle), mask="url(#fade)"))
    # The front sight: a ramp on the muzzle, two low guard ears and the post; the post's tip is
    # flat at the aiming point, and nothing stands beside it at that height.
    body.append(svg.path("M%g %g L%g %g L%g %g L%g %g Z" % (cx - 18, cy + 46, cx - 9, cy + 26, cx + 9, cy + 26, cx + 18, cy + 46),
                         fill="#3a4047", stroke=P.ink, stroke_width=3))
    for sign in (-1, 1):
        body.append(svg.path("M%g %g L%g %g L%g %g Z" % (cx + sign * 14, cy + 40, cx + sign * 26, cy + 16, cx + sign * 28, cy + 42),
                             fill="#2b3036", stroke=P.ink, stroke_width=2))
    body.append(svg.rect(cx - 4, cy, 8, 30, 1, fill="#15181c"))
    # The rear aperture: a dark ring round the view, soft at both its edges.
    body.append(svg.circle(cx, cy, 254, fill="url(#peep)"))
    return svg.document(512, 512, "".join(body), defs)


def _scope_sight(cx, cy, ring, reticle, tint):
    """A scope's picture: the black tube around a round view, a tinted lens edge and the
    reticle whose centre is the aiming point."""
    defs = svg.radial("lens", [(0, "#ffffff", 0), (0.8, tint, 0.0), (0.93, tint, 0.45), (1, "#000000", 0.9)], r=0.5)
    mask_path = "M0 0 H512 V512 H0 Z M%g %g m-%g 0 a%g %g 0 1 0 %g 0 a%g %g 0 1 0 -%g 0 Z" % (
        cx, cy, ring, ring, ring, 2 * ring, ring, ring, 2 * ring)
    body = [svg.path(mask_path, fill="#050607", fill_rule="evenodd"),
            svg.circle(cx, cy, ring, fill="url(#lens)"),
            svg.circle(cx, cy, ring, fill="none", stroke="#1c2228", stroke_width=6)]
    ink = "#101214"
    if reticle == "chevron":
        # A lit chevron on top of a post, with bullet-drop marks below and range stadia.
        body.append(svg.path("M%g %g L%g %g L%g %g" % (cx - 22, cy + 20, cx, cy, cx + 22, cy + 20), fill="none",
                             stroke="#ff5a28", stroke_width=5, stroke_linecap="round", stroke_linejoin="round"))
        body.append(svg.line(cx, cy + 24, cx, cy + 190, stroke=ink, stroke_width=3))
        for k, (y, w) in enumerate(((60, 34), (100, 28), (140, 22), (180, 16))):
            body.append(svg.line(cx - w, cy + y, cx + w, cy + y, stroke=ink, stroke_width=3))
            body.append(svg.text(cx + w + 14, cy + y + 5, str(k + 3), 14, fill=ink, weight="bold"))
        body.append(svg.line(cx - ring, cy, cx - 70, cy, stroke=ink, stroke_width=3))
        body.append(svg.line(cx + 70, cy, cx + ring, cy, stroke=ink, stroke_width=3))
    else:
        # A fine cross with mil dots and thick outer posts.
        for sign in (-1, 1):
            body.append(svg.line(cx + sign * 4, cy, cx + sign * 150, cy, stroke=ink, stroke_width=2))
            body.append(svg.line(cx, cy + sign * 4, cx, cy + sign * 150, stroke=ink, stroke_width=2))
            body.append(svg.line(cx + sign * 150, cy, cx + sign * ring, cy, stroke=ink, stroke_width=9))
            body.append(svg.line(cx, cy + sign * 150, cx, cy + sign * ring, stroke=ink, stroke_width=9))
            for k in range(1, 5):
                body.append(svg.ellipse(cx + sign * 30 * k, cy, 3, 3, fill=ink))
                body.append(svg.ellipse(cx, cy + sign * 30 * k, 3, 3, fill=ink))
        body.append(svg.circle(cx, cy, 2, fill="#e8332a"))
    return svg.document(512, 512, "".join(body), defs)


def muzzle_flash(size, seed=0):
    """A star of fire for the muzzle."""
    points = []
    spikes = 9 + size
    for k in range(spikes * 2):
        a = 2 * math.pi * k / (spikes * 2)
        r = 120 if k % 2 == 0 else 46 + 10 * ((k * 7 + seed) % 3)
        r *= 0.8 + 0.2 * ((k * 13 + seed) % 5) / 4
        points.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
    defs = svg.radial("fire", [(0, "#fffbe6"), (0.35, "#ffd45a"), (0.75, "#ff8a1e"), (1, "#d93a12", 0.0)])
    return svg.document(256, 256, svg.poly(points, fill="url(#fire)"), defs)
