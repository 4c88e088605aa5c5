#!/usr/bin/env python3
"""Writes the game's pictures and sounds below data/: every picture from the vector art of
tools/art (its SVG sources are kept in tools/art/svg, rendered to PNG with librsvg's
rsvg-convert), every sound and music loop synthesised by tools/sound (music and interface
sounds encoded as Ogg Vorbis with oggenc), the asset-pack descriptors and the sample
content-server folder (bundle manifest and two bundles).

What the packs hold follows the built-in title data (data/PlayFab/TitleData/TitleData-Live.json):
for every target kind a face and a scoring mask painted exactly in its zones' colours, for
every weapon its picture, sight and shot sound, for every range its card picture, crate,
achievement and coin-store icons. The interface's pictures are named by the scenes' code
(tools/art/atlas.py lists them).

Running it again gives the same files.

    python3 tools/make_content.py [--data DIR] [--pictures-only | --sounds-only]
"""
import argparse
import hashlib
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ENTRY_TIME = (2020, 1, 1, 0, 0, 0)  # fixed so archives come out byte for byte the same
TOOLS = os.path.dirname(os.path.abspath(__file__))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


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


def records(title, key):
    value = title.get(key) or []
    return [r for r in value if isinstance(r, dict)] if isinstance(value, list) else []


class Packs:
    """The asset packs' descriptors as they are filled: pack name, then (asset, kind, file)."""

    def __init__(self, data):
        self.data = data
        self.packs = {}

    def add(self, pack, name, kind, relative):
        entries = self.packs.setdefault(pack, {})
        entries.setdefault(name, (kind, relative))

    def path(self, pack, name, ext):
        return os.path.join(self.data, "AssetPacks", pack, name + ext)

    def save(self):
        for pack, entries in self.packs.items():
            entry = {"pack": pack, "assets": [{"name": n, "kind": k, "file": f} for n, (k, f) in sorted(entries.items())]}
            write(os.path.join(self.data, "AssetPacks", pack + ".json"), (json.dumps(entry, indent=2) + "\n").encode())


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


def content_server(data):
    """The sample content server: "base" holds shared pictures and a sound, "icons" needs it."""
    def read(*parts):
        with open(os.path.join(data, *parts), "rb") as f:
            return f.read()

    base = bundle("base", [("icon_coins", "texture", read("AssetPacks", "icone", "icon_coins.png")),
                           ("coins", "audio", read("AssetPacks", "targets_audio", "coins.wav"))])
    extra = bundle("icons", [("ach_bullseye", "texture", read("AssetPacks", "icone", "ach_bullseye.png")),
                             ("readme", "text", b"Sample bundle.\n")])
    manifest = {"bundles": []}
    for name, archive, deps in [("base", base, []), ("icons", extra, ["base"])]:
        manifest["bundles"].append({"name": name, "hash": hashlib.sha1(archive).hexdigest()[:32],
                                    "crc": zlib.crc32(archive) & 0xFFFFFFFF, "dependencies": deps})
    server = os.path.join(data, "Bundles", "Windows")
    write(os.path.join(server, "base"), base)
    write(os.path.join(server, "icons"), extra)
    write(os.path.join(server, "Windows"),
          bundle("Windows", [("AssetBundleManifest", "manifest", json.dumps(manifest, indent=2).encode())]))


# --- pictures ----------------------------------------------------------------------------------

def make_pictures(data, title, packs):
    from art import atlas, items, scenery, svg, targets, ui, weapons, icons

    renderer = svg.Renderer(os.path.join(TOOLS, "art", "svg"))

    def picture(group, name, document, out, width=None, height=None):
        renderer.render(group + "/" + name, document, out, width, height)

    # Title data: weapons, crates, coin packs, currencies, achievements, ranges.
    for weapon in records(title, "Weapons"):
        icon = weapon.get("menuicon") or ""
        if icon in weapons.WEAPONS:
            picture("weapons", icon, weapons.weapon(icon), packs.path("icone", icon, ".png"))
            packs.add("icone", icon, "texture", "AssetPacks/icone/%s.png" % icon)
            # The weapon screens and the weapon button look the picture up in the pack of the
            # weapon's sight category; the wheel's prizes look it up among the icons.
            category = str(weapon.get("category", "")).strip().lower()
            pack = {"iron": "ironweapons", "acog": "acogweapons", "tele": "teleweapons"}.get(category)
            if pack:
                os.makedirs(os.path.dirname(packs.path(pack, icon, ".png")), exist_ok=True)
                shutil.copyfile(packs.path("icone", icon, ".png"), packs.path(pack, icon, ".png"))
                packs.add(pack, icon, "texture", "AssetPacks/%s/%s.png" % (pack, icon))
    for crate in records(title, "Crate"):
        icon = crate.get("icon") or ""
        tier = {"ic_crate01": 1, "ic_crate02": 2, "ic_crate03": 3}.get(icon)
        if tier:
            for suffix, open_ in (("", False), ("_o", True)):
                picture("crates", icon + suffix, items.crate(tier, open_), packs.path("icone", icon + suffix, ".png"))
                packs.add("icone", icon + suffix, "texture", "AssetPacks/icone/%s%s.png" % (icon, suffix))
    for entry, count in zip(records(title, "CreditShop2"), (1, 2, 3, 4)):
        icon = entry.get("icon") or ""
        if icon:
            picture("store", icon, icons.coin_pile(count), packs.path("icone", icon, ".png"))
            packs.add("icone", icon, "texture", "AssetPacks/icone/%s.png" % icon)
    for name, document in (("icon_coins", icons.coin()), ("icon_bucks", icons.buck())):
        picture("currency", name, document, packs.path("icone", name, ".png"))
        packs.add("icone", name, "texture", "AssetPacks/icone/%s.png" % name)
    for achievement in records(title, "Achievements"):
        icon = achievement.get("icon") or ""
        if icon in items.ACHIEVEMENTS:
            for suffix, locked in (("", False), ("_locked", True)):
                picture("achievements", icon + suffix, items.achievement(icon, locked), packs.path("icone", icon + suffix, ".png"))
                packs.add("icone", icon + suffix, "texture", "AssetPacks/icone/%s%s.png" % (icon, suffix))
    for scenario in records(title, "Scenario"):
        icon = scenario.get("scenarioicon") or ""
        look = icon.replace("scenery_", "")
        if look in scenery.LOOKS:
            picture("ranges", icon, scenery.card(look), packs.path("icone", icon, ".png"))
            packs.add("icone", icon, "texture", "AssetPacks/icone/%s.png" % icon)

    # The ranges' scenes: sky, backdrop, ground, lane, boards, posts and holes ("scenery" pack).
    for look in scenery.LOOKS:
        for name, document, size in ((look + "_sky", scenery.sky(look), None),
                                     (look + "_backdrop", scenery.backdrop(look), (2048, 512)),
                                     (look + "_ground", scenery.ground(look), (256, 256)),
                                     (look + "_lane", scenery.ground(look, lane=True), (128, 128))):
            picture("scenery", name, document, packs.path("scenery", name, ".png"), *(size or (None, None)))
            packs.add("scenery", name, "texture", "AssetPacks/scenery/%s.png" % name)
    for distance in atlas.BOARD_DISTANCES:
        name = "board_%d" % distance
        picture("scenery", name, scenery.distance_board(distance), packs.path("scenery", name, ".png"))
        packs.add("scenery", name, "texture", "AssetPacks/scenery/%s.png" % name)
    for name, document in (("post", scenery.post()), ("hole", scenery.hole())):
        picture("scenery", name, document, packs.path("scenery", name, ".png"))
        packs.add("scenery", name, "texture", "AssetPacks/scenery/%s.png" % name)

    # Target faces (vector) and masks (exact to the pixel).
    target_list = [t for t in records(title, "Target") if t.get("prefab")]
    by_id = {}
    faces = {}
    for target in target_list:
        by_id.setdefault(target.get("id"), target)
        faces.setdefault(target["prefab"], target)
    # A list of packs is answered by the first pack that exists, so "targets_1" holds every
    # target; "targets_2" and "targets_3" hold again those of the Acog and the Tele ranges.
    holders = {"targets_1": set(faces), "targets_2": set(), "targets_3": set()}
    for scenario in records(title, "Scenario"):
        pack = {"acog": "targets_2", "tele": "targets_3"}.get(str(scenario.get("weaponscat", "")).strip().lower())
        placements = title.get(scenario.get("targetset") or "") or {}
        for placement in (placements.get("targets") or []) if isinstance(placements, dict) else []:
            target = by_id.get(placement.get("targetid")) if isinstance(placement, dict) else None
            if pack and target:
                holders[pack].add(target["prefab"])
    for prefab, target in sorted(faces.items()):
        source = packs.path("targets_1", prefab + "_dif", ".png")
        picture("targets", prefab + "_dif", targets.face_svg(target), source)
        mask = targets.mask_png(target)
        for pack, prefabs in holders.items():
            if prefab not in prefabs:
                continue
            if pack != "targets_1":
                os.makedirs(os.path.dirname(packs.path(pack, prefab, "")), exist_ok=True)
                shutil.copyfile(source, packs.path(pack, prefab + "_dif", ".png"))
            write(packs.path(pack, prefab + "_mask", ".png"), mask)
            packs.add(pack, prefab + "_dif", "texture", "AssetPacks/%s/%s_dif.png" % (pack, prefab))
            packs.add(pack, prefab + "_mask", "texture", "AssetPacks/%s/%s_mask.png" % (pack, prefab))

    # Sights and the sight records' other pictures, in the pack of their weapon's category.
    sights = {s.get("id"): s for s in records(title, "Sight")}
    for weapon in records(title, "Weapons"):
        category = str(weapon.get("category", "")).strip().lower()
        pack = {"iron": "ironweapons", "acog": "acogweapons", "tele": "teleweapons"}.get(category)
        sight = sights.get(weapon.get("sightid"))
        if not pack or not sight:
            continue
        centre = (number(sight.get("center_x")), number(sight.get("center_y")))
        if sight.get("icon"):
            picture("sights", sight["icon"], weapons.sight(category, *centre), packs.path(pack, sight["icon"], ".png"))
            packs.add(pack, sight["icon"], "sprite", "AssetPacks/%s/%s.png" % (pack, sight["icon"]))
        for key, make in (("muzleicon", lambda: weapons.muzzle_flash({"iron": 0, "acog": 1, "tele": 2}[category])),
                          ("scopeicon", lambda: items.scope_ring(category))):
            name = sight.get(key) or ""
            if name:
                picture("sights", name, make(), packs.path(pack, name, ".png"), 128, 128)
                packs.add(pack, name, "sprite", "AssetPacks/%s/%s.png" % (pack, name))

    # The sight categories and the premium tournaments' default picture (resource databases).
    for kind in ("iron", "acog", "tele"):
        picture("categories", "icon_category_" + kind, items.category_icon(kind),
                os.path.join(data, "Data", "Game", "GameCategory", "icon_category_%s.png" % kind))
    trophy, _, _, _ = ui.trophy()
    picture("tournaments", "default_event_icon", trophy, os.path.join(data, "Data", "Game", "PremiumTournaments", "default_event_icon.png"))

    # The interface's atlas, with the borders of the pictures that stretch by their middle.
    atlas_dir = os.path.join(data, "UI", "Atlas")
    if os.path.isdir(atlas_dir):
        shutil.rmtree(atlas_dir)
    borders = {}
    for name, made in atlas.pictures():
        document, width, height, border = made
        picture("atlas", name, document, os.path.join(atlas_dir, name + ".png"), width, height)
        if border:
            borders[name] = [int(b) for b in border]
    write(os.path.join(atlas_dir, "borders.json"), (json.dumps(borders, indent=1, sort_keys=True) + "\n").encode())


def number(value):
    """A title-data number: a JSON number or text, "," read as "."; 0 when unreadable."""
    try:
        return float(str(value if value is not None else "0").replace(",", "."))
    except ValueError:
        return 0.0


# --- sounds ------------------------------------------------------------------------------------

def make_sounds(data, title, packs):
    from sound import effects, music, synth

    def wav(pack, name, samples):
        write(packs.path(pack, name, ".wav"), synth.wav_bytes(samples))
        packs.add(pack, name, "audio", "AssetPacks/%s/%s.wav" % (pack, name))

    # The range's sounds in the packs: shots by sight category, hits by target.
    for weapon in records(title, "Weapons"):
        category = str(weapon.get("category", "")).strip().lower()
        pack = {"iron": "ironweapons", "acog": "acogweapons", "tele": "teleweapons"}.get(category)
        sfx = weapon.get("sfx") or ""
        if pack and sfx:
            wav(pack, sfx, effects.shot(category))
    hits = {"hit_target": effects.hit_target, "hit_bullseye": effects.hit_bullseye, "miss": effects.dirt_puff,
            "coins": effects.coins, "heartbeat": effects.heartbeat}
    names = {t.get("hitsfx") for t in records(title, "Target")} | {t.get("audiofx") for t in records(title, "ShootText")}
    # "coins" goes to the sample bundle, "heartbeat" loops while the player aims.
    for name in sorted(n for n in names if n) + ["coins", "heartbeat"]:
        wav("targets_audio", name, hits.get(name, effects.hit_target)())

    encoder = shutil.which("oggenc")
    if not encoder:
        raise SystemExit("oggenc is missing: install vorbis-tools (scripts/packages.txt)")
    for folder, made in (("Sfx", effects.all_effects()), ("Music", music.all_tracks())):
        out_dir = os.path.join(data, "Audio", folder)
        if os.path.isdir(out_dir):
            shutil.rmtree(out_dir)
        os.makedirs(out_dir)
        for name, make in made.items():
            with tempfile.NamedTemporaryFile(suffix=".wav") as raw:
                raw.write(synth.wav_bytes(make()))
                raw.flush()
                # A fixed stream serial number, so the file is the same on every run.
                quality = "3" if folder == "Music" else "4"
                subprocess.run([encoder, "-Q", "-q", quality, "-s", str(zlib.crc32(name.encode()) & 0x7FFFFFFF),
                                "-o", os.path.join(out_dir, name + ".ogg"), raw.name], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default=os.path.join(TOOLS, "..", "data"))
    only = parser.add_mutually_exclusive_group()
    only.add_argument("--pictures-only", action="store_true")
    only.add_argument("--sounds-only", action="store_true")
    arguments = parser.parse_args()
    data = os.path.normpath(arguments.data)
    title = read_title_data(data)
    packs = Packs(data)
    if not (arguments.pictures_only or arguments.sounds_only) and os.path.isdir(os.path.join(data, "AssetPacks")):
        shutil.rmtree(os.path.join(data, "AssetPacks"))
    # Both halves fill the same pack descriptors, so a partial run reads back the other half's.
    for pack_file in os.listdir(os.path.join(data, "AssetPacks")) if os.path.isdir(os.path.join(data, "AssetPacks")) else []:
        if pack_file.endswith(".json"):
            with open(os.path.join(data, "AssetPacks", pack_file), encoding="utf-8") as f:
                descriptor = json.load(f)
            keep = "audio" if arguments.pictures_only else "" if arguments.sounds_only else None
            for asset in descriptor.get("assets", []):
                if keep is not None and ((asset["kind"] == "audio") == (keep == "audio")):
                    packs.add(descriptor["pack"], asset["name"], asset["kind"], asset["file"])
    if not arguments.sounds_only:
        make_pictures(data, title, packs)
    if not arguments.pictures_only:
        make_sounds(data, title, packs)
    packs.save()
    content_server(data)


if __name__ == "__main__":
    main()
