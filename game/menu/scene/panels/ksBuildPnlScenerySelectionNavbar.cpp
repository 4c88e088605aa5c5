#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlScenerySelectionNavbar.h"

// Back at the top left; the fee reduction for a watched ad at the bottom left, under the cards
// (the weapon navbar takes the bottom right).
void ksBuildPnlScenerySelectionNavbar(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    ksPnlScenerySelectionNavbar* navbar = Kit::Panel<ksPnlScenerySelectionNavbar>(io_Context.uiRoot, "pnl_scenery_selection_navbar", 20);
    SceneObject* o = navbar->gameObject();
    navbar->m_BackButton = Kit::BackButton(o);
    SceneObject* reduction = Kit::Pinned("entry_fee_reduction", o, Kit::s_BottomLeft, {150.0f, 55.0f});
    navbar->m_EntryFeeReductionButtonRoot = reduction;
    navbar->m_EntryFeeReductionButton = Kit::Button("btn_entry_fee_reduction", reduction, {}, "btn_entry_fee_reduction", 260, 70);
    Kit::Text("lbl_entry_fee_reduction_caption", reduction, {-40, 0, 0}, 160, 40, "lbl_scenery_fee_video");
    navbar->m_EntryFeeReductionPercentage = Kit::Label("lbl_entry_fee_reduction", reduction, {85, 0, 0}, 70, 40);
    io_Context.menu->m_Pnl_ScenerySelectionNavbar = navbar;
}
