#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// A card of instructions; its button asks the flow to proceed.
class ksPnlInstructions : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlInstructions)
    ksPnlInstructions() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlInstructions(const ksPnlInstructions& i_Other) : ksUIPanel(i_Other), m_MainButton(i_Other.m_MainButton) {}

    WeakRef<UIButton> m_MainButton;
    Event<> m_OnProceedEvent;

    Event<>& onProceedEvent() { return m_OnProceedEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMainButtonClicked() { m_OnProceedEvent.Raise(); }
    ScopedConnection m_MainButtonClick;
};
