/*
 * Assembles the object tree of the box in code and hands the widgets to the components that drive
 * them. Each of the four layouts goes through the same steps: a hidden node under the content
 * root, its component, its widgets, then the finished layout stored in the box. The layouts test
 * their references before use, so a field left unassigned here is a part they skip at run time.
 * The backdrop and the fixed captions are created without being kept, as nothing changes them
 * later.
 */
#include "game/screens/tournaments/ksTournamentBoxBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/screens/ksScreenKit.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"

#include <string>

namespace
{
using Kit = ksScreenKit;

// Hands its argument back so that a node can be created, hidden and stored in one expression; it
// must not be null.
SceneObject* Hidden(SceneObject* i_Object)
{
    i_Object->SetActive(false);
    return i_Object;
}

// The box is 340 x 260: an event's icon at the top left, its texts beside it, its buttons
// along the bottom.
UITexture* Picture(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position)
{
    // No texture is set here; the layouts supply it through PremiumTournamentTexts::SetIcon once
    // they know their event.
    UITexture* picture = Kit::Node(i_Name, i_Parent, i_Position)->AddComponent<UITexture>();
    picture->SetDimensions(64, 64);
    return picture;
}

// Fixes the look and size shared by the box's buttons. Taking positions as centres, two of them at
// x = -80 and x = 80 end at -5 and 5, which leaves a gap of 10.
UIButton* LabelledButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_TextId)
{
    return Kit::TextButton(i_Name, i_Parent, i_Position, "btn_wide", 150, 56, i_TextId);
}

// The running event's parts, the same in both layouts that show one.
template <typename T>
void ActiveEventParts(T* o_Layout)
{
    SceneObject* root = o_Layout->gameObject();
    o_Layout->m_ActiveEventIcon = Picture("active_icon", root, {-122, 70, 0});
    o_Layout->m_ActiveEventTitle = Kit::Label("lbl_active_title", root, {35, 90, 0}, 240, 30);
    o_Layout->m_ActiveEventTimer = Kit::Label("lbl_active_timer", root, {35, 55, 0}, 240, 30);
    // The place on one line, the number of competitors under it.
    SceneObject* position = Hidden(Kit::Node("position", root, {0, 15, 0}));
    // The caption, the place and the competitors hang under this one node, so a single SetActive
    // hides or shows all three around a rank request.
    o_Layout->m_ActiveEventPosition_Root = position;
    Kit::Text("lbl_position_caption", position, {-50, 0, 0}, 130, 30, "lbl_box_position");
    o_Layout->m_ActiveEventPosition = Kit::Label("lbl_position", position, {60, 0, 0}, 80, 30);
    o_Layout->m_ActiveEventCompetitors = Kit::Label("lbl_competitors", position, {0, -32, 0}, 300, 28);
    // Left active, unlike the position node: the spinner holds this area until the first rank has
    // arrived.
    o_Layout->m_ActiveEventPositionLoading_Root = Kit::Sprite("position_loading", root, {0, 0, 0}, "spinner", 30, 30)->gameObject();
    o_Layout->m_EventRanking_Button = LabelledButton("btn_ranking", root, {-80, -90, 0}, "lbl_box_ranking");
    o_Layout->m_NextEvents_Button = LabelledButton("btn_next_events", root, {80, -90, 0}, "lbl_box_events");
}
}

ksPnlPremiumTournamentInfo* ksTournamentBoxBuilder::BuildPremiumTournamentInfo(SceneObject* i_Parent)
{
    SceneObject* root = Kit::Node("pnl_premium_tournament_info", i_Parent);
    // Inactive before any component is attached. The layouts' OnEnable connects to the buttons
    // assigned at that moment, and here the buttons are assigned only after AddComponent.
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    auto* box = root->AddComponent<ksPnlPremiumTournamentInfo>();
    Kit::Sprite("spr_back", root, {}, "panel_tournament_box", 340, 260);
    box->m_LoadingRoot = Kit::Sprite("loading", root, {}, "spinner", 48, 48)->gameObject();
    // Hidden while the loading spinner beside it is not, so activating the root alone would show
    // the spinner.
    SceneObject* content = Hidden(Kit::Node("content", root));
    box->m_ContentRoot = content;

    SceneObject* first = Hidden(Kit::Node("layout_no_active_no_registration", content));
    auto* layout1 = first->AddComponent<ksUIPTNoActiveNoRegistrationLayout>();
    Kit::Text("lbl_no_events", first, {0, 40, 0}, 310, 60, "lbl_box_no_event");
    layout1->m_NextEvents_Button = LabelledButton("btn_next_events", first, {0, -90, 0}, "lbl_box_events");
    box->m_NoActiveNoRegistration_Layout = layout1;

    SceneObject* second = Hidden(Kit::Node("layout_no_active_yes_registration", content));
    auto* layout2 = second->AddComponent<ksUIPTNoActiveYesRegistrationLayout>();
    // Built active with its sibling below hidden; the layout's first OnEnable swaps the two.
    SceneObject* singleObject = Kit::Node("single_button_view", second);
    auto* single = singleObject->AddComponent<ksUIPTNoActiveYesRegistrationLayout_SingleButtonView>();
    single->m_NextEventIcon = Picture("next_icon", singleObject, {-122, 70, 0});
    single->m_NextEventTitle = Kit::Label("lbl_next_title", singleObject, {35, 90, 0}, 240, 30);
    single->m_NextEventTimer = Kit::Label("lbl_next_timer", singleObject, {35, 55, 0}, 240, 30);
    single->m_NextEvents_Button = LabelledButton("btn_next_events", singleObject, {0, -90, 0}, "lbl_box_events");
    layout2->m_SingleButtonView = single;
    SceneObject* doubleObject = Hidden(Kit::Node("double_button_view", second));
    auto* dual = doubleObject->AddComponent<ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView>();
    dual->m_NextEventIcon = Picture("next_icon", doubleObject, {-122, 70, 0});
    dual->m_NextEventTitle = Kit::Label("lbl_next_title", doubleObject, {35, 90, 0}, 240, 30);
    dual->m_NextEventTimer = Kit::Label("lbl_next_timer", doubleObject, {35, 55, 0}, 240, 30);
    // This node and no_timer_view share one position because they are alternatives: RebuildDisplay
    // shows the first with a future event and the second without one.
    SceneObject* timerView = Kit::Node("timer_view", doubleObject, {0, 10, 0});
    dual->m_Timer_View = timerView;
    dual->m_FutureEventTimer = Kit::Label("lbl_future_timer", timerView, {}, 310, 30);
    dual->m_NoTimer_View = Kit::Node("no_timer_view", doubleObject, {0, 10, 0});
    dual->m_NextEvents_Button = LabelledButton("btn_next_events", doubleObject, {0, -90, 0}, "lbl_box_events");
    layout2->m_DoubleButtonView = dual;
    box->m_NoActiveYesRegistration_Layout = layout2;

    SceneObject* third = Hidden(Kit::Node("layout_yes_active_no_registration", content));
    auto* layout3 = third->AddComponent<ksUIPTYesActiveNoRegistrationLayout>();
    ActiveEventParts(layout3);
    box->m_YesActiveNoRegistration_Layout = layout3;

    SceneObject* fourth = Hidden(Kit::Node("layout_yes_active_yes_registration", content));
    auto* layout4 = fourth->AddComponent<ksUIPTYesActiveYesRegistrationLayout>();
    // The fields filled here are the ones inherited from ksUIPTYesActiveNoRegistrationLayout.
    ActiveEventParts(layout4);
    // Squeezed between the competitors and the buttons. With positions as centres, the competitors
    // end at 15 - 32 - 14 = -31 and the buttons begin at -90 + 28 = -62; this label covers -35 to
    // -59.
    layout4->m_NextEventTimer = Kit::Label("lbl_next_timer", fourth, {0, -47, 0}, 310, 24);
    layout4->m_NextEventTimer->fontSize = 16;
    box->m_YesActiveYesRegistration_Layout = layout4;
    return box;
}
