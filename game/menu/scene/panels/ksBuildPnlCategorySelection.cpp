/*
 * Builds two copies of the sight category chooser, one for normal use and one for the tutorial.
 * Both go through the same helper, so a change to the layout or the buttons reaches both, and they
 * differ only in object name and in the menu reference that holds them.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/menu/scene/ksMenuSceneKit.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"

namespace
{
// Builds one category button. The name serves both as the object's name and as its picture, so
// renaming a button also changes the picture it asks for.
ksUICategoryButton* CategoryButton(SceneObject* i_Parent, const std::string& i_Name, float i_X, const std::string& i_TextId)
{
    using Kit = ksMenuSceneKit;
    UIButton* press = Kit::Button(i_Name, i_Parent, {i_X, 0, 0}, i_Name, 180, 260);
    SceneObject* o = press->gameObject();
    ksUICategoryButton* button = o->AddComponent<ksUICategoryButton>();
    button->m_Button = press;
    Kit::Text("lbl_category", o, {0, -100, 0}, 170, 40, i_TextId);
    // The badge sits near the button's upper right corner and starts hidden; the button keeps a
    // reference to it as its notification.
    SceneObject* badge = Kit::Sprite("spr_new", o, {76, 116, 0}, "badge_new", 32, 32)->gameObject();
    badge->SetActive(false);
    button->m_Notification = badge;
    return button;
}

// Three sight categories side by side in the middle of what the tournament box on the right
// leaves free; the tutorial's copy offers the same three, of which only the first leads
// anywhere.
ksPnlCategorySelection* Chooser(SceneObject* i_Root, const std::string& i_Name)
{
    using Kit = ksMenuSceneKit;
    ksPnlCategorySelection* chooser = Kit::Panel<ksPnlCategorySelection>(i_Root, i_Name, 10);
    SceneObject* row = Kit::Pinned("row", chooser->gameObject(), Kit::s_Middle, {Kit::s_HomeCategoriesX, Kit::s_HomeMiddleY});
    // The buttons are 180 wide and stand 190 apart, which leaves a gap of 10 between neighbours. A
    // wider button needs a larger step here.
    chooser->m_IronButton = CategoryButton(row, "btn_iron", -190, "lbl_Iron");
    chooser->m_AcogButton = CategoryButton(row, "btn_acog", 0, "lbl_Acog");
    chooser->m_TeleButton = CategoryButton(row, "btn_tele", 190, "lbl_Tele");
    return chooser;
}
}

void ksBuildPnlCategorySelection(ksMainMenuSceneContext& io_Context)
{
    io_Context.menu->m_Pnl_CategorySelection = Chooser(io_Context.uiRoot, "pnl_category_selection");
    io_Context.menu->m_Pnl_CategorySelectionTutorial = Chooser(io_Context.uiRoot, "pnl_category_selection_tutorial");
}
