#include "engine/ui/TweenPosition.h"
#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/screens/versus/ksPnlVersus.h"

namespace
{
ksUIPlayer* Plate(SceneObject* i_Parent, const std::string& i_Name, float i_X)
{
    using Kit = ksMenuSceneKit;
    SceneObject* o = Kit::Node(i_Name, i_Parent, {i_X, 400, 0});
    ksUIPlayer* plate = o->AddComponent<ksUIPlayer>();
    plate->m_ProfilePicture = Kit::Node("tex_picture", o, {0, 80, 0})->AddComponent<UITexture>();
    plate->m_ProfilePicture->SetDimensions(128, 128);
    SceneObject* loading = Kit::Sprite("spr_picture_loading", o, {0, 80, 0}, "icon_loading", 48, 48)->gameObject();
    loading->SetActive(false);
    plate->m_ProfilePictureLoading = loading;
    plate->m_PlayerName = Kit::Label("lbl_name", o, {0, -10, 0}, 300, 40);
    SceneObject* xp = Kit::Node("xp", o, {0, -50, 0});
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    bar->m_Level = Kit::Label("lbl_level", xp, {-110, 0, 0}, 60, 30);
    bar->m_XP = Kit::Label("lbl_xp", xp, {40, 0, 0}, 160, 30);
    bar->m_Bar = Kit::Sprite("spr_xp_bar", xp, {40, -18, 0}, "bar_xp", 160, 6);
    plate->m_XPBar = bar;
    return plate;
}

// The coin that flies from a plate into the prize.
void CoinFlightTemplate(ksMainMenuSceneContext& io_Context, SceneObject* i_Parent)
{
    if (io_Context.menu->m_CurrencyMovementEffect.Get())
        return;
    SceneObject* o = ksMenuSceneKit::Sprite("fx_coin_flight", i_Parent, {}, "icon_coins", 40, 40)->gameObject();
    o->SetActive(false);
    TweenPosition* move = o->AddComponent<TweenPosition>();
    move->duration = 0.6f;
    move->SetEnabled(false);
    io_Context.menu->m_CurrencyMovementEffect = o->AddComponent<ksCurrencyMovementEffect>();
}
}

// The player's plate on the left, the opponent's on the right, the range's name and the prize
// between them; the coins fly from the plates' anchors into the prize's.
void ksBuildPnlVersus(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    ksPnlVersus* versus = Kit::Panel<ksPnlVersus>(io_Context.uiRoot, "pnl_versus", 10);
    SceneObject* o = versus->gameObject();
    versus->m_RefreshOnOpen = true;
    versus->m_Background = Kit::Node("tex_background", o, {640, 360, 0})->AddComponent<UITexture>();
    versus->m_Background->SetDimensions(1280, 720);
    versus->m_SceneryName = Kit::Label("lbl_scenery_name", o, {640, 640, 0}, 600, 50);
    Kit::Label("lbl_vs", o, {640, 420, 0}, 120, 80)->SetText("VS");
    Kit::Sprite("spr_prize", o, {590, 300, 0}, "icon_coins", 48, 48);
    versus->m_Prize = Kit::Label("lbl_prize", o, {680, 300, 0}, 160, 50);
    versus->m_Player = Plate(o, "player", 280);
    versus->m_Opponent = Plate(o, "opponent", 1000);
    versus->m_PlayerDetails = Kit::Label("lbl_player_details", o, {280, 300, 0}, 300, 36);
    versus->m_OpponentDetails = Kit::Label("lbl_opponent_details", o, {1000, 300, 0}, 300, 36);
    SceneObject* message = Kit::Node("custom_message", o, {640, 120, 0});
    versus->m_CustomMessageRoot = message;
    versus->m_CustomMessageLabel = Kit::Label("lbl_custom_message", message, {}, 900, 40);
    message->SetActive(false);
    versus->m_PlayerAnchor = Kit::Node("anchor_player", o, {280, 240, 0});
    versus->m_OpponentAnchor = Kit::Node("anchor_opponent", o, {1000, 240, 0});
    versus->m_PrizeAnchor = Kit::Node("anchor_prize", o, {640, 300, 0});
    CoinFlightTemplate(io_Context, o);
    io_Context.menu->m_Pnl_Versus = versus;
}
