#!/usr/bin/env python3
"""Writes the game's placeholder pictures (PNG), sounds (WAV), asset-pack descriptors and the
sample content-server folder (bundle manifest and two bundles) below data/.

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
