/*
 * Connects the request button while the component is enabled and fills both labels with
 * placeholder text. The permission handler logs the answer and then refreshes the labels, which do
 * not depend on that answer.
 */
#include "game/presentation/advertisingid/IDFARequestPluginTestScript.h"

#include "engine/core/Log.h"

void IDFARequestPluginTestScript::OnEnable()
{
    if (UIButton* button = m_RequestTrackingAuthorizationButton.Get())
        m_ButtonClick = button->onClick.Connect(this, &IDFARequestPluginTestScript::OnRequestTrackingAuthorizationButtonClick);
}

// Drops the connection made in OnEnable, so a disabled screen gets no clicks and enabling it again
// connects afresh.
void IDFARequestPluginTestScript::OnDisable() { m_ButtonClick.Disconnect(); }

void IDFARequestPluginTestScript::UpdateInfo()
{
    if (UILabel* idfa = m_IdfaText.Get())
        idfa->SetText("IDFA: ?");
    if (UILabel* status = m_TrackingAuthorizationStatusText.Get())
        status->SetText("");
}

void IDFARequestPluginTestScript::TrackingAuthorizationRequestHandler(bool i_bAccepted)
{
    Log::Info(std::string("IDFARequestPluginWrapper.TrackingAuthorizationRequestHandler accepted = ") + (i_bAccepted ? "True" : "False"));
    UpdateInfo();
}
