#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/store/ksStoreScreenBuilder.h"

void ksBuildPnlCrateResult(ksMainMenuSceneContext& io_Context) { io_Context.menu->:BuildCrateResult:m_Pnl_CrateResult = ksStoreScreenBuilder(io_Context.uiRoot); }
