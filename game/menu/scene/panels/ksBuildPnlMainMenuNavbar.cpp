#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlMainMenuNavbar.h"

// The home screen's buttons: the options in the top left corner, where the sub-screens have
// their back button; the leaderboard and training at the bottom left (the weapon navbar takes
// the bottom right).
void ksBuildPnlMainMenuNavbar(ksMainMenuSceneContext& io_Context)
{
    using Kit = ksMenuSceneKit;
    ksPnlMainMenuNavbar* navbar = Kit::Panel<ksPnlMainMenuNavbar>(io_Context.uiRoot, "pnl_main_menu_navbar", 20);
    SceneObject* o = navbar->gameObject();
    SceneObject* topLeft = Kit::Pinned("top_left", o, Kit::s_TopLeft, Kit::s_BackButtonAt);
    navbar->m_OptionButton = Kit::CornerButton("btn_options", topLeft, "btn_options", "lbl_home_options");
    SceneObject* bottomLeft = Kit::Pinned("bottom_left", o, Kit::s_BottomLeft, {20.0f, 65.0f});
    navbar->m_LeaderboardButton = Kit::GlyphButton("btn_leaderboard", bottomLeft, {42, 0, 0}, "btn_leaderboard", 80, 80, "lbl_home_leaderboard");
    navbar->m_TrainingButton = Kit::TextButton("btn_training", bottomLeft, {200, 0, 0}, "btn_training", 180, 80, "lbl_home_training");
    io_Context.menu->m_Pnl_MainMenuNavbar = navbar;
}
