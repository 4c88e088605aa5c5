/*
 * Fills the weapon button from two lookups on one id: the catalogue entry gives picture, name,
 * category and full maintenance, the player's record the present maintenance. Nothing is cached,
 * so a change in either shows only after SetWeapon runs again. Clicks are passed on only between
 * OnEnable and OnDisable.
 */
#include "game/screens/weapons/ksUIWeaponButton.h"

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/screens/weapons/ksUIWeapon.h"

#include <algorithm>

using namespace Kestrune;

void ksUIWeaponButton::SetWeapon(const std::string& i_WeaponId)
{
    const ksTDWeapon* weapon = WeaponUtils::GetTDWeapon(i_WeaponId);
    const ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(i_WeaponId);
    if (!weapon || !owned)
        return;
    if (UITexture* icon = m_CategoryIcon.Get())
        icon->mainTexture = GameCategoryUtils::GetGameCategoryIcon(weapon->category());
    if (UIWidget* back = m_BackPanel.Get())
        back->color = GameCategoryUtils::GetGameCategoryColor(weapon->category());
    ksUIWeapon::ShowWeaponPicture(m_Weapon.Get(), *weapon);
    if (UILabel* name = m_WeaponName.Get())
        name->SetText(weapon->name());
    if (SceneObject* bar = m_MaintenanceBar.Get())
        bar->SetActive(!weapon->isBasicWeapon());
    if (UISprite* level = m_MaintenanceLevel.Get())
    {
        const float full = static_cast<float>(weapon->maintenance());
        // Both counts become floats before the division, so 30 of 40 fills 0.75. A full value of
        // zero gives a full bar instead of a division by zero.
        level->SetFillAmount(full > 0.0f ? std::clamp(static_cast<float>(owned->maintenance()) / full, 0.0f, 1.0f) : 1.0f);
    }
}

void ksUIWeaponButton::SetNotificationVisible(bool i_Visible)
{
    if (SceneObject* dot = m_Notification.Get())
        dot->SetActive(i_Visible);
}

void ksUIWeaponButton::OnEnable()
{
    // The connected check keeps a repeated enable from raising one click twice.
    if (UIButton* button = m_Button.Get(); button && !m_Click.connected())
        m_Click = button->onClick.Connect(this, &ksUIWeaponButton::OnButtonClicked);
}

void ksUIWeaponButton::OnDisable() { m_Click.Disconnect(); }
