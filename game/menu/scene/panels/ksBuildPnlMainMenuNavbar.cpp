#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlMainMenuNavbar.h"

// The home screen's bar along the bottom edge: options, leaderboard, training.
void ksBuildPnlMainMenuNavbar(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    ksPnlMainMenuNavbar* navbar = Kit::Panel<ksPnlMainMenuNavbar>(io_Context.uiRoot, "pnl_main_menu_navbar", 20);
    SceneObject* o = navbar->gameObject();
    navbar->m_OptionButton = Kit::Button("btn_options", o, {80, 60, 0}, "btn_options", 90, 90);
    navbar->m_LeaderboardButton = Kit::Button("btn_leaderboard", o, {200, 60, 0}, "btn_leaderboard", 90, 90);
    navbar->m_TrainingButton = Kit::Button("btn_training", o, {1160, 60, 0}, "btn_training", 180, 90);
    Kit::Label("lbl_training", navbar->m_TrainingButton->gameObject(), {}, 170, 40)->SetText("Training");
    io_Context.menu->m_Pnl_MainMenuNavbar = navbar;
}
