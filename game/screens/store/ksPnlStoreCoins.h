#pragma once
#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/store/ksUICoins.h"
#include "game/screens/store/ksUIStoreEntry.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class ksTDTapjoyVisibilitySettings;

// The coin store: the coin packs of the credit shop in a grid of a fixed number of cells per
// row, led by the free-coins cell when the offer-wall rules let the player see it, each pack
// with its gain over the reference pack. Built once, from the title data present at creation.
class ksPnlStoreCoins : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlStoreCoins)
    ksPnlStoreCoins() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlStoreCoins(const ksPnlStoreCoins& i_Other)
        : ksUIPanel(i_Other), m_FreeCoinsTemplate(i_Other.m_FreeCoinsTemplate), m_CoinsTemplate(i_Other.m_CoinsTemplate),
          m_ItemPerRow(i_Other.m_ItemPerRow), m_Content(i_Other.m_Content), m_BackButton(i_Other.m_BackButton)
    {
    }

    WeakRef<ksUIStoreEntry> m_FreeCoinsTemplate;
    WeakRef<ksUICoins> m_CoinsTemplate;
    int m_ItemPerRow = 3;
    WeakRef<SceneObject> m_Content;
    WeakRef<UIButton> m_BackButton;
    std::vector<WeakRef<ksUICoins>> m_StoreEntries;

    int itemPerRow() const { return std::max(1, m_ItemPerRow); }

    Event<>& onFreeCoinsRequested() { return m_OnFreeCoinsRequested; }
    Event<const std::string&>& onPurchaseRequested() { return m_OnPurchaseRequested; }
    Event<>& onBackRequested() { return m_OnBackRequested; }

    // Nothing when absent or out of range.
    ksUICoins* GetUICoins(std::string_view i_Id) const;
    ksUICoins* GetUICoins(int i_Index) const
    {
        return i_Index >= 0 && i_Index < static_cast<int>(m_StoreEntries.size()) ? m_StoreEntries[static_cast<size_t>(i_Index)].Get() : nullptr;
    }
    // The free-coins cell, when the store has one.
    ksUIStoreEntry* freeCoinsEntry() const { return m_FreeCoinsEntry.Get(); }

    // Whether every offer-wall rule lets the player see the free coins: Include needs the
    // player in the segment, Exclude out of it; an empty list passes.
    static bool IsFreeCoinsVisible(const ksTDTapjoyVisibilitySettings& i_Rules);
    // The gain of each pack's coins per buck over the reference pack, in whole percent: the
    // first pack, replaced by any later pack both smaller and cheaper than the current one.
    struct Pack
    {
        int quantity = 0;
        int price = 0;
    };
    static std::vector<int> ComputeDiscounts(const std::vector<Pack>& i_Packs);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { m_BackClick.Disconnect(); }

private:
    void BuildEntries();
    void OnPackSelected(const std::string& i_Id) { m_OnPurchaseRequested.Raise(i_Id); }
    void OnFreeCoinsSelected() { m_OnFreeCoinsRequested.Raise(); }
    void OnBackClicked() { m_OnBackRequested.Raise(); }

    Event<> m_OnFreeCoinsRequested;
    Event<const std::string&> m_OnPurchaseRequested;
    Event<> m_OnBackRequested;
    ScopedConnection m_BackClick;
    std::vector<ScopedConnection> m_EntrySelections;
    WeakRef<ksUIStoreEntry> m_FreeCoinsEntry;
};
