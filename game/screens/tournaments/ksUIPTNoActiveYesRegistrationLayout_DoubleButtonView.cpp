/*
 * Links the button to the view's own event on enable; without a button nothing is connected.
 */
#include "game/screens/tournaments/ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView.h"

void ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView::OnEnable()
{
    if (UIButton* button = m_NextEvents_Button.Get())
        m_NextEventsClick = button->onClick.Connect(this, &ksUIPTNoActiveYesRegistrationLayout_DoubleButtonView::OnNextEventsClicked);
}
