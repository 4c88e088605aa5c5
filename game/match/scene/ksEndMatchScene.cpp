#include "game/match/scene/ksEndMatchScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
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
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/audio/ksButtonSounds.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/effects/ksEffectTemplates.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "game/screens/currency/ksCurrencyBarBuilder.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"
#include "game/screens/ranges/ksUIScenery.h"

namespace
{
template <typename T>
T* Panel(SceneObject* i_Root, const std::string& i_Name, int i_Depth)
{
    return ksUIBuilder::Panel<T>(i_Root, i_Name, i_Depth);
}
SceneObject* Node(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position = {}) { return ksUIBuilder::Node(i_Name, i_Parent, i_Position); }
UILabel* Label(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width = 300, int i_Height = 40)
{
    return ksUIBuilder::Label(i_Name, i_Parent, i_Position, i_Width, i_Height);
}
UISprite* Sprite2D(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width, int i_Height)
{
    return ksUIBuilder::Sprite(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height);
}
UIButton* Button(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width, int i_Height)
{
    return ksUIBuilder::Button(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height);
}

ksUIXPBar* XpBar(SceneObject* i_Parent, Vector3 i_Position, int i_Width)
{
    SceneObject* xp = Node("xp", i_Parent, i_Position);
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    bar->m_Level = Label("lbl_level", xp, {-i_Width / 2.0f - 30, 0, 0}, 40, 24);
    bar->m_XP = Label("lbl_xp", xp, {0, 0, 0}, i_Width, 24);
    bar->m_Bar = Sprite2D("spr_xp_bar", xp, {0, -15, 0}, "bar_xp", i_Width, 6);
    return bar;
}

// One side of the result card: its background, picture, name, level and win-loss line.
void Plate(SceneObject* i_Card, const std::string& i_Name, float i_X, WeakRef<ksUIPlayer>& o_Player, WeakRef<UISprite>& o_Background,
           WeakRef<UILabel>& o_Details, WeakRef<SceneObject>& o_Overlay, WeakRef<SceneObject>& o_Anchor)
{
    SceneObject* plate = Node(i_Name, i_Card, {i_X, 330, 0});
    o_Background = Sprite2D("spr_plate", plate, {}, "plate_default", 300, 220);
    SceneObject* overlay = Node("win_overlay", plate);
    Sprite2D("spr_win", overlay, {0, 131, 0}, "plate_win_ribbon", 300, 40);
    overlay->SetActive(false);
    o_Overlay = overlay;
    SceneObject* card = Node("player", plate, {0, 33, 0});
    ksUIPlayer* player = card->AddComponent<ksUIPlayer>();
    player->m_ProfilePicture = Node("tex_picture", card, {0, 44, 0})->AddComponent<UITexture>();
    player->m_ProfilePicture->SetDimensions(80, 80);
    SceneObject* loading = Node("spr_picture_loading", card, {0, 44, 0});
    loading->AddComponent<UISprite>()->spriteName = "icon_loading";
    loading->SetActive(false);
    player->m_ProfilePictureLoading = loading;
    player->m_PlayerName = Label("lbl_name", card, {0, -22, 0}, 260, 30);
    player->m_XPBar = XpBar(card, {0, -55, 0}, 160);
    o_Player = player;
    o_Details = Label("lbl_details", plate, {0, -87, 0}, 260, 26);
    o_Anchor = Node("anchor", plate, {0, -44, 0});
}

ksPnlMatchResult* ResultCard(SceneObject* i_Root)
{
    ksPnlMatchResult* card = Panel<ksPnlMatchResult>(i_Root, "pnl_match_result", 10);
    SceneObject* o = card->gameObject();
    card->m_DefaultPlayerBackground = "plate_default";
    card->m_WinPlayerBackground = "plate_winner";
    card->m_DefaultPrizeColor = Color::white();
    card->m_IncrementedPrizeColor = Color{1.0f, 0.84f, 0.0f, 1.0f};
    card->m_Background = Node("tex_scenery", o, {640, 360, 0})->AddComponent<UITexture>();
    card->m_Background->SetDimensions(1280, 720);
    card->m_Result = Label("lbl_result", o, {640, 655, 0}, 500, 60);
    card->m_Points = Label("lbl_points", o, {640, 589, 0}, 300, 40);
    card->m_SceneryName = Label("lbl_scenery", o, {640, 545, 0}, 400, 30);
    Plate(o, "player", 200, card->m_Player, card->m_PlayerBackground, card->m_PlayerDetails, card->m_PlayerWinOverlay, card->m_PlayerAnchor);
    Plate(o, "opponent", 800, card->m_Opponent, card->m_OpponentBackground, card->m_OpponentDetails, card->m_OpponentWinOverlay,
          card->m_OpponentAnchor);
    SceneObject* prize = Node("prize", o, {640, 360, 0});
    Sprite2D("spr_coins", prize, {-77, 0, 0}, "icon_coins", 40, 40);
    card->m_Prize = Label("lbl_prize", prize, {38, 0, 0}, 160, 40);
    card->m_PrizeAnchor = Node("anchor", prize);
    return card;
}

ksPnlMatchResultNavbar* Navbar(SceneObject* i_Root)
{
    ksPnlMatchResultNavbar* navbar = Panel<ksPnlMatchResultNavbar>(i_Root, "pnl_match_result_navbar", 20);
    SceneObject* o = navbar->gameObject();
    SceneObject* one = Node("layout_one", o);
    navbar->m_OneButtonLayout = one;
    SceneObject* two = Node("layout_two", o);
    navbar->m_TwoButtonLayout = two;
    UIButton* proceedAlone = Button("btn_proceed", one, {640, 65, 0}, "btn_green", 260, 70);
    Label("lbl_proceed", proceedAlone->gameObject(), {}, 240, 40)->SetText(TextManager::GetLocalizedTextMain("btn_Proceed"));
    UIButton* proceed = Button("btn_proceed", two, {461, 65, 0}, "btn_green", 240, 70);
    Label("lbl_proceed", proceed->gameObject(), {}, 220, 40)->SetText(TextManager::GetLocalizedTextMain("btn_Proceed"));
    navbar->m_ProceedButtons = {proceedAlone, proceed};
    SceneObject* holder = Node("increase", two, {819, 65, 0});
    navbar->m_IncreasePrizeButtonPanel = holder;
    navbar->m_IncreasePrizeButton = Button("btn_increase_prize", holder, {}, "btn_video", 240, 70);
    navbar->m_IncreasePrizePercentage = Label("lbl_increase", holder, {38, 0, 0}, 120, 40);
    return navbar;
}

ksPnlLevelUp* LevelUp(SceneObject* i_Root)
{
    ksPnlLevelUp* panel = Panel<ksPnlLevelUp>(i_Root, "pnl_level_up", 40);
    SceneObject* o = panel->gameObject();
    Sprite2D("spr_back", o, {640, 360, 0}, "panel_back", 600, 400);
    Label("lbl_title", o, {640, 524, 0}, 500, 60)->SetText(TextManager::GetLocalizedTextMain("lbl_level_up_title"));
    SceneObject* badge = Node("badge", o, {640, 415, 0});
    Sprite2D("spr_badge", badge, {}, "icon_level", 120, 120);
    TweenScale* pulse = badge->AddComponent<TweenScale>();
    pulse->from = {1.4f, 1.4f, 1.0f};
    pulse->to = Vector3::one();
    pulse->duration = 0.4f;
    pulse->SetEnabled(false);
    panel->m_LevelUpTween = pulse;
    panel->m_XpBar = XpBar(o, {640, 305, 0}, 360);
    panel->m_ProceedButton = Button("btn_proceed", o, {640, 196, 0}, "btn_green", 260, 70);
    Label("lbl_proceed", panel->m_ProceedButton->gameObject(), {}, 240, 40)->SetText(TextManager::GetLocalizedTextMain("btn_Proceed"));
    return panel;
}

ksPnlSceneryUnlocked* SceneryUnlocked(SceneObject* i_Root)
{
    ksPnlSceneryUnlocked* panel = Panel<ksPnlSceneryUnlocked>(i_Root, "pnl_scenery_unlocked", 45);
    SceneObject* o = panel->gameObject();
    SceneObject* content = Node("content", o, {640, 360, 0});
    Sprite2D("spr_back", content, {}, "panel_back", 600, 440);
    panel->m_Title = Label("lbl_title", content, {0, 196, 0}, 560, 50);
    // The range card, as the range selection shows it.
    SceneObject* rangeCard = Node("scenery", content, {0, 20, 0});
    ksUIScenery* range = rangeCard->AddComponent<ksUIScenery>();
    range->m_Thumbnail = Node("tex_thumbnail", rangeCard)->AddComponent<UITexture>();
    range->m_Thumbnail->SetDimensions(320, 180);
    range->m_SceneryName = Label("lbl_name", rangeCard, {0, -110, 0}, 320, 36);
    range->m_Prize = Label("lbl_prize", rangeCard, {-80, -150, 0}, 140, 30);
    range->m_Bet = Label("lbl_bet", rangeCard, {80, -150, 0}, 140, 30);
    range->m_CategoryIcon = Node("tex_category", rangeCard, {-140, 70, 0})->AddComponent<UITexture>();
    range->m_CategoryIcon->SetDimensions(40, 40);
    range->m_RequiredLevel = Label("lbl_level", rangeCard, {140, 70, 0}, 60, 30);
    panel->m_UIScenery = range;
    panel->m_ProceedButton = Button("btn_proceed", content, {0, -185, 0}, "btn_green", 260, 70);
    panel->m_ProceedButtonLabel = Label("lbl_proceed", panel->m_ProceedButton->gameObject(), {}, 240, 40);
    TweenScale* enter = content->AddComponent<TweenScale>();
    enter->from = {0.2f, 0.2f, 1.0f};
    enter->to = Vector3::one();
    enter->duration = 0.3f;
    enter->SetEnabled(false);
    panel->m_EnterTween = enter;
    return panel;
}
}

void ksEndMatchScene::Build(Scene& /*io_Scene*/)
{
    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();

    ksPnlMatchResult* card = ResultCard(ui);
    ksPnlMatchResultNavbar* navbar = Navbar(ui);
    ksPnlLevelUp* levelUp = LevelUp(ui);
    ksPnlSceneryUnlocked* scenery = SceneryUnlocked(ui);

    ksPnlEndMatchLoading* loading = Panel<ksPnlEndMatchLoading>(ui, "pnl_end_match_loading", 60);
    Sprite2D("spr_cover", loading->gameObject(), {640, 360, 0}, "cover", 1280, 720);
    Sprite2D("spr_spinner", loading->gameObject(), {640, 360, 0}, "icon_loading", 80, 80);

    ksPnlInstructions* instructions = Panel<ksPnlInstructions>(ui, "pnl_instructions", 50);
    Label("lbl_instructions", instructions->gameObject(), {640, 393, 0}, 600, 200)->SetText(TextManager::GetLocalizedTextMain("lbl_end_match_instructions"));
    instructions->m_MainButton = Button("btn_ok", instructions->gameObject(), {640, 218, 0}, "btn_green", 240, 70);

    ksPnlPlayerInfo* playerInfo = ksProfileScreenBuilder::BuildPlayerInfo(ui);
    // The balances count up as the verdict is mirrored.
    ksPnlCurrency* currency = ksCurrencyBarBuilder::Build(ui);
    currency->m_RefreshOnOpen = true;
    currency->m_DoCurrencyChangeAnimation = true;

    ksPnlDebugEndMatch* debug = ksDebugPanelBuilder::BuildEndMatch(ui);

    // The coin that flies from the prize to the winner, and the burst where it lands.
    SceneObject* coin = SceneObject::Create("CoinFlight", ui);
    coin->SetActive(false);
    coin->AddComponent<UISprite>()->spriteName = "icon_coins";
    TweenPosition* flight = coin->AddComponent<TweenPosition>();
    flight->duration = 0.6f;
    flight->SetEnabled(false);
    ksCurrencyMovementEffect* coinFlight = coin->AddComponent<ksCurrencyMovementEffect>();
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
    ksButtonSounds::AddTo(ui);
    flowObject->SetActive(true);
}

void ksEndMatchScene::Register(Engine& io_Engine) { io_Engine.RegisterScene(s_SceneName, &ksEndMatchScene::Build); }
