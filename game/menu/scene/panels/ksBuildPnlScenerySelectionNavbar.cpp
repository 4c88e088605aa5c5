#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlScenerySelectionNavbar.h"

// Back at the top left; the fee reduction for a watched ad at the top right.
void ksBuildPnlScenerySelectionNavbar(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    ksPnlScenerySelectionNavbar* navbar = Kit::Panel<ksPnlScenerySelectionNavbar>(io_Context.uiRoot, "pnl_scenery_selection_navbar", 20);
    SceneObject* o = navbar->gameObject();
    navbar->m_BackButton = Kit::Button("btn_back", o, {60, 660, 0}, "btn_back", 80, 80);
    SceneObject* reduction = Kit::Node("entry_fee_reduction", o, {1120, 660, 0});
    navbar->m_EntryFeeReductionButtonRoot = reduction;
    navbar->m_EntryFeeReductionButton = Kit::Button("btn_entry_fee_reduction", reduction, {}, "btn_video", 220, 80);
    navbar->m_EntryFeeReductionPercentage = Kit::Label("lbl_entry_fee_reduction", reduction, {30, 0, 0}, 120, 40);
    io_Context.menu->m_Pnl_ScenerySelectionNavbar = navbar;
}
