#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"

// The bucks store: bucks are sold outside the game, so it offers only its free-bucks cell and
// the way back.
class ksPnlStoreBucks : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlStoreBucks)
    ksPnlStoreBucks() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlStoreBucks(const ksPnlStoreBucks& i_Other)
        : ksUIPanel(i_Other), m_FreeBucksButton(i_Other.m_FreeBucksButton), m_BackButton(i_Other.m_BackButton)
    {
    }

    WeakRef<UIButton> m_FreeBucksButton;
    WeakRef<UIButton> m_BackButton;

    Event<>& onFreeBucksRequested() { return m_OnFreeBucksRequested; }
    Event<>& onBackRequested() { return m_OnBackRequested; }

protected:
    void OnEnable() override
    {
        ksUIPanel::OnEnable();
        if (UIButton* button = m_FreeBucksButton.Get())
            m_FreeBucksClick = button->onClick.Connect([this] { m_OnFreeBucksRequested.Raise(); });
        if (UIButton* button = m_BackButton.Get())
            m_BackClick = button->onClick.Connect([this] { m_OnBackRequested.Raise(); });
    }
    void OnDisable() override
    {
        m_FreeBucksClick.Disconnect();
        m_BackClick.Disconnect();
    }

private:
    Event<> m_OnFreeBucksRequested;
    Event<> m_OnBackRequested;
    ScopedConnection m_FreeBucksClick;
    ScopedConnection m_BackClick;
};
