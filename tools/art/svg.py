"""SVG writing helpers and the game's one palette.

Every picture of the game is an SVG document made from these pieces, so they share their
colours, outlines, corner radii and light: light from the top, a dark outline of the same
hue, a soft shadow below, flat fills with one highlight.
"""
import os
import shutil
import subprocess


class Palette:
    ink = "#1b2430"          # outlines, dark text
    night = "#202c3a"        # panel body
    slate = "#2f3f52"        # panel body, lighter
    steel = "#4a5d73"        # frames
    mist = "#9fb2c4"         # muted lines
    cream = "#f4ecd8"        # glyphs and light text
    paper = "#fbf6ea"
    brass = "#f2b33d"        # the game's accent: coins, highlights
    brass_dark = "#a8701a"
    olive = "#6e9a3c"        # go, play, confirm
    olive_dark = "#3f5e1f"
    leaf = "#8fc15a"
    sky = "#64a9d8"          # information, bucks' blue-green is its own
    sky_dark = "#2b6690"
    red = "#d9503f"          # alerts, close
    red_dark = "#8e2a20"
    buck = "#4fbf8a"
    buck_dark = "#23704b"
    wood = "#8a5a33"
    wood_dark = "#553418"
    wood_light = "#b9834f"
    gunmetal = "#3b4149"
    gunmetal_light = "#6b737d"
    rarity = {1: "#9e9e9e", 2: "#4caf50", 3: "#2196f3", 4: "#9c27b0", 5: "#ff9800"}


P = Palette


def document(width, height, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (width, height, width, height, defs, body))


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        parts.append('%s="%s"' % (key.rstrip("_").replace("_", "-"), value))
    return " ".join(parts)


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def poly(points, **kw):
    return '<polygon points="%s" %s/>' % (" ".join("%g,%g" % p for p in points), attrs(**kw))


def line(x1, y1, x2, y2, **kw):
    return '<line x1="%g" y1="%g" x2="%g" y2="%g" %s/>' % (x1, y1, x2, y2, attrs(**kw))


def text(x, y, content, size, fill=P.cream, weight="bold", anchor="middle", family="Roboto Condensed", **kw):
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" text-anchor="%s" fill="%s" %s>%s</text>'
            % (x, y, family, size, weight, anchor, fill, attrs(**kw), content))


def group(body, transform=None, **kw):
    return '<g %s %s>%s</g>' % ('transform="%s"' % transform if transform else "", attrs(**kw), body)


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in _stops(stops))
    return '<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>' % (id_, x1, y1, x2, y2, s)


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (o, c, a) for o, c, a in _stops(stops))
    return '<radialGradient id="%s" cx="%g" cy="%g" r="%g" fx="%g" fy="%g">%s</radialGradient>' % (
        id_, cx, cy, r, cx if fx is None else fx, cy if fy is None else fy, s)


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1.0
        else:
            yield stop


def blur(id_, amount):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%g"/></filter>' % (id_, amount))


def shade(colour, amount):
    """The colour darkened (amount < 1) or lightened (amount > 1) towards white."""
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    if amount <= 1:
        r, g, b = (int(v * amount) for v in (r, g, b))
    else:
        t = amount - 1
        r, g, b = (int(v + (255 - v) * t) for v in (r, g, b))
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


class Renderer:
    """Writes SVG sources and turns them into PNG files with librsvg's rsvg-convert."""

    def __init__(self, source_root):
        self.source_root = source_root
        self.tool = shutil.which("rsvg-convert")

    def render(self, name, svg, out_path, width=None, height=None):
        source = os.path.join(self.source_root, name + ".svg")
        os.makedirs(os.path.dirname(source), exist_ok=True)
        with open(source, "w", encoding="utf-8") as f:
            f.write(svg)
        if not self.tool:
            raise SystemExit("rsvg-convert is missing: install librsvg2-bin (scripts/packages.txt)")
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        command = [self.tool, "-f", "png", "-o", out_path]
        if width:
            command += ["-w", str(width)]
        if height:
            command += ["-h", str(height)]
        subprocess.run(command + [source], check=True)
