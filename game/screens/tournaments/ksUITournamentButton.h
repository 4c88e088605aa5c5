#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

#include <string>

// A tournament button: a timer label or, while nothing is known yet, a loading marker.
class ksUITournamentButton : public Component
{
public:
    WeakRef<UIButton> m_Button;
    WeakRef<SceneObject> m_Loading;
    WeakRef<UILabel> m_Timer;

    Event<>& onButtonClickedEvent() { return m_OnButtonClickedEvent; }

    // A countdown of the seconds, rounded half to even; shows the label.
    void SetTimer(float i_Seconds);
    // Shows the text on the label.
    void SetTimerText(const std::string& i_Text);
    // Showing the label hides the marker, and the reverse.
    void SetTimerVisible(bool i_Visible);

protected:
    void OnEnable() override;
    void OnDisable() override { m_ButtonClick.Disconnect(); }

private:
    void OnButtonClicked() { m_OnButtonClickedEvent.Raise(); }

    ScopedConnection m_ButtonClick;
    Event<> m_OnButtonClickedEvent;
};
