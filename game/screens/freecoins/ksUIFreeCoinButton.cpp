/*
 * Passes the widget's click on to the component's own handler from the moment the component is
 * enabled.
 */
#include "game/screens/freecoins/ksUIFreeCoinButton.h"

void ksUIFreeCoinButton::OnEnable()
{
    if (UIButton* button = m_Button.Get())
        m_ButtonClick = button->onClick.Connect(this, &ksUIFreeCoinButton::OnButtonClicked);
}
