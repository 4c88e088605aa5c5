#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"

// The player card at the top left of the menu screens, beside the sub-screens' back button:
// it never covers that button.
void ksBuildPnlPlayerInfo(ksMainMenuSceneContext& io_Context)
{
    ksPnlPlayerInfo* card = ksProfileScreenBuilder::BuildPlayerInfo(io_Context.uiRoot);
    card->GetComponent<UIPanel>()->depth = 40;
    card->gameObject()->AddComponent<UIScreenAnchor>()->Set(ksScreenKit::s_TopLeft, ksScreenKit::s_PlayerCardAt);
    io_Context.menu->m_Pnl_PlayerInfo = card;
}
