#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

// The ranking's prize button: shows the prize of the player's place and opens the prize bands.
class ksUIPremiumTournamentPrizeButton : public Component
{
public:
    WeakRef<UIButton> m_Button;
    Event<> onButtonClickedEvent;

protected:
    void OnEnable() override
    {
        if (UIButton* button = m_Button.Get(); button && !m_ButtonClick.connected())
            m_ButtonClick = button->onClick.Connect([this] { onButtonClickedEvent.Raise(); });
    }
    void OnDisable() override { m_ButtonClick.Disconnect(); }

private:
    ScopedConnection m_ButtonClick;
};
