#include "engine/ui/UITexture.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/effects/ksEffectTemplates.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"
#include "game/screens/versus/ksPnlVersus.h"

namespace
{
using Kit = ksMenuSceneKit;

// The coin that flies from a plate into the prize.
void CoinFlightTemplate(ksMainMenuSceneContext& io_Context, SceneObject* i_Parent)
{
    if (!io_Context.menu->m_CurrencyMovementEffect.Get())
        io_Context.menu->m_CurrencyMovementEffect = ksEffectTemplates::CoinFlight(i_Parent, "fx_coin_flight");
}
}

// The range's name at the top, the player's plate on the left, the opponent's on the right
// and the prize between them, around the middle of the screen; the coins fly from the plates'
// anchors into the prize's.
void ksBuildPnlVersus(ksMainMenuSceneContext& io_Context)
{
    ksPnlVersus* versus = Kit::Panel<ksPnlVersus>(io_Context.uiRoot, "pnl_versus", 10);
    SceneObject* o = versus->gameObject();
    versus->m_RefreshOnOpen = true;
    versus->m_Background = Kit::ScreenTexture("tex_background", o);
    SceneObject* middle = Kit::Pinned("middle", o, Kit::s_Middle);
    versus->m_SceneryName = Kit::Label("lbl_scenery_name", middle, {0, 250, 0}, 600, 44);
    versus->m_SceneryName->fontSize = 28;
    versus->m_SceneryLocation = Kit::Label("lbl_scenery_location", middle, {0, 210, 0}, 600, 30);
    versus->m_SceneryLocation->fontSize = 18;
    Kit::Text("lbl_vs", middle, {0, 60, 0}, 120, 80, "lbl_versus_vs")->fontSize = 40;
    Kit::Sprite("spr_prize", middle, {-50, -60, 0}, "icon_coins", 48, 48);
    versus->m_Prize = Kit::Label("lbl_prize", middle, {40, -60, 0}, 120, 50);
    versus->m_Prize->fontSize = 28;
    // Each plate on a darkened card, so it reads over any range's picture. The other player's
    // plate shows the level alone: nobody knows their points.
    for (const float x : {-300.0f, 300.0f})
    {
        UISprite* back = Kit::Sprite("spr_plate_back", middle, {x, 40, 0}, "", 340, 170);
        back->color = Color::black();
        back->alpha = 0.5f;
    }
    versus->m_Player = ksProfileScreenBuilder::BuildPlayerPlate(Kit::Node("player", middle, {-300, 60, 0}), ksProfileScreenBuilder::PlateKind::LevelOnly);
    versus->m_Opponent = ksProfileScreenBuilder::BuildPlayerPlate(Kit::Node("opponent", middle, {300, 60, 0}), ksProfileScreenBuilder::PlateKind::LevelOnly);
    versus->m_PlayerDetails = Kit::Label("lbl_player_details", middle, {-300, -10, 0}, 300, 36);
    versus->m_OpponentDetails = Kit::Label("lbl_opponent_details", middle, {300, -10, 0}, 300, 36);
    SceneObject* message = Kit::Node("custom_message", middle, {0, -240, 0});
    versus->m_CustomMessageRoot = message;
    versus->m_CustomMessageLabel = Kit::Label("lbl_custom_message", message, {}, 900, 40);
    message->SetActive(false);
    // The flights go between the anchors' local places: they sit straight under the panel,
    // which stays at the screen's origin, each held at its plate or at the prize.
    versus->m_PlayerAnchor = Kit::Pinned("anchor_player", o, Kit::s_Middle, {-300.0f, -60.0f});
    versus->m_OpponentAnchor = Kit::Pinned("anchor_opponent", o, Kit::s_Middle, {300.0f, -60.0f});
    versus->m_PrizeAnchor = Kit::Pinned("anchor_prize", o, Kit::s_Middle, {-50.0f, -60.0f});
    CoinFlightTemplate(io_Context, o);
    io_Context.menu->m_Pnl_Versus = versus;
}
