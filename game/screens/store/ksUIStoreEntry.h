#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/CopyRemap.h"
#include "engine/ui/UIButton.h"

// A plain selectable cell of a store (the coin store's free-coins cell).
class ksUIStoreEntry : public Component
{
public:
    ksUIStoreEntry() = default;
    // A copy of the template points its button at its own hierarchy; handlers stay behind.
    ksUIStoreEntry(const ksUIStoreEntry& i_Other) : Component(i_Other), m_Button(i_Other.m_Button), m_CopiedFrom(&i_Other) {}
    KS_CLONEABLE(ksUIStoreEntry)

    WeakRef<UIButton> m_Button;

    Event<>& onEntrySelected() { return m_OnEntrySelected; }

protected:
    void Awake() override { EnsureParts(); }
    void OnEnable() override
    {
        EnsureParts();
        if (UIButton* button = m_Button.Get(); button && !m_ButtonClick.connected())
            m_ButtonClick = button->onClick.Connect(this, &ksUIStoreEntry::OnButtonClicked);
    }
    void OnDisable() override { m_ButtonClick.Disconnect(); }

private:
    void EnsureParts()
    {
        const ksUIStoreEntry* from = m_CopiedFrom.Get();
        if (!from || !gameObject())
            return;
        m_CopiedFrom.Reset();
        m_Button = CopyRemap::Part(*from, *this, m_Button.Get());
    }
    void OnButtonClicked() { m_OnEntrySelected.Raise(); }

    Event<> m_OnEntrySelected;
    ScopedConnection m_ButtonClick;
    WeakRef<const ksUIStoreEntry> m_CopiedFrom;
};
