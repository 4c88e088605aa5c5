/*
 * Has the wheel screen builder make the fortune wheel panel and stores it on the menu, where
 * ksBuildMainMenuSounds picks it up.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "game/screens/wheel/ksWheelScreenBuilder.h"

void ksBuildPnlFortuneWheel(ksMainMenuSceneContext& io_Context) { io_Context.menu->m_Pnl_FortuneWheel = ksWheelScreenBuilder::BuildFortuneWheel(io_Context.uiRoot); }
