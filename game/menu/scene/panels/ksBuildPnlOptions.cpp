#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/options/ksPnlOptions.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"

namespace
{
using Kit = ksMenuSceneKit;

// A wide button with its text on it; the panel finds the text as the button's first label.
UIButton* TextButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_TextId = {})
{
    return Kit::TextButton(i_Name, i_Parent, i_Position, "btn_option", 420, 70, i_TextId);
}
}

// The options in one column in the middle of the screen, below the player card and the
// currency bar; the back button in the top left corner.
void ksBuildPnlOptions(ksMainMenuSceneContext& io_Context)
{
    ksPnlOptions* options = Kit::Panel<ksPnlOptions>(io_Context.uiRoot, "pnl_options", 10);
    SceneObject* o = options->gameObject();
    Kit::Title(o, "lbl_options_title");
    SceneObject* column = Kit::Pinned("column", o, Kit::s_Middle);
    options->m_MusicToggleButton = TextButton("btn_sound", column, {0, 120, 0});
    options->m_MeasuringUnitToggleButton = TextButton("btn_unit", column, {0, 30, 0});
    options->m_PrivacyButton = TextButton("btn_privacy", column, {0, -60, 0}, "lbl_options_privacy");
    options->m_FacebookLogOutButton = TextButton("btn_facebook_logout", column, {0, -150, 0}, "lbl_options_unlink_facebook");
    SceneObject* bottom = Kit::Pinned("bottom", o, Kit::s_Bottom, {0.0f, 50.0f});
    options->m_Version = Kit::Label("lbl_version", bottom, {}, 400, 30);
    options->m_BackButton = Kit::BackButton(o);
    io_Context.menu->m_Pnl_Options = options;
}
