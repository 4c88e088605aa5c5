/*
 * Builds the panel shown while an opponent is sought, with its text and spinner under one node
 * held in the middle of the screen, and stores it on the menu.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/versus/ksPnlFindingOpponent.h"

// "Finding an opponent" in the middle, with a spinner under it.
void ksBuildPnlFindingOpponent(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    ksPnlFindingOpponent* finding = Kit::Panel<ksPnlFindingOpponent>(io_Context.uiRoot, "pnl_finding_opponent", 10);
    SceneObject* middle = Kit::Pinned("middle", finding->gameObject(), Kit::s_Middle);
    Kit::Text("lbl_finding", middle, {0, 60, 0}, 600, 60, "lbl_finding_opponent")->fontSize = 28;
    SceneObject* loading = Kit::Sprite("spr_loading", middle, {0, -40, 0}, "icon_loading", 80, 80)->gameObject();
    // The spinner starts hidden. The panel gets both the reference to it and the flag for showing
    // it on opening, and the flag is of no use without the reference.
    loading->SetActive(false);
    finding->m_Loading = loading;
    finding->m_ShowLoadingOnOpen = true;
    io_Context.menu->m_Pnl_FindingOpponent = finding;
}
