#include "engine/ui/UITexture.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/versus/ksPnlSceneryBackground.h"

// The chosen range's picture over the whole screen, below every other panel.
void ksBuildPnlSceneryBackground(ksMainMenuSceneContext& io_Context)
{
    ksPnlSceneryBackground* background = ksMenuSceneKit::Panel<ksPnlSceneryBackground>(io_Context.uiRoot, "pnl_scenery_background", 0);
    background->m_Background = ksMenuSceneKit::ScreenTexture("tex_background", background->gameObject());
    io_Context.menu->m_Pnl_SceneryBackground = background;
}
