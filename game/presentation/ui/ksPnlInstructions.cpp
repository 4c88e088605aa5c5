#include "game/presentation/ui/ksPnlInstructions.h"

void ksPnlInstructions::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_MainButton.Get())
    {
        button->onClick.Subscribe(this, &ksPnlInstructions::OnMainButtonClicked);
        m_AttachedButton = button;
    }
}

void ksPnlInstructions::OnDisable()
{
    if (UIButton* button = m_AttachedButton.Get())
        button->onClick.Unsubscribe(this, &ksPnlInstructions::OnMainButtonClicked);
    m_AttachedButton.Reset();
}
