/*
 * Connects the button's click each time the layout is enabled, provided the button exists.
 */
#include "game/screens/tournaments/ksUIPTNoActiveNoRegistrationLayout.h"

void ksUIPTNoActiveNoRegistrationLayout::OnEnable()
{
    if (UIButton* button = m_NextEvents_Button.Get())
        m_NextEventsClick = button->onClick.Connect(this, &ksUIPTNoActiveNoRegistrationLayout::OnNextEventsClicked);
}
