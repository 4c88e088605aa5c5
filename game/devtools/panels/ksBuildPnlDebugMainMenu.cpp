#include "game/devtools/panels/ksDebugPanelBuilder.h"
#include "game/menu/scene/ksMainMenuScene.h"

// The main menu's debug panel; nothing in the menu binds its events.
void ksBuildPnlDebugMainMenu(ksMainMenuSceneContext& io_Context) { ksDebugPanelBuilder::BuildMainMenu(io_Context.uiRoot); }
