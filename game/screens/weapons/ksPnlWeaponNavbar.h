#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/weapons/ksUIWeaponButton.h"

// The bar of the home and range-selection screens: the shop button and the equipped weapon,
// whose dot tells that a weapon of the chosen sight category needs attention (new and never
// played, or broken, and not the equipped one).
class ksPnlWeaponNavbar : public ksUIPanel
{
public:
    bool m_RefreshOnOpen = false;
    bool m_RefreshOnWeaponChanges = false;
    bool m_ResetNotificationCategoryFilterOnOpen = false;
    WeakRef<UIButton> m_ShopButton;
    WeakRef<ksUIWeaponButton> m_WeaponButton;
    Kestrune::GameCategory m_NotificationFilterCategory = Kestrune::GameCategory::All;

    Event<> onShopSelectedEvent;
    Event<> onWeaponSelectedEvent;

    bool refreshOnOpen() const { return m_RefreshOnOpen; }
    void SetRefreshOnOpen(bool i_Refresh) { m_RefreshOnOpen = i_Refresh; }
    bool resetNotificationCategoryFilter() const { return m_ResetNotificationCategoryFilterOnOpen; }
    void SetResetNotificationCategoryFilter(bool i_Reset) { m_ResetNotificationCategoryFilterOnOpen = i_Reset; }
    Kestrune::GameCategory notificationFilterCategory() const { return m_NotificationFilterCategory; }

    void RefreshData();
    void FilterNotificationForCategory(Kestrune::GameCategory i_Category);
    // Whether a weapon of the filter category needs attention.
    bool notificationVisible() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateNotification();
    void OnEquippedWeaponChanged();

    ScopedConnection m_ShopClick;
    EventToken m_WeaponButtonToken;
    EventToken m_WeaponChangedToken;
    bool m_WeaponChangedSubscribed = false;
};
