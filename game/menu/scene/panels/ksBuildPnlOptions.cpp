#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/options/ksPnlOptions.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/presentation/ui/ksUIBuilder.h"

namespace
{
using Ui = ksUIBuilder;

// A wide button with its text on it; the panel finds the text as the button's first label.
UIButton* TextButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position)
{
    UIButton* button = Ui::Button(i_Name, i_Parent, i_Position, "btn_option", 420, 70);
    Ui::Label("lbl", button->gameObject(), {}, 400, 50);
    return button;
}
}

// The options in one column in the middle of the screen, below the player card and the currency bar.
void ksBuildPnlOptions(ksMainMenuSceneContext& io_Context)
{
    ksPnlOptions* options = Ui::Panel<ksPnlOptions>(io_Context.uiRoot, "pnl_options", 10);
    SceneObject* o = options->gameObject();
    options->m_MusicToggleButton = TextButton("btn_sound", o, {640, 500, 0});
    options->m_MeasuringUnitToggleButton = TextButton("btn_unit", o, {640, 410, 0});
    options->m_PrivacyButton = TextButton("btn_privacy", o, {640, 320, 0});
    options->m_PrivacyButton->gameObject()->GetComponentInChildren<UILabel>(true)->SetText("Privacy policy");
    options->m_FacebookLogOutButton = TextButton("btn_facebook_logout", o, {640, 230, 0});
    options->m_FacebookLogOutButton->gameObject()->GetComponentInChildren<UILabel>(true)->SetText("Unlink Facebook");
    options->m_Version = Ui::Label("lbl_version", o, {640, 60, 0}, 400, 30);
    options->m_BackButton = Ui::Button("btn_back", o, {60, 660, 0}, "btn_back", 80, 80);
    io_Context.menu->m_Pnl_Options = options;
}
