#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"

// A range at dusk behind every menu screen, below every panel (the chosen range's own picture
// covers it where a screen shows one), so that no screen stands on a black void.
void ksBuildMenuBackdrop(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    SceneObject* backdrop = Kit::PanelObject("pnl_menu_backdrop", io_Context.uiRoot, -10);
    Kit::ScreenSprite("spr_backdrop", backdrop, "bg_menu");
    backdrop->SetActive(true);
}
