#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"

// The ranking's information card: how a premium tournament works, with a close button.
class ksUIPremiumTournamentInfo : public Component
{
public:
    WeakRef<UIButton> m_CloseButton;
    Event<> onCloseEvent;

protected:
    void OnEnable() override
    {
        if (UIButton* button = m_CloseButton.Get(); button && !m_CloseClick.connected())
            m_CloseClick = button->onClick.Connect([this] { onCloseEvent.Raise(); });
    }
    void OnDisable() override { m_CloseClick.Disconnect(); }

private:
    ScopedConnection m_CloseClick;
};
