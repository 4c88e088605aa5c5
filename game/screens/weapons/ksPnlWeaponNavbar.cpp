/*
 * Shows the shop button and the equipped weapon and works out whether the weapon button gets its
 * dot. OnEnable links the two buttons and the weapon-changed event of the player data, OnDisable
 * undoes this, and RefreshData or a new category filter recomputes the dot through
 * notificationVisible. Whether opening or a weapon change refreshes the bar depends on its flags.
 */
#include "game/screens/weapons/ksPnlWeaponNavbar.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapon.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/rules/WeaponUtils.h"

using namespace Kestrune;

void ksPnlWeaponNavbar::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_ShopButton.Get(); button && !m_ShopClick.connected())
        m_ShopClick = button->onClick.Connect([this] { onShopSelectedEvent.Raise(); });
    if (ksUIWeaponButton* weapon = m_WeaponButton.Get())
        m_WeaponButtonToken = weapon->onButtonClickedEvent.Subscribe([this] { onWeaponSelectedEvent.Raise(); });
    if (ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
    {
        // Player data may not exist yet at enabling; the flag below records whether this
        // subscription was made, so OnDisable uses the token only if one was received.
        m_WeaponChangedToken = playerData->equippedWeapon().onWeaponChangedEvent().Subscribe([this](const std::string&) { OnEquippedWeaponChanged(); });
        m_WeaponChangedSubscribed = true;
    }
    // The filter is reset before the refresh, so the dot is worked out for all categories and not
    // for the one last chosen.
    if (m_ResetNotificationCategoryFilterOnOpen)
        m_NotificationFilterCategory = GameCategory::All;
    if (m_RefreshOnOpen)
        RefreshData();
}

void ksPnlWeaponNavbar::OnDisable()
{
    m_ShopClick.Disconnect();
    if (ksUIWeaponButton* weapon = m_WeaponButton.Get())
        weapon->onButtonClickedEvent.Unsubscribe(m_WeaponButtonToken);
    m_WeaponButtonToken = {};
    if (m_WeaponChangedSubscribed)
        if (ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
            playerData->equippedWeapon().onWeaponChangedEvent().Unsubscribe(m_WeaponChangedToken);
    m_WeaponChangedToken = {};
    m_WeaponChangedSubscribed = false;
}

void ksPnlWeaponNavbar::OnEquippedWeaponChanged()
{
    if (m_RefreshOnWeaponChanges)
        RefreshData();
}

void ksPnlWeaponNavbar::RefreshData()
{
    if (ksUIWeaponButton* weapon = m_WeaponButton.Get())
    {
        // Before the account holds a weapon (the new player's first menu) there is nothing to
        // show on the button, which would stand as an empty plate.
        const std::string id = WeaponUtils::equippedWeaponId();
        const bool shown = WeaponUtils::GetTDWeapon(id) && WeaponUtils::GetPDPlayerWeapon(id);
        weapon->gameObject()->SetActive(shown);
        if (shown)
            weapon->SetWeapon(id);
    }
    UpdateNotification();
}

void ksPnlWeaponNavbar::FilterNotificationForCategory(GameCategory i_Category)
{
    m_NotificationFilterCategory = i_Category;
    UpdateNotification();
}

// Goes through the owned weapons and stops at the first that is new or broken. With the filter on
// Acog, a broken Iron weapon does not count; a broken weapon that is equipped does not either.
bool ksPnlWeaponNavbar::notificationVisible() const
{
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    if (!playerData)
        return false;
    const std::string equipped = WeaponUtils::equippedWeaponId();
    const ksPDPlayerWeapons& owned = playerData->playerWeapons();
    for (int i = 0; i < owned.weaponCount(); ++i)
    {
        const ksPDPlayerWeapon* record = owned.GetWeapon(i);
        // A null record gives a null weapon too, so testing weapon first also guards the
        // record->id() after it.
        const ksTDWeapon* weapon = record ? WeaponUtils::GetTDWeapon(record->id()) : nullptr;
        if (!weapon || record->id() == equipped)
            continue;
        if (m_NotificationFilterCategory != GameCategory::All && weapon->category() != m_NotificationFilterCategory)
            continue;
        const bool isNew = !weapon->isBasicWeapon() && playerData->victories().GetMatchForWeapon(record->id()) == 0;
        if (isNew || record->isBroken())
            return true;
    }
    return false;
}

void ksPnlWeaponNavbar::UpdateNotification()
{
    if (ksUIWeaponButton* weapon = m_WeaponButton.Get())
        weapon->SetNotificationVisible(notificationVisible());
}
