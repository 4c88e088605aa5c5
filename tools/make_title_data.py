#!/usr/bin/env python3
"""Writes the game's built-in title data, data/PlayFab/TitleData/TitleData-Live.json, and adds
the texts it names to data/Data/Text/LocalizedStrings.csv (rows already there are kept).

The file is one JSON object from title-data key to the key's document as JSON text, exactly as
the back end stores it; the local service serves the same file. Numbers and flags inside the
documents are texts, as the back end's editor writes them. Run from the repository root:

    python3 tools/make_title_data.py
"""
import csv
import io
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "PlayFab", "TitleData", "TitleData-Live.json")
CSV = os.path.join(ROOT, "data", "Data", "Text", "LocalizedStrings.csv")

texts = {}  # text id -> (comment, English)


def text(tag, english, comment):
    texts[tag] = (comment, english)
    return tag


def s(value):
    """Numbers and flags are texts in title data."""
    if isinstance(value, float):
        return ("%.3f" % value).rstrip("0").rstrip(".")
    return str(value)


CATEGORIES = ["Iron", "Acog", "Tele"]

# --- Rarities and sights -------------------------------------------------------------------
RARITIES = [("Rar01", "Common", "9E9E9E"), ("Rar02", "Uncommon", "4CAF50"), ("Rar03", "Rare", "2196F3"),
            ("Rar04", "Epic", "9C27B0"), ("Rar05", "Legendary", "FF9800")]
rarity = [{"id": rid, "name": text("lbl_rarity_%s" % rid[3:], name, "Weapon rarity"), "color": color}
          for rid, name, color in RARITIES]

sight = [
    {"id": "SightIron", "icon": "sight_iron", "center_x": "256", "center_y": "256", "muzleicon": "muzzle_small",
     "muzleposx": "0.55", "muzleposy": "0.35", "muzletime": "0.08", "zoommasksize": "0", "zoom": "0", "scopeicon": ""},
    {"id": "SightAcog", "icon": "sight_acog", "center_x": "256", "center_y": "256", "muzleicon": "muzzle_medium",
     "muzleposx": "0.5", "muzleposy": "0.3", "muzletime": "0.1", "zoommasksize": "1", "zoom": "1", "scopeicon": "scope_acog"},
    {"id": "SightTele", "icon": "sight_tele", "center_x": "256", "center_y": "256", "muzleicon": "muzzle_large",
     "muzleposx": "0.5", "muzleposy": "0.28", "muzletime": "0.12", "zoommasksize": "2", "zoom": "1", "scopeicon": "scope_tele"},
]

# --- Weapons and their stat ladders -------------------------------------------------------
# (id, name, category, rarity, level, base precision, base range m, base zoom, base reliability, turn time s)
WEAPONS = [
    ("Weap01_Iron", "Fieldhand .22", "Iron", "Rar01", 1, 40, 150, 1.0, 50, 20),
    ("Weap02_Iron", "Warden Carbine", "Iron", "Rar02", 3, 48, 180, 1.0, 55, 21),
    ("Weap03_Iron", "Longhorn 30-30", "Iron", "Rar03", 6, 56, 220, 1.0, 62, 22),
    ("Weap04_Acog", "Sentry AR", "Acog", "Rar01", 4, 50, 300, 2.0, 55, 22),
    ("Weap05_Acog", "Harrier DMR", "Acog", "Rar03", 8, 60, 360, 3.0, 62, 23),
    ("Weap06_Acog", "Bastion M4", "Acog", "Rar04", 12, 70, 420, 4.0, 70, 24),
    ("Weap07_Tele", "Kestrel 308", "Tele", "Rar02", 8, 55, 500, 4.0, 55, 24),
    ("Weap08_Tele", "Osprey .338", "Tele", "Rar03", 12, 65, 650, 6.0, 62, 25),
    ("Weap09_Tele", "Condor .50", "Tele", "Rar04", 16, 75, 800, 8.0, 70, 26),
    ("Weap10_Tele", "Peregrine Elite", "Tele", "Rar05", 20, 85, 1000, 10.0, 80, 27),
]
STEPS = 4  # upgrade steps per stat: five records per weapon and stat

weapons, precisions, ranges_, zooms, reliabilities = [], [], [], [], []
for (wid, name, cat, rar, level, prec, rng, zoom, rel, time) in WEAPONS:
    n = wid[4:6]
    p_ids, r_ids, z_ids, l_ids = [], [], [], []
    for k in range(STEPS + 1):
        pid = "Prec_W%s_%d" % (n, k)
        p_ids.append(pid)
        percentage = prec + 3 * k
        precisions.append({"id": pid, "percentage": s(percentage), "rotationspeed": s(1.2 + 0.05 * k), "speedclamp": s(3.0),
                           "inerziatouch": s(0.85), "inerziarelease": s(0.92), "ampnoisemin": s(round(0.6 - percentage / 200.0, 3)),
                           "ampnoisemax": s(round(1.2 - percentage / 120.0, 3)), "noisemovetime": s(1.4), "noisemovespeed": s(0.6),
                           "waitnoisemin": s(0.3), "waitnoisemax": s(0.9), "realvalue": s(round(percentage / 100.0, 3))})
        rid = "Range_W%s_%d" % (n, k)
        r_ids.append(rid)
        ranges_.append({"id": rid, "range": s(rng + 25 * k), "speedup": s(round(1.0 + 0.03 * k, 3)),
                        "trajectoryshift": s(round(0.05 * k, 3)), "power": s(10 + 2 * k)})
        zid = "Zoom_W%s_%d" % (n, k)
        z_ids.append(zid)
        zoom_value = zoom if cat == "Iron" else zoom + 0.5 * k
        # Zoom values are written with a decimal comma by the catalogue's editor.
        zooms.append({"id": zid, "percentage": s(round(zoom_value * 10, 3)).replace(".", ","), "realvalue": s(zoom_value).replace(".", ",")})
        lid = "Rel_W%s_%d" % (n, k)
        l_ids.append(lid)
        reliabilities.append({"id": lid, "percentage": s(rel + 4 * k), "realvalue": s(round((rel + 4 * k) / 100.0, 3))})
    basic = wid == "Weap01_Iron"
    weapons.append({
        "id": wid, "name": name, "menuicon": "ic_%s" % wid.lower(), "sightid": "Sight%s" % cat, "category": cat.lower(),
        "rarity": rar, "trajectory": "Traj_%s" % cat, "speed": "Speed_%s" % cat,
        "precisionmin": p_ids[0], "precisionmax": p_ids[-1], "precisiontotstep": s(STEPS), "precisionchance": "25", "precisionstep": "3",
        "timemin": s(time), "timemax": s(time + 2 * STEPS), "timetotstep": s(STEPS), "timechance": "25", "timestep": "2",
        "rangemin": r_ids[0], "rangemax": r_ids[-1], "rangetotstep": s(STEPS), "rangechance": "25", "rangestep": "25",
        "zoommin": z_ids[0], "zoommax": z_ids[-1], "zoomtotstep": s(STEPS), "zoomchance": "25", "zoomstep": "1",
        "reliabilitymin": l_ids[0], "reliabilitymax": l_ids[-1], "reliabilitytotstep": s(STEPS), "reliabilitychance": "25",
        "reliabilitystep": "4", "maintenance": s(100 if basic else 60 + 5 * int(n)), "sfx": "shot_%s" % cat.lower(),
        "coinsfullrecharge": s(0 if basic else 100 * int(n)), "bucksfullrecharge": s(0 if basic else 1 + int(n) // 4),
        "basicweapon": "1" if basic else "0", "try": "1" if wid in ("Weap04_Acog", "Weap07_Tele") else "0", "level": s(level),
    })

min_max = [
    {"id": "Precision", "min": "0", "max": "100"}, {"id": "Range", "min": "0", "max": "1100"},
    {"id": "Zoom", "min": "0", "max": "120"}, {"id": "Reliability", "min": "0", "max": "100"},
    {"id": "Time", "min": "15", "max": "40"}, {"id": "Recoil", "min": "2", "max": "12"},
    {"id": "SpeedRecoil", "min": "4", "max": "20"},
]

# --- Ballistic tables: drop (cm, negative) and speed (m/s, always above 0) every 10 m ----------
# Drop tables stand at the even positions of the array, speed tables at the odd ones.
BALLISTICS = {"Iron": (900.0, 0.55, 0.0016), "Acog": (950.0, 0.45, 0.0011), "Tele": (1000.0, 0.35, 0.0007)}
trajectory = []
for cat in CATEGORIES:
    muzzle, loss, drop = BALLISTICS[cat]
    trajectory.append(dict([("id", "Traj_%s" % cat)] + [(str(d), s(-int(round(drop * d * d)))) for d in range(0, 1030, 10)]))
    trajectory.append(dict([("id", "Speed_%s" % cat)] + [(str(d), s(max(120, int(round(muzzle - loss * d))))) for d in range(0, 1030, 10)]))

# --- Targets and shoot texts -------------------------------------------------------------
shoot_text = [
    {"id": "ST_BAD", "text": text("BAD", "Bad", "Shot result, lowest band"), "color": "E53935", "audiofx": "miss"},
    {"id": "ST_GOOD", "text": text("GOOD", "Good", "Shot result"), "color": "FDD835", "audiofx": "hit_target"},
    {"id": "ST_GREAT", "text": text("GREAT", "Great!", "Shot result"), "color": "43A047", "audiofx": "hit_target"},
    {"id": "ST_MAGIC", "text": text("MAGIC", "Magic!", "Shot result, best band"), "color": "CE93D8", "audiofx": "hit_bullseye"},
]
# Ten rings from the outside in; the mask paints ring n in its colour.
ZONE_COLORS = ["100000", "200000", "300000", "400000", "500000", "600000", "700000", "800000", "900000", "A00000"]
BANDS = [("0;5", "ST_BAD"), ("5;8", "ST_GOOD"), ("8;9.5", "ST_GREAT"), ("9.5;11", "ST_MAGIC")]
targets = []
for number, (prefab, sfx, decimals) in enumerate([("target_round", "hit_target", "1"), ("target_silhouette", "hit_target", "1"),
                                                    ("target_plate", "hit_bullseye", "0")], start=1):
    target = {"id": "Target%02d" % number, "prefab": prefab, "hitsfx": sfx, "windmin": "0", "windmax": s(2 * number),
              "decimalpoints": decimals}
    for ring in range(1, 11):
        target["zone%dcolor" % ring] = ZONE_COLORS[ring - 1]
        target["zone%dpoint" % ring] = s(ring)
    for combo in range(1, 6):
        target["combo%d" % combo] = s(1.0 + 0.25 * combo)
    for band, (points, shoot) in enumerate(BANDS, start=1):
        target["rangepoint%d" % band] = points
        target["rangetext%d" % band] = shoot
    targets.append(target)
TARGET_OF = {"Iron": "Target01", "Acog": "Target02", "Tele": "Target03"}

# --- Ranges and their target sets --------------------------------------------------------
# (id, category, training, level, bet, prize, distances, scene, icon, xp win/lose/draw)
RANGES = [
    ("ScenarioTutorial", "Iron", 0, 0, 0, 0, [25, 50], "Range_Tutorial", "scenery_meadow", (0, 0, 0)),
    ("ScenarioTrainIron", "Iron", 1, 0, 0, 0, [50, 100], "Range_Meadow", "scenery_meadow", (0, 0, 0)),
    ("ScenarioTrainAcog", "Acog", 1, 0, 0, 0, [100, 200], "Range_Quarry", "scenery_quarry", (0, 0, 0)),
    ("ScenarioTrainTele", "Tele", 1, 0, 0, 0, [300, 500], "Range_Dunes", "scenery_dunes", (0, 0, 0)),
    ("Scenario01", "Iron", 0, 1, 50, 100, [50, 75], "Range_Meadow", "scenery_meadow", (20, 5, 10)),
    ("Scenario02", "Iron", 0, 3, 100, 200, [75, 100], "Range_Meadow", "scenery_meadow", (30, 8, 15)),
    ("Scenario03", "Iron", 0, 6, 250, 500, [100, 150], "Range_Quarry", "scenery_quarry", (45, 12, 22)),
    ("Scenario04", "Acog", 0, 4, 150, 300, [150, 200], "Range_Quarry", "scenery_quarry", (35, 9, 17)),
    ("Scenario05", "Acog", 0, 8, 300, 600, [200, 300], "Range_Quarry", "scenery_quarry", (50, 13, 25)),
    ("Scenario06", "Acog", 0, 12, 600, 1200, [300, 400], "Range_Dunes", "scenery_dunes", (70, 18, 35)),
    ("Scenario07", "Tele", 0, 8, 400, 800, [400, 500], "Range_Dunes", "scenery_dunes", (55, 14, 27)),
    ("Scenario08", "Tele", 0, 12, 800, 1600, [500, 700], "Range_Dunes", "scenery_dunes", (75, 19, 37)),
    ("Scenario09", "Tele", 0, 16, 1500, 3000, [700, 1000], "Range_Dunes", "scenery_dunes", (100, 25, 50)),
]
SCENE_TEXTS = {"Range_Tutorial": "Training Yard", "Range_Meadow": "Green Meadow", "Range_Quarry": "Old Quarry", "Range_Dunes": "Red Dunes"}
RANGE_NAMES = {"ScenarioTutorial": "Tutorial", "ScenarioTrainIron": "Iron training", "ScenarioTrainAcog": "Acog training",
               "ScenarioTrainTele": "Tele training", "Scenario01": "Fence Line", "Scenario02": "Orchard", "Scenario03": "Stone Pit",
               "Scenario04": "Gravel Terrace", "Scenario05": "Crane Yard", "Scenario06": "Dry Wash", "Scenario07": "Long Ridge",
               "Scenario08": "Mirage Flats", "Scenario09": "Far Horizon"}
scenario, target_sets = [], {}
for (rid, cat, training, level, bet, prize, distances, scene, icon, (win, lose, draw)) in RANGES:
    text("lbl_%s" % rid, RANGE_NAMES[rid], "Range name on its card")
    text(scene, SCENE_TEXTS[scene], "Range location shown on the versus screen")
    set_key = "TargetSet_%s" % rid
    scenario.append({"id": rid, "name": RANGE_NAMES[rid], "scenarioicon": icon, "bundle_id": "base", "scena": scene,
                     "bet": s(bet), "prize": s(prize), "targetstype": "static", "targetsdistance": "-".join(str(d) for d in distances),
                     "targetset": set_key, "points": "10", "win_xp": s(win), "lose_xp": s(lose), "pareggio_xp": s(draw),
                     "level": s(level), "training": s(training), "weaponscat": cat.lower()})
    scale = {"Iron": 1.0, "Acog": 1.5, "Tele": 2.5}[cat]
    target_sets[set_key] = {"targets": [{"targetid": TARGET_OF[cat], "x": s(0.0), "y": s(1.5), "z": s(d), "scalex": s(scale),
                                         "scaley": s(scale), "scalez": "1"} for d in distances]}

# --- Player levels -----------------------------------------------------------------------
player_level = [{"level": s(level), "xp": s(0 if level == 1 else 100 + 50 * (level - 2) + 5 * (level - 2) ** 2),
                 "coins": s(0 if level == 1 else 100 * level), "bucks": s(0 if level == 1 else (1 + level // 10))}
                for level in range(1, 51)]

# --- Achievements ------------------------------------------------------------------------
ACHIEVEMENTS = [
    ("Ach001", "First shot", "Fire your first shot.", "ach_first_shot", "shots", "all", 1, 50, 0),
    ("Ach002", "First win", "Win your first match.", "ach_first_win", "wins", "all", 1, 100, 0),
    ("Ach003", "Bullseye", "Hit the centre of a target.", "ach_bullseye", "perfect", "all", 1, 100, 1),
    ("Ach004", "Iron hand", "Win 10 matches with iron sights.", "ach_first_win", "wins", "iron", 10, 300, 1),
    ("Ach005", "Red dot", "Win 10 matches with an Acog sight.", "ach_first_win", "wins", "acog", 10, 400, 1),
    ("Ach006", "Far sight", "Win 10 matches with a telescopic sight.", "ach_first_win", "wins", "tele", 10, 500, 2),
    ("Ach007", "Regular", "Play 50 matches.", "ach_first_shot", "matches", "all", 50, 500, 2),
    ("Ach008", "Sharpshooter", "Hit 25 perfect shots.", "ach_bullseye", "perfect", "all", 25, 800, 3),
    ("Ach009", "Collector", "Own 5 weapons.", "ach_first_win", "weapons", "all", 5, 600, 2),
    ("Ach010", "Veteran", "Reach level 20.", "ach_first_win", "level", "all", 20, 1000, 5),
    ("Ach029", "Ready to shoot", "Complete the tutorial.", "ach_first_shot", "tutorial", "all", 1, 100, 0),
]
achievements = []
for (aid, name, desc, icon, family, cat, quantity, coins, bucks) in ACHIEVEMENTS:
    n = aid[3:]
    achievements.append({
        "id": aid, "name": text("lbl_ach_%s_name" % n, name, "Achievement name"), "icon": icon,
        "desclocked": text("lbl_ach_%s_locked" % n, desc, "Achievement goal, while locked"),
        "descunlocked": text("lbl_ach_%s_unlocked" % n, "Done: " + desc[0].lower() + desc[1:], "Achievement text once unlocked"),
        "category": family, "weaponcat": cat, "params1": "0", "quantity": s(quantity), "rewardcoins": s(coins), "rewardbucks": s(bucks),
        "playstore": "kestrune_%s" % aid.lower(), "appstore": "org.kestrune.%s" % aid.lower()})

# --- Meta-game ---------------------------------------------------------------------------
ads = [
    {"id": "Ads_Scenario", "sequence": "3", "frequency": "1800", "reward": "10", "note": "Entry-fee discount per ad watched"},
    {"id": "Ads_FreeCoins", "sequence": "5", "frequency": "3600", "reward": "0", "note": "Free coins for an ad"},
    {"id": "Ads_Winner", "sequence": "1", "frequency": "900", "reward": "50", "note": "Prize increase after a won match"},
    {"id": "Ads_Training_Enter", "sequence": "1", "frequency": "600", "reward": "0", "note": "Ad before a training match"},
]
crate = [
    {"id": "Crate01", "name": text("lbl_crate_01", "Field crate", "Crate name"), "icon": "ic_crate01", "coins": "500", "bucks": "0",
     "raritychance": "60;58-25;27-10;10-4;4-1;1", "showinmenu": "1", "specialtext": "", "specialcolor": "FFFFFF",
     "chanceweapon": "40", "minchanceweapon": "10", "chanceupgrade": "35", "chancerecharge": "20", "chancefullrecharge": "5"},
    {"id": "Crate02", "name": text("lbl_crate_02", "Marksman crate", "Crate name"), "icon": "ic_crate02", "coins": "0", "bucks": "10",
     "raritychance": "35;34-30;31-20;20-10;10-5;5", "showinmenu": "1",
     "specialtext": text("lbl_crate_special_popular", "Popular", "Band across a crate card"), "specialcolor": "1E88E5",
     "chanceweapon": "50", "minchanceweapon": "20", "chanceupgrade": "30", "chancerecharge": "15", "chancefullrecharge": "5"},
    {"id": "Crate03", "name": text("lbl_crate_03", "Elite crate", "Crate name"), "icon": "ic_crate03", "coins": "0", "bucks": "30",
     "raritychance": "10;10-20;20-30;30-25;25-15;15", "showinmenu": "1",
     "specialtext": text("lbl_crate_special_best", "Best value", "Band across a crate card"), "specialcolor": "FB8C00",
     "chanceweapon": "70", "minchanceweapon": "40", "chanceupgrade": "20", "chancerecharge": "5", "chancefullrecharge": "5"},
    {"id": "CrateWheel", "name": text("lbl_crate_wheel", "Lucky crate", "Crate name"), "icon": "ic_crate01", "coins": "0", "bucks": "0",
     "raritychance": "50;50-30;30-15;15-4;4-1;1", "showinmenu": "0", "specialtext": "", "specialcolor": "FFFFFF",
     "chanceweapon": "40", "minchanceweapon": "10", "chanceupgrade": "35", "chancerecharge": "20", "chancefullrecharge": "5"},
]
credit_shop = [
    {"id": "Coins_1000", "icon": "ic_coins_s", "quantity": "1000", "currency_type": "coins", "pricevalue": "5", "showdiscount": "0"},
    {"id": "Coins_2500", "icon": "ic_coins_m", "quantity": "2500", "currency_type": "coins", "pricevalue": "10", "showdiscount": "1"},
    {"id": "Coins_7000", "icon": "ic_coins_l", "quantity": "7000", "currency_type": "coins", "pricevalue": "25", "showdiscount": "1"},
    {"id": "Coins_16000", "icon": "ic_coins_xl", "quantity": "16000", "currency_type": "coins", "pricevalue": "50", "showdiscount": "1"},
]
daily_bonus = [
    {"id": "DB01", "menuicon": "icon_coins", "type": "Coins", "quantity": "100", "crateid": "", "numerospin": "1"},
    {"id": "DB02", "menuicon": "icon_bucks", "type": "Bucks", "quantity": "1", "crateid": "", "numerospin": "1"},
    {"id": "DB03", "menuicon": "icon_coins", "type": "Coins", "quantity": "250", "crateid": "", "numerospin": "1"},
    {"id": "DB04", "menuicon": "ic_crate01", "type": "Crate", "quantity": "1", "crateid": "CrateWheel", "numerospin": "1"},
    {"id": "DB05", "menuicon": "icon_coins", "type": "Coins", "quantity": "500", "crateid": "", "numerospin": "2"},
    {"id": "DB06", "menuicon": "icon_bucks", "type": "Bucks", "quantity": "3", "crateid": "", "numerospin": "2"},
    {"id": "DB07", "menuicon": "icon_coins", "type": "Coins", "quantity": "1000", "crateid": "", "numerospin": "3"},
    {"id": "DB08", "menuicon": "ic_crate02", "type": "Crate", "quantity": "1", "crateid": "Crate02", "numerospin": "3"},
]
daily_bonus_extra = [dict([("numerospin", s(spin))] + [("bonus%02d_id" % b, "DB%02d" % (((b - 1 + spin) % 8) + 1)) for b in range(1, 9)])
                     for spin in range(1, 4)]
free_coins = [{"quantity": "200", "time": "14400"}]
maintenance_levels = [{"id": "Maint_Low", "value": "20", "color": "E53935"}, {"id": "Maint_Mid", "value": "50", "color": "FDD835"},
                      {"id": "Maint_High", "value": "100", "color": "43A047"}]
tapjoy = {"coinsOneDollarEquivalent": "1000", "bucksOneDollarEquivalent": "10",
          "coins_visibility_segments": [{"segment_name": "Payers", "action": "exclude"}], "bucks_visibility_segments": []}
tournament_reward = [{"id": "TR01", "players": "1", "awardedcoin": "5000", "awardedbucks": "20"},
                     {"id": "TR02", "players": "3", "awardedcoin": "2500", "awardedbucks": "10"},
                     {"id": "TR03", "players": "10", "awardedcoin": "1000", "awardedbucks": "3"}]

# Replay upload thresholds: every ranked and training range at every player level. A match
# has one round per target distance, each worth at most 10 points and a fraction, so the bar
# rises from six points a round at level 1 to nine at level 15 and stays reachable.
replay_config = []
for (rid, cat, training, level, bet, prize, distances, scene, icon, xp) in RANGES:
    if rid == "ScenarioTutorial":
        continue
    for player_level_number in range(1, 51):
        per_round = 6 + min(player_level_number - 1, 14) * 3 / 14
        replay_config.append({"idscenario": "%s_%03d" % (rid, player_level_number), "minrange": "0", "maxrange": "100",
                              "minscore": s(int(per_round * len(distances)))})

# --- Service configuration --------------------------------------------------------------
cloud_script_config = {
    "common": {"reset_all_backoff_on_success": "false", "wait_between_requests": "0.2", "max_requests": "5", "max_time": "10",
               "backoff": ["1", "2", "4", "8", "16"]},
    "groups": [{"group_name": "Default", "backoff": ["1", "2", "4", "8"]},
               {"group_name": "Match", "backoff": ["0.5", "1", "2", "4"]},
               {"group_name": "Shop", "backoff": ["2", "4", "8"]}],
    "method_details": [{"method_name": name, "group": "Match"} for name in ("selectOpponent", "EnterScenery", "MatchPlayed", "WriteReplay")]
                      + [{"method_name": name, "group": "Shop"} for name in ("PurchaseCrate", "BuyStoreCoinsEntry", "BuyWeaponRepair")],
}
client_version = {"android": "0.1.0", "ios": "0.1.0"}
asset_bundles_config = {"versions": [{"version": "0.1.0", "url": "", "windows_version_code": "1", "android_version_code": "1",
                                      "ios_version_code": "1", "bundles": [{"name": "base"}, {"name": "icons"}]}]}
asset_bundles_list = [{"name": "base", "version": "1", "android": "1", "ios": "1"}, {"name": "icons", "version": "1", "android": "1", "ios": "1"}]
asset_bundles_info = {"url": "", "windows_folder": "Windows", "android_folder": "Android", "ios_folder": "iOS",
                      "windows_version_code": "1", "android_version_code": "1", "ios_version_code": "1"}
application_cdn = {"usePlayFab": "true", "externUrl": ""}

# --- Premium tournaments -----------------------------------------------------------------


def event(eid, name, start, end, opened):
    return {
        "event_id": eid, "event_name": name, "event_image_url": "", "start_date": start, "end_date": end, "duration": "604800",
        "statistic": "pt_weekly_%s" % eid.lower(), "opened": opened, "main_color": "1E88E5",
        "rules": {"sceneries": ["Scenario01", "Scenario04", "Scenario07"], "weapons": [],
                  "weapon_rarities": [{"category": c.lower(), "rarities": ["Rar01", "Rar02", "Rar03"]} for c in CATEGORIES]},
        "leagues": [{"league_id": "Bronze", "league_name": text("lbl_pt_league_bronze", "Bronze league", "Premium-tournament league"),
                     "min_player_level": "1", "max_player_level": "10", "coins_buy_in": "200", "bucks_buy_in": "0", "competitors": "50"},
                    {"league_id": "Silver", "league_name": text("lbl_pt_league_silver", "Silver league", "Premium-tournament league"),
                     "min_player_level": "11", "max_player_level": "50", "coins_buy_in": "0", "bucks_buy_in": "5", "competitors": "50"}],
        "reward": {"coins": {"extra_prize_amount": "1000", "extra_prize_per_player": "50", "threshold": "50000",
                             "threshold_buy_in_multiplier": "100", "give_back_factor": "0.8", "min_give_back_factor": "0.7",
                             "max_give_back_factor": "0.9", "min_give_back_factor_competitors": "10", "max_give_back_factor_competitors": "100"},
                   "bucks": {"extra_prize_amount": "10", "extra_prize_per_player": "1", "threshold": "500",
                             "threshold_buy_in_multiplier": "50", "give_back_factor": "0.8", "min_give_back_factor": "0.7",
                             "max_give_back_factor": "0.9", "min_give_back_factor_competitors": "10", "max_give_back_factor_competitors": "100"},
                   "split_rules": {"fixed_to_percentage_threshold": "10",
                                   # The last zone of each list stretches to the last place, so it pays nothing;
                                   # only the winner's zone is sure of the buy-in back. Together the zones pay
                                   # at most the pool for any number of players.
                                   "fixed_zones": [{"zone_id": "First", "min_buy_in_multiplier": 1, "max_buy_in_multiplier": 20,
                                                    "coins_percentage": 0.4, "bucks_percentage": 0.4, "player_count": "1"},
                                                   {"zone_id": "Podium", "min_buy_in_multiplier": 0, "max_buy_in_multiplier": 10,
                                                    "coins_percentage": 0.3, "bucks_percentage": 0.3, "player_count": "2"},
                                                   {"zone_id": "Rest", "min_buy_in_multiplier": 0, "max_buy_in_multiplier": 0,
                                                    "coins_percentage": 0, "bucks_percentage": 0, "player_count": "1"}],
                                   "percentage_zones": [{"zone_id": "First", "min_buy_in_multiplier": 1, "max_buy_in_multiplier": 20,
                                                         "coins_percentage": 0.3, "bucks_percentage": 0.3, "player_percentage": 0.05},
                                                        {"zone_id": "Top", "min_buy_in_multiplier": 0, "max_buy_in_multiplier": 5,
                                                         "coins_percentage": 0.35, "bucks_percentage": 0.35, "player_percentage": 0.2},
                                                        {"zone_id": "Middle", "min_buy_in_multiplier": 0, "max_buy_in_multiplier": 2,
                                                         "coins_percentage": 0.15, "bucks_percentage": 0.15, "player_percentage": 0.3},
                                                        {"zone_id": "Rest", "min_buy_in_multiplier": 0, "max_buy_in_multiplier": 0,
                                                         "coins_percentage": 0, "bucks_percentage": 0, "player_percentage": 0.45}]}},
    }


weekly_name = text("lbl_pt_event_weekly", "Weekly cup", "Premium-tournament event name")
premium_tournaments = {
    "fake_user_playfab_id": "",
    "client_config": {"time_tolerance": "5", "fake_prize_pool_k1": "4", "fake_prize_pool_k2": "16"},
    "tournaments": [{
        "tournament_id": "PT_Weekly", "name": text("lbl_pt_weekly", "Weekly premium tournament", "Premium-tournament name"),
        "max_used_stats": "4", "statistic_prefix": "pt_weekly_",
        # The service rolls the calendar on from this event: one event a week, for ever.
        "event_config": event("W2026_52", weekly_name, "2026-12-21T00:00:00Z", "2026-12-28T00:00:00Z", "false"),
        "running_event": event("W2026_52", weekly_name, "2026-12-21T00:00:00Z", "2026-12-28T00:00:00Z", "true"),
        "next_event": event("W2026_53", weekly_name, "2026-12-28T00:00:00Z", "2027-01-04T00:00:00Z", "true"),
        "future_event": event("W2027_01", weekly_name, "2027-01-04T00:00:00Z", "2027-01-11T00:00:00Z", "false"),
        "last_completed_events": [event("W2026_51", weekly_name, "2026-12-14T00:00:00Z", "2026-12-21T00:00:00Z", "false")],
    }],
}

# Texts that title data brings itself; they merge into the text table when title data loads.
localization = [
    {"tag": "lbl_td_welcome", "###note": "Shown on the home screen", "en": "Welcome to the range&dot; Aim true&dot;"},
    {"tag": "lbl_td_event_hint", "en": "Don&apos;t miss this week&apos;s cup&dot;"},
]
localization_start_page = [{"tag": "lbl_td_start_page", "en": "Start page"}]

# Units of the countdown texts the game builds ("1d 4h").
for unit, short, what in (("d", "d", "days"), ("h", "h", "hours"), ("m", "m", "minutes"), ("s", "s", "seconds")):
    text("lbl_tr_%s" % unit, short, "Countdown unit: " + what)

# --- The document ------------------------------------------------------------------------
documents = [
    ("Weapons", weapons), ("WeaponTrajectory", trajectory), ("ClientVersion", client_version), ("Rarity", rarity), ("Sight", sight),
    ("WeaponPrecision", precisions), ("WeaponZoom", zooms), ("WeaponReliability", reliabilities), ("WeaponRange", ranges_),
    ("MinMaxValue", min_max), ("Ads", ads), ("Crate", crate), ("ApplicationCDN", application_cdn), ("CreditShop2", credit_shop),
    ("DailyBonus", daily_bonus), ("DailyBonus_extra", daily_bonus_extra), ("FreeCoins", free_coins),
    ("AssetBundles_List", asset_bundles_list), ("AssetBundles_Info", asset_bundles_info), ("AssetBundles_Config", asset_bundles_config),
    ("Target", targets), ("Scenario", scenario),
] + sorted(target_sets.items()) + [
    ("NewReplayConfig", replay_config), ("MaintenanceLevels", maintenance_levels), ("PlayerLevel", player_level),
    ("ShootText", shoot_text), ("Achievements", achievements), ("TournamentReward", tournament_reward),
    ("TapjoySettings", tapjoy), ("CloudScriptConfig", cloud_script_config), ("PremiumTournamentsConfig", premium_tournaments),
    ("Localization", localization), ("LocalizationStartPage", localization_start_page),
]
title_data = {key: json.dumps(value, separators=(",", ":"), ensure_ascii=False) for key, value in documents}
os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, "w", encoding="utf-8") as out:
    json.dump(title_data, out, indent=1, ensure_ascii=False)
    out.write("\n")

# --- Texts -------------------------------------------------------------------------------
with open(CSV, encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f))
known = {row[0] for row in rows[1:] if row}
added = [[tag, comment, english] for tag, (comment, english) in texts.items() if tag not in known]
if added:
    buffer = io.StringIO()
    csv.writer(buffer, lineterminator="\n").writerows(added)
    with open(CSV, "a", encoding="utf-8", newline="") as f:
        f.write(buffer.getvalue())
print("wrote %s (%d keys), %d new texts" % (os.path.relpath(OUT, ROOT), len(title_data), len(added)))
