#include "engine/scene/SceneObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/presentation/ui/ksPnlInstructions.h"

namespace
{
ksPnlInstructions* Card(SceneObject* i_Root, const std::string& i_Name, const std::string& i_Text)
{
    using Kit = ksMenuSceneKit;
    ksPnlInstructions* card = Kit::Panel<ksPnlInstructions>(i_Root, i_Name, 60);
    SceneObject* o = card->gameObject();
    Kit::Sprite("spr_back", o, {640, 360, 0}, "instructions_back", 720, 420);
    Kit::Label("lbl_instructions", o, {640, 400, 0}, 640, 200)->SetText(i_Text);
    card->m_MainButton = Kit::Button("btn_proceed", o, {640, 210, 0}, "btn_proceed", 240, 80);
    Kit::Label("lbl_proceed", card->m_MainButton->gameObject(), {}, 220, 40)->SetText("OK");
    return card;
}
}

// The two instruction cards of the menu: the home screen's first visit and the first training.
void ksBuildPnlInstructions(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_InstructionsMainMenu =
        Card(io_Context.uiRoot, "pnl_instructions_main_menu", "Pick a sight category to find a range, or try your rifles in training.");
    io_Context.menu->m_Pnl_InstructionsTraining =
        Card(io_Context.uiRoot, "pnl_instructions_training", "Training costs nothing and counts for nothing: learn the wind and the drop.");
}
