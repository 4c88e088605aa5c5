#!/usr/bin/env python3
"""Writes the game's placeholder pictures (PNG), sounds (WAV), asset-pack descriptors and the
sample content-server folder (bundle manifest and two bundles) below data/.

The range's content follows the built-in title data (data/PlayFab/TitleData/TitleData-Live.json):
for every target kind a face and a scoring mask painted exactly in its zones' colours (packs
"targets_1" to "targets_3"), its hit sound ("targets_audio"), and for every weapon its sight
overlay and shot sound in the pack of its sight category ("ironweapons", "acogweapons",
"teleweapons").

Everything is drawn or synthesised here from simple shapes and tones, and written
deterministically, so running the tool again gives the same bytes.

    python3 tools/make_placeholder_assets.py [--data DIR]
"""
import argparse
import hashlib
import io
import json
import math
import os
import struct
import zipfile
import zlib

ENTRY_TIME = (2020, 1, 1, 0, 0, 0)  # fixed so archives come out byte for byte the same


def png(width, height, pixel):
    """RGBA PNG; pixel(x, y) gives (r, g, b, a) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def disc_icon(colour, ring, size=32, mark=None):
    r0 = size / 2 - 1

    def pixel(x, y):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        d = math.hypot(dx, dy)
        if d > r0:
            return (0, 0, 0, 0)
        if d > r0 - 3:
            return ring + (255,)
        if mark and mark(dx / r0, dy / r0):
            return ring + (255,)
        return colour + (255,)

    return png(size, size, pixel)


def landscape(sky, ground, width=64, height=36):
    def pixel(x, y):
        horizon = height * 0.6 + 3 * math.sin(x / 7.0)
        return (sky if y < horizon else ground) + (255,)

    return png(width, height, pixel)


def wav(seconds, tones, rate=11025, volume=0.4):
    """16-bit mono PCM; tones is a list of (start, end, frequency) in seconds and hertz."""
    frames = int(seconds * rate)
    samples = bytearray()
    for i in range(frames):
        t = i / rate
        v = 0.0
        for start, end, freq in tones:
            if start <= t < end:
                fade = min(1.0, (t - start) * 50, (end - t) * 50)
                v += math.sin(2 * math.pi * freq * t) * fade
        samples.extend(struct.pack("<h", int(max(-1.0, min(1.0, v * volume)) * 32767)))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(samples))
    return header + bytes(samples)


def bundle(name, assets):
    """Our bundle archive: index.json naming each asset's kind and file."""
    out = io.BytesIO()
    index = {"format": 1, "name": name, "assets": []}
    files = []
    for i, (asset, kind, data) in enumerate(assets):
        path = "assets/%d" % i
        index["assets"].append({"name": asset, "kind": kind, "file": path})
        files.append((path, data))
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for path, data in [("index.json", json.dumps(index, indent=2).encode())] + files:
            info = zipfile.ZipInfo(path, ENTRY_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)
    return out.getvalue()


def read_title_data(data):
    """The built-in title data's documents by key, each parsed from its JSON text."""
    path = os.path.join(data, "PlayFab", "TitleData", "TitleData-Live.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        document = json.load(f)
    entries = document.get("Data", document) if isinstance(document, dict) else {}
    parsed = {}
    for key, value in entries.items():
        if isinstance(value, str):
            try:
                parsed[key] = json.loads(value)
            except ValueError:
                pass
        else:
            parsed[key] = value
    return parsed


def hex_colour(text):
    text = (text or "").strip().lstrip("#")
    if len(text) != 6:
        return (255, 255, 255)
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def target_zones(target):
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
        zones.append((hex_colour(colour), points))
    return zones


def target_pictures(target, size=256):
    """Face and mask of a target: the zones are rings, best points in the middle; the rings are
    round, square on a plate ("plate" in its picture name) or tall on a silhouette.

    The mask is the one the shot reads: each ring painted exactly in its zone colour, outside
    the rings an opaque black board rim (scores nothing) and transparent corners (the bullet
    passes). On a target with decimals the blue byte runs from 230 at a ring's outer edge to
    255 at its inner edge, so a shot nearer the centre earns more of a point.
    """
    zones = sorted(target_zones(target), key=lambda z: z[1])  # outermost (fewest points) first
    try:
        decimals = int(str(target.get("decimalpoints", "0")).strip())
    except ValueError:
        decimals = 0
    half = size / 2
    board = half - 2           # the board's edge
    outer = board * 0.9        # the outermost ring's edge
    count = max(len(zones), 1)
    width = outer / count      # every ring is equally wide

    def ring_at(d):
        """Index into zones from the outside and the place across that ring (0 outer, 1 inner)."""
        if d > outer or not zones:
            return None, 0.0
        i = min(int((outer - d) / width), count - 1)
        inner_edge = outer - (i + 1) * width
        return i, min(max(1.0 - (d - inner_edge) / width, 0.0), 1.0)

    prefab = target.get("prefab", "")

    def distance(x, y):
        dx, dy = x + 0.5 - half, y + 0.5 - half
        if "plate" in prefab:
            return max(abs(dx), abs(dy))
        if "silhouette" in prefab:
            return math.hypot(dx * 1.5, dy * 0.9)
        return math.hypot(dx, dy)

    def mask(x, y):
        d = distance(x, y)
        if d > board:
            return (0, 0, 0, 0)
        i, across = ring_at(d)
        if i is None:
            return (0, 0, 0, 255)
        (r, g, b), _ = zones[i]
        if decimals > 0:
            b = 230 + int(across * 25 + 0.5)
        return (r, g, b, 255)

    def face(x, y):
        d = distance(x, y)
        if d > board:
            return (0, 0, 0, 0)
        if d > outer:
            return (90, 70, 50, 255)
        i, _ = ring_at(d)
        if i is None:
            return (200, 200, 200, 255)
        light = (240, 236, 224) if i % 2 == 0 else (30, 30, 30)
        if i == count - 1:
            light = (200, 40, 40)
        # A thin line between rings, as printed on paper targets.
        edge = (outer - d) % width if width else 1
        if edge < 1.0 and d < outer - 0.5:
            return (120, 120, 120, 255)
        return light + (255,)

    return png(size, size, face), png(size, size, mask)


def sight_overlay(category, centre, size=512):
    """A sight picture of 512 x 512 pixels, its aiming point at centre (from the top left)."""
    cx, cy = centre

    def iron(x, y):
        # A dark rear ring and a front post whose tip is the aiming point.
        d = math.hypot(x - cx, y - cy)
        if 150 < d < 175:
            return (25, 25, 25, 255)
        if abs(x - cx) < 6 and cy < y < cy + 170:
            return (35, 35, 35, 255)
        return (0, 0, 0, 0)

    def acog(x, y):
        # A lit chevron whose tip is the aiming point inside a black tube edge.
        d = math.hypot(x - cx, y - cy)
        if d > 240:
            return (0, 0, 0, 255)
        dx, dy = abs(x - cx), y - cy
        if 0 <= dy < 40 and abs(dy - dx) < 2.5:
            return (230, 60, 30, 255)
        if abs(x - cx) < 1.5 and 40 < dy < 160:
            return (20, 20, 20, 255)
        return (0, 0, 0, 0)

    def tele(x, y):
        # A fine cross with thicker outer posts and a black tube edge.
        d = math.hypot(x - cx, y - cy)
        if d > 250:
            return (0, 0, 0, 255)
        dx, dy = abs(x - cx), abs(y - cy)
        thick = 4 if max(dx, dy) > 120 else 1
        if (dx < thick and dy < 250) or (dy < thick and dx < 250):
            return (10, 10, 10, 255)
        return (0, 0, 0, 0)

    return png(size, size, {"iron": iron, "acog": acog}.get(category, tele))


def number(value):
    """A title-data number: a JSON number or text, "," read as "."; 0 when unreadable."""
    try:
        return float(str(value if value is not None else "0").replace(",", "."))
    except ValueError:
        return 0.0


def shot_sound(seed):
    """A short crack and a falling tail, pitched by the weapon's name so each sounds its own."""
    base = 90 + (zlib.crc32(seed.encode()) % 60)
    return wav(0.35, [(0, 0.04, 1800), (0, 0.35, base), (0.04, 0.2, base * 2)], volume=0.5)


def range_content(data, title):
    """The packs of the range: targets, their sounds, sights and shot sounds."""
    targets = title.get("Target") or []
    targets = [t for t in targets if isinstance(t, dict) and t.get("prefab")]
    pictures = {}
    by_id = {}
    for target in targets:
        by_id.setdefault(target.get("id"), target)
        if target["prefab"] not in pictures:
            pictures[target["prefab"]] = target_pictures(target)
    # A list of packs is answered by the first pack that exists, so "targets_1" holds every
    # target; "targets_2" and "targets_3" hold again those of the Acog and the Tele ranges.
    packs = {"targets_1": list(pictures), "targets_2": [], "targets_3": []}
    for scenery in title.get("Scenario") or []:
        if not isinstance(scenery, dict):
            continue
        pack = {"acog": "targets_2", "tele": "targets_3"}.get(str(scenery.get("weaponscat", "")).strip().lower())
        placements = title.get(scenery.get("targetset") or "") or {}
        for placement in placements.get("targets") or [] if isinstance(placements, dict) else []:
            target = by_id.get(placement.get("targetid")) if isinstance(placement, dict) else None
            if pack and target and target["prefab"] not in packs[pack]:
                packs[pack].append(target["prefab"])
    for pack, prefabs in packs.items():
        entry = {"pack": pack, "assets": []}
        for prefab in sorted(prefabs):
            face, mask = pictures[prefab]
            for suffix, picture in (("_dif", face), ("_mask", mask)):
                write(os.path.join(data, "AssetPacks", pack, prefab + suffix + ".png"), picture)
                entry["assets"].append({"name": prefab + suffix, "kind": "texture",
                                        "file": "AssetPacks/%s/%s%s.png" % (pack, prefab, suffix)})
        write(os.path.join(data, "AssetPacks", pack + ".json"), (json.dumps(entry, indent=2) + "\n").encode())

    hit_sounds = {}
    for target in targets:
        name = target.get("hitsfx") or ""
        if name and name not in hit_sounds:
            pitch = 500 + (zlib.crc32(name.encode()) % 700)
            hit_sounds[name] = wav(0.3, [(0, 0.12, pitch), (0.12, 0.3, pitch * 1.5)])

    sights = {s.get("id"): s for s in (title.get("Sight") or []) if isinstance(s, dict)}
    weapon_packs = {"ironweapons": {}, "acogweapons": {}, "teleweapons": {}}
    for weapon in title.get("Weapons") or []:
        if not isinstance(weapon, dict):
            continue
        category = str(weapon.get("category", "")).strip().lower()
        pack = {"iron": "ironweapons", "acog": "acogweapons", "tele": "teleweapons"}.get(category)
        if not pack:
            continue
        sight = sights.get(weapon.get("sightid"))
        if sight and sight.get("icon"):
            centre = (number(sight.get("center_x")), number(sight.get("center_y")))
            weapon_packs[pack].setdefault(sight["icon"], ("sprite", lambda c=category, at=centre: sight_overlay(c, at)))
        sfx = weapon.get("sfx") or ""
        if sfx:
            weapon_packs[pack].setdefault(sfx, ("audio", lambda n=sfx: shot_sound(n)))
    for pack, assets in weapon_packs.items():
        entry = {"pack": pack, "assets": []}
        for name in sorted(assets):
            kind, make = assets[name]
            ext = ".png" if kind == "sprite" else ".wav"
            write(os.path.join(data, "AssetPacks", pack, name + ext), make())
            entry["assets"].append({"name": name, "kind": kind, "file": "AssetPacks/%s/%s%s" % (pack, name, ext)})
        write(os.path.join(data, "AssetPacks", pack + ".json"), (json.dumps(entry, indent=2) + "\n").encode())
    return hit_sounds


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def resource_database_pictures(data):
    """The sight-category icons and the default premium-tournament event picture that the
    built-in resource databases under Data/Game point at."""
    categories = {
        # Iron sights: a post; Acog: a chevron; Tele: a cross-hair.
        "icon_category_iron": disc_icon((150, 150, 150), (70, 70, 70), mark=lambda u, v: abs(u) < 0.12 and -0.1 < v < 0.6),
        "icon_category_acog": disc_icon((230, 150, 40), (130, 70, 10), mark=lambda u, v: abs(abs(u) - (v + 0.2)) < 0.12 and -0.2 < v < 0.4),
        "icon_category_tele": disc_icon((60, 120, 210), (20, 50, 120),
                                        mark=lambda u, v: (abs(u) < 0.07 or abs(v) < 0.07) or 0.42 < math.hypot(u, v) < 0.52),
    }
    for name, picture in categories.items():
        write(os.path.join(data, "Data", "Game", "GameCategory", name + ".png"), picture)

    def trophy(x, y, size=64):
        u, v = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
        if (u * u + (v + 0.35) ** 2 < 0.2 and v > -0.6) or (abs(u) < 0.08 and 0.0 < v < 0.45) or (abs(u) < 0.35 and 0.45 <= v < 0.6):
            return (240, 190, 40, 255)
        return (40, 50, 90, 255)

    write(os.path.join(data, "Data", "Game", "PremiumTournaments", "default_event_icon.png"), png(64, 64, trophy))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
    data = os.path.normpath(parser.parse_args().data)

    gold, dark_gold = (240, 190, 40), (160, 110, 20)
    green, dark_green = (70, 170, 90), (30, 100, 50)
    icons = {
        "icon_coins": disc_icon(gold, dark_gold, mark=lambda u, v: abs(u) < 0.15 and abs(v) < 0.5),
        "icon_bucks": disc_icon(green, dark_green, mark=lambda u, v: abs(v) < 0.15 and abs(u) < 0.5),
        "ach_first_shot": disc_icon((200, 60, 60), (110, 20, 20), mark=lambda u, v: math.hypot(u, v) < 0.25),
        "ach_first_win": disc_icon((80, 120, 220), (30, 50, 130), mark=lambda u, v: v > 0.1 and abs(u) < 0.6 - v * 0.4),
        "ach_bullseye": disc_icon((250, 250, 250), (200, 30, 30), mark=lambda u, v: 0.35 < math.hypot(u, v) < 0.5),
        "scenery_meadow": landscape((150, 200, 240), (90, 160, 70)),
        "scenery_quarry": landscape((200, 210, 220), (150, 130, 110)),
        "scenery_dunes": landscape((250, 220, 170), (220, 180, 110)),
    }
    pack = {"pack": "icone", "assets": []}
    for name, picture in icons.items():
        write(os.path.join(data, "AssetPacks", "icone", name + ".png"), picture)
        pack["assets"].append({"name": name, "kind": "texture", "file": "AssetPacks/icone/" + name + ".png"})
    write(os.path.join(data, "AssetPacks", "icone.json"), (json.dumps(pack, indent=2) + "\n").encode())

    sounds = {
        "hit_target": wav(0.25, [(0, 0.25, 660)]),
        "hit_bullseye": wav(0.4, [(0, 0.2, 880), (0.2, 0.4, 1320)]),
        "miss": wav(0.3, [(0, 0.3, 180)]),
    }
    sounds.update({k: v for k, v in range_content(data, read_title_data(data)).items() if k not in sounds})
    audio_pack = {"pack": "targets_audio", "assets": []}
    for name, sound in sounds.items():
        write(os.path.join(data, "AssetPacks", "targets_audio", name + ".wav"), sound)
        audio_pack["assets"].append({"name": name, "kind": "audio", "file": "AssetPacks/targets_audio/" + name + ".wav"})
    write(os.path.join(data, "AssetPacks", "targets_audio.json"), (json.dumps(audio_pack, indent=2) + "\n").encode())

    sfx = {
        "button_click": wav(0.08, [(0, 0.08, 1000)]),
        "coins": wav(0.5, [(0, 0.12, 1200), (0.12, 0.24, 1500), (0.24, 0.5, 1800)]),
        "reward": wav(0.6, [(0, 0.2, 523), (0.2, 0.4, 659), (0.4, 0.6, 784)]),
    }
    for name, sound in sfx.items():
        write(os.path.join(data, "Audio", "Sfx", name + ".wav"), sound)
    music = {
        "menu_theme_a": wav(2.0, [(i * 0.5, i * 0.5 + 0.45, f) for i, f in enumerate([262, 330, 392, 330])], volume=0.25),
        "menu_theme_b": wav(2.0, [(i * 0.5, i * 0.5 + 0.45, f) for i, f in enumerate([294, 370, 440, 370])], volume=0.25),
    }
    for name, sound in music.items():
        write(os.path.join(data, "Audio", "Music", name + ".wav"), sound)

    # The sample content server: "base" holds shared pictures, "icons" needs it.
    base = bundle("base", [("icon_coins", "texture", icons["icon_coins"]), ("coins", "audio", sfx["coins"])])
    extra = bundle("icons", [("ach_bullseye", "texture", icons["ach_bullseye"]), ("readme", "text", b"Sample bundle.\n")])
    manifest = {"bundles": []}
    for name, archive, deps in [("base", base, []), ("icons", extra, ["base"])]:
        manifest["bundles"].append({"name": name, "hash": hashlib.sha1(archive).hexdigest()[:32],
                                    "crc": zlib.crc32(archive) & 0xFFFFFFFF, "dependencies": deps})
    server = os.path.join(data, "Bundles", "Windows")
    write(os.path.join(server, "base"), base)
    write(os.path.join(server, "icons"), extra)
    write(os.path.join(server, "Windows"),
          bundle("Windows", [("AssetBundleManifest", "manifest", json.dumps(manifest, indent=2).encode())]))

    resource_database_pictures(data)


if __name__ == "__main__":
    main()
