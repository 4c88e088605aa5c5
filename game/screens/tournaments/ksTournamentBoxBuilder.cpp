#include "game/screens/tournaments/ksTournamentBoxBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"

#include <string>

namespace
{
SceneObject* Child(const std::string& i_Name, SceneObject* i_Parent, bool i_Active = true)
{
    SceneObject* child = SceneObject::Create(i_Name, i_Parent);
    child->SetActive(i_Active);
    return child;
}

UILabel* Label(const std::string& i_Name, SceneObject* i_Parent) { return Child(i_Name, i_Parent)->AddComponent<UILabel>(); }

UIButton* Button(const std::string& i_Name, SceneObject* i_Parent)
{
    SceneObject* object = Child(i_Name, i_Parent);
    object->AddComponent<UIWidget>()->SetDimensions(300, 90);
    return object->AddComponent<UIButton>();
}

template <typename T>
void ActiveEventParts(T* o_Layout)
{
    SceneObject* root = o_Layout->gameObject();
    o_Layout->m_ActiveEventTitle = Label("lbl_active_title", root);
    o_Layout->m_ActiveEventIcon = Child("active_icon", root)->template AddComponent<UITexture>();
    o_Layout->m_ActiveEventTimer = Label("lbl_active_timer", root);
    SceneObject* position = Child("position", root, false);
    o_Layout->m_ActiveEventPosition_Root = position;
    o_Layout->m_ActiveEventPosition = Label("lbl_position", position);
    o_Layout->m_ActiveEventCompetitors = Label("lbl_competitors", position);
    o_Layout->m_ActiveEventPositionLoading_Root = Child("position_loading", root);
    o_Layout->m_EventRanking_Button = Button("btn_ranking", root);
    o_Layout->m_NextEvents_Button = Button("btn_next_events", root);
}
}

ksPnlPremiumTournamentInfo* ksTournamentBoxBuilder::BuildPremiumTournamentInfo(SceneObject* i_Parent)
{
    SceneObject* root = SceneObject::Create("pnl_premium_tournament_info", i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    auto* box = root->AddComponent<ksPnlPremiumTournamentInfo>();
    box->m_LoadingRoot = Child("loading", root);
    SceneObject* content = Child("content", root, false);
    box->m_ContentRoot = content;

    SceneObject* first = Child("layout_no_active_no_registration", content, false);
    auto* layout1 = first->AddComponent<ksUIPTNoActiveNoRegistrationLayout>();
    layout1->m_NextEvents_Button = Button("btn_next_events", first);
    box->m_NoActiveNoRegistration_Layout = layout1;

    SceneObject* second = Child("layout_no_active_yes_registration", content, false);
    auto* layout2 = second->AddComponent<ksUIPTNoActiveYesRegistrationLayout>();
    SceneObject* singleObject = Child("single_button_view", second);
    auto* single = singleObject->AddComponent<ksUIPTNoActiveYesRegistrationLayout_SingleButtonView>();
    single->m_NextEvents_Button = Button("btn_next_events", singleObject);
    single->m_NextEventTitle = Label("lbl_next_title", singleObject);
    single->m_NextEventIcon = Child("next_icon", singleObject)->AddComponent<UITexture>();
    single->m_NextEventTimer = Label("lbl_next_timer", singleObject);
    layout2->m_SingleButtonView = single;
    SceneObject* doubleObject = Child("double_button_view", second, false);
    auto* dual = doubleObject->AddComponent<ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView>();
    dual->m_NextEvents_Button = Button("btn_next_events", doubleObject);
    dual->m_NextEventTitle = Label("lbl_next_title", doubleObject);
    dual->m_NextEventIcon = Child("next_icon", doubleObject)->AddComponent<UITexture>();
    dual->m_NextEventTimer = Label("lbl_next_timer", doubleObject);
    SceneObject* timerView = Child("timer_view", doubleObject);
    dual->m_Timer_View = timerView;
    dual->m_FutureEventTimer = Label("lbl_future_timer", timerView);
    dual->m_NoTimer_View = Child("no_timer_view", doubleObject);
    layout2->m_DoubleButtonView = dual;
    box->m_NoActiveYesRegistration_Layout = layout2;

    SceneObject* third = Child("layout_yes_active_no_registration", content, false);
    auto* layout3 = third->AddComponent<ksUIPTYesActiveNoRegistrationLayout>();
    ActiveEventParts(layout3);
    box->m_YesActiveNoRegistration_Layout = layout3;

    SceneObject* fourth = Child("layout_yes_active_yes_registration", content, false);
    auto* layout4 = fourth->AddComponent<ksUIPTYesActiveYesRegistrationLayout>();
    ActiveEventParts(layout4);
    layout4->m_NextEventTimer = Label("lbl_next_timer", fourth);
    box->m_YesActiveYesRegistration_Layout = layout4;
    return box;
}
