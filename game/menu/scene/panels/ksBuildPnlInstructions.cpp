#include "engine/scene/SceneObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/presentation/ui/ksPnlInstructions.h"

namespace
{
// A card in the middle of the screen over a dimmed screen that takes the presses meant for
// the screen under it; its button sends it away.
ksPnlInstructions* Card(SceneObject* i_Root, const std::string& i_Name, const std::string& i_TextId)
{
    using Kit = ksMenuSceneKit;
    ksPnlInstructions* card = Kit::Panel<ksPnlInstructions>(i_Root, i_Name, 60);
    SceneObject* o = card->gameObject();
    Kit::Dim(o, 0.6f);
    SceneObject* middle = Kit::Pinned("middle", o, Kit::s_Middle);
    Kit::Sprite("spr_back", middle, {}, "instructions_back", 720, 420);
    // The text wraps within the middle of the card: on the narrowest screen the card leaves the
    // tournament box's edge showing beside it, and a line as wide as the card would run into
    // the box's text there.
    Kit::Text("lbl_instructions", middle, {0, 40, 0}, 400, 200, i_TextId)->fontSize = 24;
    card->m_MainButton = Kit::TextButton("btn_proceed", middle, {0, -150, 0}, "btn_proceed", 240, 80, "lbl_common_ok");
    return card;
}
}

// The two instruction cards of the menu: the home screen's first visit and the first training.
void ksBuildPnlInstructions(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_InstructionsMainMenu = Card(io_Context.uiRoot, "pnl_instructions_main_menu", "lbl_instructions_main_menu");
    io_Context.menu->m_Pnl_InstructionsTraining = Card(io_Context.uiRoot, "pnl_instructions_training", "lbl_instructions_training");
}
