#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"
#include "game/screens/tournaments/ksTournamentBoxBuilder.h"

// The tournament box on the right of the home screen, under the free coins.
void ksBuildPnlPremiumTournamentInfo(ksMainMenuSceneContext& io_Context)
{
    ksPnlPremiumTournamentInfo* box = ksTournamentBoxBuilder::BuildPremiumTournamentInfo(io_Context.uiRoot);
    box->GetComponent<UIPanel>()->depth = 20;
    box->transform().localPosition = {1080, 380, 0};
    io_Context.menu->m_Pnl_PremiumTournamentInfo = box;
}
