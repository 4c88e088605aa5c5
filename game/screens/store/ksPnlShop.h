#pragma once
#include "engine/core/Event.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/store/ksUICrate.h"

#include <string>
#include <vector>

// The crate shop: one entry per crate of the catalogue shown in the menu, built once from the
// title data present when the panel is created. It reports a chosen crate and the back button.
class ksPnlShop : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlShop)
    ksPnlShop() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksPnlShop(const ksPnlShop& i_Other)
        : ksUIPanel(i_Other), m_CrateTemplate(i_Other.m_CrateTemplate), m_ScrollView(i_Other.m_ScrollView), m_Grid(i_Other.m_Grid),
          m_BackButton(i_Other.m_BackButton), m_BottomPadding(i_Other.m_BottomPadding), m_TopPadding(i_Other.m_TopPadding)
    {
    }

    WeakRef<ksUICrate> m_CrateTemplate;
    WeakRef<UIScrollView> m_ScrollView;
    WeakRef<UIGrid> m_Grid;
    WeakRef<UIButton> m_BackButton;
    int m_BottomPadding = 0;
    int m_TopPadding = 0;
    std::vector<WeakRef<ksUICrate>> m_Crates;

    Event<const std::string&>& onCratePurchaseRequestedEvent() { return m_OnCratePurchaseRequestedEvent; }
    Event<>& onBackRequested() { return m_OnBackRequested; }

    int crateCount() const { return static_cast<int>(m_Crates.size()); }
    // Nothing outside the list.
    ksUICrate* GetCrate(int i_Index) const
    {
        return i_Index >= 0 && i_Index < crateCount() ? m_Crates[static_cast<size_t>(i_Index)].Get() : nullptr;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { m_BackClick.Disconnect(); }

private:
    void BuildCrates();
    void OnCratePurchaseRequested(const std::string& i_CrateId) { m_OnCratePurchaseRequestedEvent.Raise(i_CrateId); }
    void OnBackClicked() { m_OnBackRequested.Raise(); }

    Event<const std::string&> m_OnCratePurchaseRequestedEvent;
    Event<> m_OnBackRequested;
    ScopedConnection m_BackClick;
    std::vector<ScopedConnection> m_CrateRequests;
};
