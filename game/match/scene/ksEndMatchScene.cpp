/*
 * Builds the end-of-match screen in code: a tree of panels under one UI root, and beside it a flow
 * object that is given references to them. Helpers make the larger panels, each filling in its
 * panel component's fields as it creates the widgets, and return that component. Build then adds
 * the smaller panels and the coin effects, and hands everything to the flow with its sounds. The
 * flow object stays inactive through all of this and is switched on last. Which panel shows at
 * what moment is not decided here.
 */
#include "game/match/scene/ksEndMatchScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/core/text/TextManager.h"
#include "game/devtools/panels/ksDebugPanelBuilder.h"
#include "game/devtools/panels/ksPnlDebugEndMatch.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/endmatch/ksPnlEndMatchLoading.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResult.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/match/endmatch/ksSceneryUnlockedBuilder.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/audio/ksButtonSounds.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/effects/ksEffectTemplates.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/screens/currency/ksCurrencyBarBuilder.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"

namespace
{
using Kit = ksScreenKit;

// The level under a player's name; the plates of the match screens know no points.
ksUIXPBar* LevelLine(SceneObject* i_Parent, Vector3 i_Position)
{
    SceneObject* line = Kit::Node("xp", i_Parent, i_Position);
    ksUIXPBar* bar = line->AddComponent<ksUIXPBar>();
    Kit::Text("lbl_level_caption", line, {-18, 0, 0}, 40, 26, "lbl_plate_level")->fontSize = 16;
    // Only the level is bound here. The bar and points fields that the level-up panel fills on the
    // same component stay unset, so code driving this line has to cope without them.
    bar->m_Level = Kit::Label("lbl_level", line, {18, 0, 0}, 40, 26);
    return bar;
}

// One side of the result card: its background, picture, name, level and win-loss line.
void Plate(SceneObject* i_Card, const std::string& i_Name, float i_X, WeakRef<ksUIPlayer>& o_Player, WeakRef<UISprite>& o_Background,
           WeakRef<UILabel>& o_Details, WeakRef<SceneObject>& o_Overlay, WeakRef<SceneObject>& o_Anchor)
{
    // The results go out through weak references that belong to the result card, so the card
    // points at these parts without owning them. The two calls pass -300 and 300: the centres are
    // 600 apart and a plate is 300 wide, which leaves 300 between them for the prize.
    SceneObject* plate = Kit::Node(i_Name, i_Card, {i_X, -30, 0});
    o_Background = Kit::Sprite("spr_plate", plate, {}, "plate_default", 300, 220);
    SceneObject* overlay = Kit::Node("win_overlay", plate);
    Kit::Sprite("spr_win", overlay, {0, 120, 0}, "plate_win_ribbon", 300, 40);
    // Both plates start without the ribbon, since the winner is not known while the scene is
    // built. The card gets the overlay node, not the sprite, so one switch shows or hides all that
    // hangs under it.
    overlay->SetActive(false);
    o_Overlay = overlay;
    SceneObject* card = Kit::Node("player", plate, {0, 33, 0});
    ksUIPlayer* player = card->AddComponent<ksUIPlayer>();
    // The player's picture over a stand-in for those who have none.
    Kit::Sprite("spr_picture_default", card, {0, 36, 0}, "icon_player_default", 80, 80);
    player->m_ProfilePicture = Kit::Node("tex_picture", card, {0, 36, 0})->AddComponent<UITexture>();
    player->m_ProfilePicture->SetDimensions(80, 80);
    SceneObject* loading = Kit::Node("spr_picture_loading", card, {0, 36, 0});
    loading->AddComponent<UISprite>()->spriteName = "icon_loading";
    // Inactive at first, so the default icon shows until a picture or this loading icon covers the
    // same spot.
    loading->SetActive(false);
    player->m_ProfilePictureLoading = loading;
    player->m_PlayerName = Kit::Label("lbl_name", card, {0, -22, 0}, 260, 30);
    player->m_PlayerName->fontSize = 18;
    player->m_MaxNameLength = ksProfileScreenBuilder::s_PlateNameLength;
    player->m_XPBar = LevelLine(card, {0, -55, 0});
    o_Player = player;
    o_Details = Kit::Label("lbl_details", plate, {0, -90, 0}, 260, 26);
    // Draws nothing and only marks a place. Its height adds to the plate's own: -30 and -44 put it
    // 74 below the middle of the screen.
    o_Anchor = Kit::Node("anchor", plate, {0, -44, 0});
}

// Laid out around the middle of the screen, under the player card and the currency bar: the
// outcome and the points, the two plates either side of the prize.
ksPnlMatchResult* ResultCard(SceneObject* i_Root)
{
    ksPnlMatchResult* card = Kit::Panel<ksPnlMatchResult>(i_Root, "pnl_match_result", 10);
    SceneObject* o = card->gameObject();
    // Plate also creates both backgrounds with this sprite name, so the two spellings have to
    // change together or a plate would start with a look other than its default.
    card->m_DefaultPlayerBackground = "plate_default";
    card->m_WinPlayerBackground = "plate_winner";
    card->m_DefaultPrizeColor = Color::white();
    card->m_IncrementedPrizeColor = Color{1.0f, 0.84f, 0.0f, 1.0f};
    card->m_Background = Kit::ScreenTexture("tex_scenery", o);
    SceneObject* middle = Kit::Pinned("middle", o, Kit::s_Middle);
    card->m_Result = Kit::Label("lbl_result", middle, {0, 225, 0}, 500, 56);
    card->m_Result->fontSize = 36;
    card->m_Points = Kit::Label("lbl_points", middle, {0, 178, 0}, 300, 40);
    card->m_Points->fontSize = 26;
    card->m_SceneryName = Kit::Label("lbl_scenery", middle, {0, 138, 0}, 400, 30);
    // The last two arguments have the same type, so swapping the overlay and the anchor would
    // still compile.
    Plate(middle, "player", -300, card->m_Player, card->m_PlayerBackground, card->m_PlayerDetails, card->m_PlayerWinOverlay, card->m_PlayerAnchor);
    Plate(middle, "opponent", 300, card->m_Opponent, card->m_OpponentBackground, card->m_OpponentDetails, card->m_OpponentWinOverlay,
          card->m_OpponentAnchor);
    // Set at the same height as the plates, in the gap between them. The 40 wide coin at -77 ends
    // at -57 and the 160 wide label at 38 begins at -42, which leaves 15 between them.
    SceneObject* prize = Kit::Node("prize", middle, {0, -30, 0});
    Kit::Sprite("spr_coins", prize, {-77, 0, 0}, "icon_coins", 40, 40);
    card->m_Prize = Kit::Label("lbl_prize", prize, {38, 0, 0}, 160, 40);
    card->m_PrizeAnchor = Kit::Node("anchor", prize);
    return card;
}

// Proceed alone, or proceed and the video that raises the prize, along the bottom.
ksPnlMatchResultNavbar* Navbar(SceneObject* i_Root)
{
    ksPnlMatchResultNavbar* navbar = Kit::Panel<ksPnlMatchResultNavbar>(i_Root, "pnl_match_result_navbar", 20);
    SceneObject* bottom = Kit::Pinned("bottom", navbar->gameObject(), Kit::s_Bottom, {0.0f, 65.0f});
    // The two layouts share one spot and neither is hidden here, so the navbar has to choose
    // between them before it is seen.
    SceneObject* one = Kit::Node("layout_one", bottom);
    navbar->m_OneButtonLayout = one;
    SceneObject* two = Kit::Node("layout_two", bottom);
    navbar->m_TwoButtonLayout = two;
    UIButton* proceedAlone = Kit::TextButton("btn_proceed", one, {}, "btn_green", 260, 70, "btn_Proceed");
    UIButton* proceed = Kit::TextButton("btn_proceed", two, {-160, 0, 0}, "btn_green", 260, 70, "btn_Proceed");
    // Both layouts have a proceed button of their own; listing the two together lets the navbar
    // treat them alike, whichever layout stands.
    navbar->m_ProceedButtons = {proceedAlone, proceed};
    // The button, its caption and the percentage hang under one holder, so hiding the holder hides
    // all three. At 160 against -160, with buttons 260 wide, 60 stay free between this one and
    // proceed.
    SceneObject* holder = Kit::Node("increase", two, {160, 0, 0});
    navbar->m_IncreasePrizeButtonPanel = holder;
    navbar->m_IncreasePrizeButton = Kit::Button("btn_increase_prize", holder, {}, "btn_increase_prize", 260, 70);
    Kit::Text("lbl_increase_caption", holder, {-40, 0, 0}, 150, 40, "lbl_end_match_video_prize");
    navbar->m_IncreasePrizePercentage = Kit::Label("lbl_increase", holder, {80, 0, 0}, 80, 40);
    return navbar;
}

// The panel raised for a new level: a dimmed view, a card, a badge that pulses and the points
// under it. Its experience component spans two nodes, as it sits beside the points but its level
// number lies on the badge.
ksPnlLevelUp* LevelUp(SceneObject* i_Root)
{
    ksPnlLevelUp* panel = Kit::Panel<ksPnlLevelUp>(i_Root, "pnl_level_up", 40);
    SceneObject* o = panel->gameObject();
    Kit::Dim(o, 0.6f);
    SceneObject* middle = Kit::Pinned("middle", o, Kit::s_Middle);
    Kit::Sprite("spr_back", middle, {}, "panel_back", 600, 400);
    Kit::Text("lbl_title", middle, {0, 164, 0}, 500, 56, "lbl_level_up_title")->fontSize = 32;
    // (The pulse scales the badge: its own node, under the held one.)
    SceneObject* badge = Kit::Node("badge", middle, {0, 55, 0});
    Kit::Sprite("spr_badge", badge, {}, "icon_level", 120, 120);
    TweenScale* pulse = badge->AddComponent<TweenScale>();
    pulse->from = {1.4f, 1.4f, 1.0f};
    pulse->to = Vector3::one();
    pulse->duration = 0.4f;
    // Kept off so that the pulse does not run while the scene is being built; the panel holds the
    // tween and can start it when the badge is to shrink from 1.4 to its normal size.
    pulse->SetEnabled(false);
    panel->m_LevelUpTween = pulse;
    // The new level on the badge, the points towards the next one under it.
    SceneObject* xp = Kit::Node("xp", middle, {0, -55, 0});
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    // Parented to the badge and not to the bar's own node, so the number scales with the badge
    // during the pulse.
    bar->m_Level = Kit::Label("lbl_level", badge, {}, 100, 50);
    bar->m_Level->fontSize = 36;
    bar->m_Bar = Kit::Sprite("spr_xp_bar", xp, {0, -18, 0}, "bar_xp", 360, 8);
    bar->m_XP = Kit::Label("lbl_xp", xp, {}, 360, 28);
    panel->m_XpBar = bar;
    panel->m_ProceedButton = Kit::TextButton("btn_proceed", middle, {0, -145, 0}, "btn_green", 260, 70, "btn_Proceed");
    return panel;
}
}

// Makes the panels first, then the effects, and the flow last, because the flow takes pointers to
// all of them. The scene parameter goes unused, as the objects are made through
// SceneObject::Create.
void ksEndMatchScene::Build(Scene& /*io_Scene*/)
{
    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();

    ksPnlMatchResult* card = ResultCard(ui);
    ksPnlMatchResultNavbar* navbar = Navbar(ui);
    ksPnlLevelUp* levelUp = LevelUp(ui);
    // The panel numbers set the layering: 45 puts this one over the level-up panel at 40, which in
    // turn lies over the navbar at 20 and the result card at 10.
    ksPnlSceneryUnlocked* scenery = ksSceneryUnlockedBuilder::Build(ui, 45);

    ksPnlEndMatchLoading* loading = Kit::Panel<ksPnlEndMatchLoading>(ui, "pnl_end_match_loading", 60);
    UISprite* cover = Kit::ScreenSprite("spr_cover", loading->gameObject(), "cover");
    // The cover takes the presses, so the buttons beneath it cannot be used while the wait lasts.
    cover->blocksInput = true;
    Kit::Sprite("spr_spinner", Kit::Pinned("middle", loading->gameObject(), Kit::s_Middle), {}, "icon_loading", 80, 80);

    ksPnlInstructions* instructions = Kit::Panel<ksPnlInstructions>(ui, "pnl_instructions", 50);
    Kit::Dim(instructions->gameObject(), 0.6f);
    SceneObject* instructionsMiddle = Kit::Pinned("middle", instructions->gameObject(), Kit::s_Middle);
    Kit::Sprite("spr_back", instructionsMiddle, {}, "instructions_back", 680, 400);
    Kit::Text("lbl_instructions", instructionsMiddle, {0, 40, 0}, 600, 200, "lbl_end_match_instructions");
    instructions->m_MainButton = Kit::TextButton("btn_ok", instructionsMiddle, {0, -135, 0}, "btn_green", 240, 70, "lbl_common_ok");

    ksPnlPlayerInfo* playerInfo = ksProfileScreenBuilder::BuildPlayerInfo(ui);
    // The anchor goes on the panel's own object, so the whole player card keeps its place at the
    // top left corner whatever the screen's width.
    playerInfo->gameObject()->AddComponent<UIScreenAnchor>()->Set(Kit::s_TopLeft, Kit::s_PlayerCardAt);
    // The balances count up as the verdict is mirrored.
    ksPnlCurrency* currency = ksCurrencyBarBuilder::Build(ui);
    currency->m_RefreshOnOpen = true;
    currency->m_DoCurrencyChangeAnimation = true;

    ksPnlDebugEndMatch* debug = ksDebugPanelBuilder::BuildEndMatch(ui);

    // The coin that flies from the prize to the winner, and the burst where it lands.
    ksCurrencyMovementEffect* coinFlight = ksEffectTemplates::CoinFlight(ui, "CoinFlight");
    Effect* coinsBurst = ksEffectTemplates::Burst(ui, "CoinsBurst", "fx_coins", "coins");

    SceneObject* flowObject = SceneObject::Create("EndMatchFSM");
    flowObject->SetActive(false); // wired first, then created
    ksEndMatchFSM* flow = flowObject->AddComponent<ksEndMatchFSM>();
    flow->m_Pnl_MatchResult = card;
    flow->m_Pnl_MatchResultNavbar = navbar;
    flow->m_Pnl_LevelUp = levelUp;
    flow->m_Pnl_SceneryUnlocked = scenery;
    flow->m_Pnl_EndMatchLoading = loading;
    flow->m_Pnl_Instructions = instructions;
    flow->m_Pnl_PlayerInfo = playerInfo;
    flow->m_Pnl_Currency = currency;
    flow->m_Pnl_Debug = debug;
    flow->m_CurrencyMovementEffect = coinFlight;
    flow->m_CoinsEffect = coinsBurst;
    flow->m_Playlist = ksAudioLibrary::Playlist({"theme_match"});
    flow->m_JingleWinSfx = ksAudioLibrary::Sfx("jingle_win");
    flow->m_JingleDrawSfx = ksAudioLibrary::Sfx("jingle_draw");
    flow->m_JingleLoseSfx = ksAudioLibrary::Sfx("jingle_lose");
    flow->m_LevelUpSfx = ksAudioLibrary::Sfx("level_up");
    flow->m_XpGainedSfx = ksAudioLibrary::Sfx("xp_fill");
    // Called once all the panels stand under the root, so that their buttons already exist. A
    // panel added to this scene belongs above this call.
    ksButtonSounds::AddTo(ui);
    // Has to stay the last step: a field assigned after this would still be empty when the flow is
    // created.
    flowObject->SetActive(true);
}

// Build is static, so it can be passed as a plain function pointer; its scene parameter is part of
// that signature even though the body ignores it.
void ksEndMatchScene::Register(Engine& io_Engine) { io_Engine.RegisterScene(s_SceneName, &ksEndMatchScene::Build); }
