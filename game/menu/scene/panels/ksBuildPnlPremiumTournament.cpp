/*
 * Takes the premium-tournament ranking from its screen builder, places it in the menu and stores
 * it there.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/ranking/ksPremiumTournamentScreenBuilder.h"

// The premium-tournament ranking in the middle of the screen.
void ksBuildPnlPremiumTournament(ksMainMenuSceneContext& io_Context)
{
    ksPnlPremiumTournament* ranking = ksPremiumTournamentScreenBuilder::BuildPremiumTournament(io_Context.uiRoot);
    // Same depth and offset as the global leaderboard, so the two rankings take the same place
    // under the shared navbar; move them together.
    ranking->GetComponent<UIPanel>()->depth = 10;
    ranking->gameObject()->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f}, {0.0f, -40.0f});
    io_Context.menu->m_Pnl_PremiumTournament = ranking;
}
