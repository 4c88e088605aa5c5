"""The interface's atlas: every sprite name the scenes' code shows, and the picture for it.

A name is looked up in SPECIFIC first; otherwise its kind is read from its words (a button,
a panel, a bar, a card, an icon) and its colour from what it does, so a new name still gets
a picture of the game's style. The content test fails for a name the game shows that is
missing from NAMES.
"""
from art import icons, items, svg, ui, weapons
from art.svg import P

# Distance boards the ranges put beside their lanes.
BOARD_DISTANCES = (25, 50, 75, 100, 150, 200, 300, 400, 500, 700, 1000)

# Every sprite name of the interface, as the scenes, panels and widgets name them.
NAMES = [
    # buttons
    "btn_accept", "btn_achievements", "btn_acog", "btn_back", "btn_buy", "btn_card", "btn_claim", "btn_close",
    "btn_collect", "btn_equip", "btn_fire", "btn_free_coins", "btn_free_bucks", "btn_green", "btn_grey", "btn_info",
    "btn_inspect", "btn_iron", "btn_leaderboard", "btn_login", "btn_main", "btn_next_events", "btn_ok", "btn_option",
    "btn_options", "btn_pause", "btn_plus", "btn_prize", "btn_proceed", "btn_profile", "btn_quit", "btn_ranking",
    "btn_red", "btn_register", "btn_resume", "btn_round", "btn_select", "btn_shop", "btn_shot", "btn_sound",
    "btn_tab_leaderboard", "btn_tab_tournament", "btn_tap", "btn_tele", "btn_tournament", "btn_training", "btn_unit",
    "btn_video", "btn_weapon_back", "btn_wide", "btn_increase_prize", "btn_entry_fee_reduction", "btn_link",
    "btn_privacy", "btn_debug", "btn_coins_plus", "btn_bucks_plus",
    # panels and cards
    "panel_back", "panel_card", "panel_event_details", "panel_game_events", "panel_leaderboard", "panel_player_card",
    "panel_popup", "panel_profile", "panel_tournament_box", "instructions_back", "instructions_panel", "info_panel",
    "rewards_panel", "bg_debug", "card_achievement_locked", "card_achievement_unlocked", "card_button", "card_coins",
    "card_crate", "card_equipped", "card_event", "card_free_bucks", "card_free_coins", "card_lock", "mask",
    "mask_locked", "row_band", "row_default", "row_player", "band", "band_event",
    # bars
    "bar_maintenance", "bar_maintenance_back", "bar_scroll", "bar_stat", "bar_time", "bar_xp", "progress_back",
    "progress_content",
    # icons and badges
    "icon_bucks", "icon_claimed", "icon_coins", "icon_loading", "icon_not_allowed", "icon_video", "spinner", "arrow",
    "badge", "badge_discount", "badge_new", "dot_notification", "medal_gold", "medal_silver", "medal_bronze",
    "avatar_default", "trophy",
    # glyph icons any screen may put beside its words
    "icon_back", "icon_close", "icon_plus", "icon_shop", "icon_options", "icon_profile", "icon_leaderboard",
    "icon_events", "icon_achievements", "icon_play", "icon_lock", "icon_info", "icon_sound_on", "icon_sound_off",
    "icon_units", "icon_check", "icon_facebook", "icon_apple", "icon_guest",
    # the match's interface
    "bg_card", "bg_overlay", "bg_inspector", "bar_time_back", "bar_xp_back", "icon_level", "icon_player_default",
    "icon_target_hit", "icon_target_miss",
    # effects and the match
    "fx_coins", "fx_coins_up", "fx_bucks_up", "glow", "sparks", "hole", "flash",
    # the fortune wheel
    "wheel", "rifle_wheel", "wheel_pointer",
    # the sight categories, events and rows
    "icon_category_iron", "icon_category_acog", "icon_category_tele", "icon_registered", "mask_lock", "row_button",
    # the login screen: the range behind the game's name
    "bg_login", "logo_title",
    # behind every menu screen: the range at dusk, dark enough for the panels to stand out
    "bg_menu",
    # the developers' panels
    "inp_debug", "tgl_debug", "tgl_debug_on",
]


def _glyph_of(name):
    for word, glyph in (("back", "back"), ("close", "close"), ("quit", "close"), ("plus", "plus"), ("add", "plus"),
                        ("shop", "shop"), ("option", "options"), ("profile", "profile"), ("leaderboard", "leaderboard"),
                        ("ranking", "leaderboard"), ("event", "events"), ("tournament", "events"),
                        ("achievement", "achievements"), ("play", "play"), ("resume", "play"), ("lock", "lock"),
                        ("info", "info"), ("sound", "sound_on"), ("unit", "units"), ("video", "video"), ("pause", "pause")):
        if word in name:
            return glyph
    return None


def _colour_of(name):
    if any(w in name for w in ("quit", "red", "close", "debug_lose")):
        return P.red
    if any(w in name for w in ("buy", "prize", "increase", "claim", "collect", "coins", "gold")):
        return P.brass_dark
    if any(w in name for w in ("grey", "inspect", "back", "option", "unit", "sound", "privacy", "link", "tab")):
        return P.steel
    if any(w in name for w in ("info", "video", "bucks", "register", "next")):
        return P.sky_dark
    return P.olive


# Pictures that the code tints with a colour of its own (a rarity, an event, a level) are drawn
# in light greys, so the tint gives the colour and the shading stays.
TINTABLE = "#dadde2"

SPECIFIC = {
    # The round glyph buttons: the ones that need no words.
    "btn_back": lambda: ui.round_button(P.steel, "back"),
    "btn_close": lambda: ui.round_button(P.red, "close"),
    "btn_plus": lambda: ui.round_button(P.olive, "plus"),
    "btn_coins_plus": lambda: ui.round_button(P.olive, "plus"),
    "btn_bucks_plus": lambda: ui.round_button(P.olive, "plus"),
    "btn_shop": lambda: ui.square_button(P.brass_dark, "shop"),
    "btn_options": lambda: ui.square_button(P.steel, "options"),
    "btn_option": lambda: ui.button(P.steel),
    "btn_profile": lambda: ui.square_button(P.sky_dark, "profile"),
    "btn_leaderboard": lambda: ui.square_button(P.sky_dark, "leaderboard"),
    "btn_ranking": lambda: ui.square_button(P.sky_dark, "leaderboard"),
    "btn_achievements": lambda: ui.square_button(P.brass_dark, "achievements"),
    "btn_tournament": lambda: ui.square_button(P.red, "events"),
    "btn_info": lambda: ui.round_button(P.sky_dark, "info"),
    "btn_pause": lambda: ui.round_button(P.steel, "pause"),
    "btn_resume": lambda: ui.button(P.olive),
    "btn_sound": lambda: ui.button(P.steel),
    "btn_unit": lambda: ui.button(P.steel),
    "btn_video": lambda: ui.round_button(P.sky_dark, "video"),
    "btn_fire": lambda: ui.round_button(P.red, "target"),
    "btn_shot": lambda: ui.round_button(P.red, "target"),
    "btn_round": lambda: ui.round_button(P.olive, "play"),
    "btn_tap": lambda: ui.mask(0.0),
    "btn_card": lambda: ui.card(P.slate, P.night),
    "btn_weapon_back": lambda: ui.card(svg.shade(TINTABLE, 1.1), TINTABLE),
    "btn_login": lambda: ui.button(TINTABLE),
    "btn_iron": lambda: items.category_card("iron"),
    "btn_acog": lambda: items.category_card("acog"),
    "btn_tele": lambda: items.category_card("tele"),
    "btn_training": lambda: ui.button(P.sky_dark),
    "btn_tab_leaderboard": lambda: ui.button(P.steel),
    "btn_tab_tournament": lambda: ui.button(P.steel),
    # Panels and cards.
    "panel_back": lambda: ui.panel(),
    "panel_popup": lambda: ui.panel(P.steel, P.slate),
    "panel_card": lambda: ui.panel(),
    "panel_player_card": lambda: ui.panel(P.steel, P.slate, radius=16),
    "panel_tournament_box": lambda: ui.panel(P.red_dark, P.night),
    "instructions_back": lambda: ui.panel(P.steel, P.slate),
    "instructions_panel": lambda: ui.panel(P.steel, P.slate),
    "bg_debug": lambda: ui.panel(P.ink, P.ink, inner=P.red),
    "card_achievement_locked": lambda: ui.card(P.slate, "#273342", inner=P.steel),
    "card_achievement_unlocked": lambda: ui.card(P.steel, P.slate, inner=P.brass),
    "card_coins": lambda: ui.card(P.steel, P.slate, inner=P.brass),
    "card_crate": lambda: ui.card(P.steel, P.slate, inner=P.mist),
    "card_event": lambda: ui.card(svg.shade(TINTABLE, 1.1), TINTABLE, inner="#ffffff"),
    "card_free_coins": lambda: ui.card(P.olive, P.olive_dark, inner=P.leaf),
    "card_free_bucks": lambda: ui.card(P.buck, P.buck_dark, inner=P.paper),
    "card_button": lambda: ui.card(P.steel, P.slate),
    "card_equipped": lambda: ui.highlight_frame(P.brass),
    "card_lock": lambda: ui.veil(),
    "mask_locked": lambda: ui.lock_overlay(),
    "mask": lambda: ui.mask(1.0),
    "row_default": lambda: ui.row(P.steel, P.slate),
    "row_player": lambda: ui.row(P.brass, P.brass_dark, P.brass),
    "row_band": lambda: ui.row("#ffffff", TINTABLE),
    "band": lambda: ui.ribbon(P.red),
    "band_event": lambda: ui.ribbon(TINTABLE),
    # Bars: the backs are tracks, the fills carry their meaning's colour.
    "bar_xp": lambda: ui.bar_fill(P.sky),
    "bar_time": lambda: ui.bar_fill(P.brass),
    "bar_stat": lambda: ui.bar_fill(TINTABLE),
    "bar_maintenance": lambda: ui.bar_fill(TINTABLE),
    "bar_maintenance_back": lambda: ui.bar_back(),
    "bar_scroll": lambda: ui.bar_fill(P.mist),
    "progress_back": lambda: ui.bar_back(),
    "progress_content": lambda: ui.bar_fill(P.brass),
    # Icons.
    "icon_coins": lambda: (icons.coin(), 128, 128, None),
    "icon_bucks": lambda: (icons.buck(), 128, 128, None),
    "icon_claimed": lambda: (icons.glyph_picture("claimed"), 128, 128, None),
    "icon_loading": lambda: (icons.glyph_picture("spinner"), 128, 128, None),
    "spinner": lambda: (icons.glyph_picture("spinner"), 128, 128, None),
    "icon_not_allowed": lambda: (icons.glyph_picture("not_allowed"), 128, 128, None),
    "icon_video": lambda: (icons.badge("video", P.sky_dark), 128, 128, None),
    "arrow": lambda: (icons.glyph_picture("arrow"), 128, 128, None),
    "badge": lambda: ui.tag(P.red),
    "badge_discount": lambda: ui.tag(P.red),
    "badge_new": lambda: ui.star_badge(P.red),
    "dot_notification": lambda: ui.dot(P.red),
    "medal_gold": lambda: ui.medal("#f2c94c", 1),
    "medal_silver": lambda: ui.medal("#c9d1d9", 2),
    "medal_bronze": lambda: ui.medal("#cd8a4f", 3),
    "avatar_default": lambda: ui.avatar(),
    "trophy": lambda: ui.trophy(),
    # The match's interface.
    "bg_card": lambda: ui.panel(P.steel, P.slate, radius=14),
    "bg_overlay": lambda: ui.panel("#263545", "#141c26", inner=P.steel),
    "bg_inspector": lambda: ui.panel(P.slate, P.night, inner=P.brass),
    "bar_time_back": lambda: ui.bar_back(),
    "bar_xp_back": lambda: ui.bar_back(),
    "icon_level": lambda: (icons.level_star(), 128, 128, None),
    "icon_player_default": lambda: ui.avatar(),
    "icon_target_hit": lambda: (icons.badge("target", P.olive), 128, 128, None),
    "icon_target_miss": lambda: (icons.badge("close", P.red), 128, 128, None),
    # Effects.
    "fx_coins": lambda: ui.burst("coins"),
    "fx_coins_up": lambda: ui.burst("coins"),
    "fx_bucks_up": lambda: ui.burst("bucks"),
    "glow": lambda: ui.glow(),
    "sparks": lambda: ui.sparks(),
    "flash": lambda: ui.flash(),
    "hole": lambda: _hole(),
    "icon_category_iron": lambda: (items.category_icon("iron"), 128, 128, None),
    "icon_category_acog": lambda: (items.category_icon("acog"), 128, 128, None),
    "icon_category_tele": lambda: (items.category_icon("tele"), 128, 128, None),
    "icon_registered": lambda: (icons.glyph_picture("claimed"), 128, 128, None),
    "mask_lock": lambda: ui.lock_overlay(),
    "row_button": lambda: ui.row(P.steel, P.slate),
    "inp_debug": lambda: ui.field(),
    "tgl_debug": lambda: ui.field(),
    "tgl_debug_on": lambda: (icons.glyph_picture("check"), 128, 128, None),
    # The login screen.
    "bg_login": lambda: _login_background(),
    "logo_title": lambda: ui.title_logo(),
    "bg_menu": lambda: _menu_background(),
    # The wheel.
    "wheel": lambda: ui.wheel(),
    "wheel_pointer": lambda: ui.pointer(),
    "rifle_wheel": lambda: (weapons.weapon("ic_weap07_tele"), 512, 192, None),
}


def _login_background():
    from art import scenery
    return scenery.screen_background("meadow"), 1280, 720, None


def _menu_background():
    from art import scenery
    return scenery.screen_background("meadow", dim=0.62), 1280, 720, None


def _hole():
    from art import scenery
    return scenery.hole(), 64, 64, None


GLYPH_ICONS = {"icon_back": "back", "icon_close": "close", "icon_plus": "plus", "icon_shop": "shop",
               "icon_options": "options", "icon_profile": "profile", "icon_leaderboard": "leaderboard", "icon_events": "events",
               "icon_achievements": "achievements", "icon_play": "play", "icon_lock": "lock", "icon_info": "info",
               "icon_sound_on": "sound_on", "icon_sound_off": "sound_off", "icon_units": "units", "icon_check": "check",
               "icon_facebook": "facebook", "icon_apple": "apple", "icon_guest": "guest"}


def picture_for(name):
    if name in SPECIFIC:
        return SPECIFIC[name]()
    if name in GLYPH_ICONS:
        return icons.glyph_picture(GLYPH_ICONS[name]), 128, 128, None
    glyph = _glyph_of(name)
    if name.startswith("btn_"):
        return ui.button(_colour_of(name))
    if name.startswith(("panel_", "bg_", "pnl_")) or name.endswith(("_panel", "_back")):
        return ui.panel()
    if name.startswith("card_"):
        return ui.card(P.steel, P.slate)
    if name.startswith(("bar_", "progress_")):
        return ui.bar_fill(_colour_of(name))
    if name.startswith(("row_", "band")):
        return ui.row(P.steel, P.slate)
    if glyph:
        return icons.badge(glyph, _colour_of(name)), 128, 128, None
    return ui.card(P.steel, P.slate)


def pictures():
    for name in NAMES:
        yield name, picture_for(name)
