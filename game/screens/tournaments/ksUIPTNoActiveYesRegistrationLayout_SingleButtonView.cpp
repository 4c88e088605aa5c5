/*
 * Passes clicks on to the view's own event while enabled; a missing button is simply skipped.
 */
#include "game/screens/tournaments/ksUIPTNoActiveYesRegistrationLayout_SingleButtonView.h"

void ksUIPTNoActiveYesRegistrationLayout_SingleButtonView::OnEnable()
{
    if (UIButton* button = m_NextEvents_Button.Get())
        m_NextEventsClick = button->onClick.Connect(this, &ksUIPTNoActiveYesRegistrationLayout_SingleButtonView::OnNextEventsClicked);
}
