/*
 * Drives one currency counter: it writes the amount, shows or hides the plus button, and relays
 * that button's clicks only between enable and disable.
 */
#include "game/screens/currency/ksUICurrency.h"

#include "engine/scene/SceneObject.h"

#include <string>

void ksUICurrency::SetQuantity(int i_Value)
{
    if (UILabel* label = m_Quantity.Get())
        label->SetText(std::to_string(i_Value));
}

void ksUICurrency::SetPlusButtonActive(bool i_Active)
{
    if (UIButton* button = m_PlusButton.Get())
        button->gameObject()->SetActive(i_Active);
}

void ksUICurrency::OnEnable()
{
    // The connected() test keeps a repeated enable from attaching the handler twice.
    if (UIButton* button = m_PlusButton.Get(); button && !m_PlusClick.connected())
        m_PlusClick = button->onClick.Connect(this, &ksUICurrency::OnPlusButtonClicked);
}

void ksUICurrency::OnDisable() { m_PlusClick.Disconnect(); }
