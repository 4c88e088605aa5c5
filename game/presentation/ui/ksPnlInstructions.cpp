/*
 * Listens to the button only while the card is shown, passing each click on as the proceed event.
 */
#include "game/presentation/ui/ksPnlInstructions.h"

void ksPnlInstructions::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_MainButton.Get())
        m_MainButtonClick = button->onClick.Connect(this, &ksPnlInstructions::OnMainButtonClicked);
}

void ksPnlInstructions::OnDisable() { m_MainButtonClick.Disconnect(); }
