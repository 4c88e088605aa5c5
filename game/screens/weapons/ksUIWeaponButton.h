#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"

#include <string>

// The compact button of the equipped weapon on the weapon navbar: picture, name, sight
// category, wear bar and the attention dot.
class ksUIWeaponButton : public Component
{
public:
    WeakRef<UITexture> m_Weapon;
    // The weapon's name; may be missing.
    WeakRef<UILabel> m_WeaponName;
    WeakRef<SceneObject> m_MaintenanceBar;
    WeakRef<UISprite> m_MaintenanceLevel;
    WeakRef<UITexture> m_CategoryIcon;
    WeakRef<UIWidget> m_BackPanel;
    WeakRef<SceneObject> m_Notification;
    WeakRef<UIButton> m_Button;

    Event<> onButtonClickedEvent;

    // Needs the catalogue's weapon and the player's record of it; otherwise nothing changes.
    void SetWeapon(const std::string& i_WeaponId);
    void SetNotificationVisible(bool i_Visible);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonClicked() { onButtonClickedEvent.Raise(); }

    ScopedConnection m_Click;
};
