/*
 * Takes the profile page from its screen builder, places it in the menu and stores it there.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/profile/ksPnlPlayerProfile.h"
#include "game/screens/profile/ksProfileScreenBuilder.h"

// The profile page, over the middle of the screen.
void ksBuildPnlPlayerProfile(ksMainMenuSceneContext& io_Context)
{
    ksPnlPlayerProfile* page = ksProfileScreenBuilder::BuildPlayerProfile(io_Context.uiRoot);
    // Depth 10 keeps the page below the player card at 40, and the offset below moves it 30 down
    // from the screen's centre.
    page->GetComponent<UIPanel>()->depth = 10;
    page->gameObject()->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f}, {0.0f, -30.0f});
    io_Context.menu->m_Pnl_PlayerProfile = page;
}
