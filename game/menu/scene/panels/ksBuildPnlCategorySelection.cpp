#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"

namespace
{
ksUICategoryButton* CategoryButton(SceneObject* i_Parent, const std::string& i_Name, float i_X, const std::string& i_Text)
{
    using Kit = ksMenuSceneKit;
    UIButton* press = Kit::Button(i_Name, i_Parent, {i_X, 360, 0}, i_Name, 300, 300);
    SceneObject* o = press->gameObject();
    ksUICategoryButton* button = o->AddComponent<ksUICategoryButton>();
    button->m_Button = press;
    Kit::Label("lbl_category", o, {0, -120, 0}, 280, 40)->SetText(i_Text);
    SceneObject* badge = Kit::Sprite("spr_new", o, {130, 130, 0}, "badge_new", 40, 40)->gameObject();
    badge->SetActive(false);
    button->m_Notification = badge;
    return button;
}

// Three sight categories side by side; the tutorial's copy offers the same three, of which
// only the first leads anywhere.
ksPnlCategorySelection* Chooser(SceneObject* i_Root, const std::string& i_Name)
{
    ksPnlCategorySelection* chooser = ksMenuSceneKit::Panel<ksPnlCategorySelection>(i_Root, i_Name, 10);
    SceneObject* o = chooser->gameObject();
    chooser->m_IronButton = CategoryButton(o, "btn_iron", 320, "Iron sights");
    chooser->m_AcogButton = CategoryButton(o, "btn_acog", 640, "Acog");
    chooser->m_TeleButton = CategoryButton(o, "btn_tele", 960, "Telescopic");
    return chooser;
}
}

void ksBuildPnlCategorySelection(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_CategorySelection = Chooser(io_Context.uiRoot, "pnl_category_selection");
    io_Context.menu->m_Pnl_CategorySelectionTutorial = Chooser(io_Context.uiRoot, "pnl_category_selection_tutorial");
}
