#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

// Developer screen for the advertising-identifier permission: two labels and a request
// button. Here the button does nothing and the labels show placeholders.
class IDFARequestPluginTestScript : public Component
{
public:
    WeakRef<UILabel> m_IdfaText;
    WeakRef<UILabel> m_TrackingAuthorizationStatusText;
    WeakRef<UIButton> m_RequestTrackingAuthorizationButton;

    void UpdateInfo();
    void OnRequestTrackingAuthorizationButtonClick() {}
    void TrackingAuthorizationRequestHandler(bool i_bAccepted);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateInfo(); }

private:
    ScopedConnection m_ButtonClick;
};
