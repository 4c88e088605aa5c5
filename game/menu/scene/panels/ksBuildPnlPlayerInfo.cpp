#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"

// The player card in the top left corner of the menu screens.
void ksBuildPnlPlayerInfo(ksMainMenuSceneContext& io_Context)
{
    ksPnlPlayerInfo* card = ksProfileScreenBuilder::BuildPlayerInfo(io_Context.uiRoot);
    card->GetComponent<UIPanel>()->depth = 40;
    card->transform().localPosition = {170, 660, 0};
    io_Context.menu->m_Pnl_PlayerInfo = card;
}
