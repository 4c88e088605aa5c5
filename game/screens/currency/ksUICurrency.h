#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

// One counter of the currency bar: the amount and a plus button that asks for the store.
// The button's handler is attached each time the counter is shown and detached each time it
// is hidden, so a hidden counter raises nothing.
class ksUICurrency : public Component
{
public:
    WeakRef<UILabel> m_Quantity;
    WeakRef<UIButton> m_PlusButton;

    Event<> onPlusButtonClickedEvent;

    // Plain decimal digits, a minus sign for a negative value; nothing without a label.
    void SetQuantity(int i_Value);
    void SetPlusButtonActive(bool i_Active);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlusButtonClicked() { onPlusButtonClickedEvent.Raise(); }

    ScopedConnection m_PlusClick;
};
