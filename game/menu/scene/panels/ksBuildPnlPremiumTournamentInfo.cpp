/*
 * Takes the tournament box from its builder, holds it at the screen's right edge and stores it on
 * the menu.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"
#include "game/screens/tournaments/ksTournamentBoxBuilder.h"

// The tournament box at the right edge of the home screen, under the free coins.
void ksBuildPnlPremiumTournamentInfo(ksMainMenuSceneContext& io_Context)
{
    ksPnlPremiumTournamentInfo* box = ksTournamentBoxBuilder::BuildPremiumTournamentInfo(io_Context.uiRoot);
    box->GetComponent<UIPanel>()->depth = 20;
    // The height is the constant that the category buttons also use, so the box and the buttons
    // stay level with each other when it changes.
    box->gameObject()->AddComponent<UIScreenAnchor>()->Set(ksMenuSceneKit::s_Right, {ksMenuSceneKit::s_HomeBoxX, ksMenuSceneKit::s_HomeMiddleY});
    io_Context.menu->m_Pnl_PremiumTournamentInfo = box;
}
