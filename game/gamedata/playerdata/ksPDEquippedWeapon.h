#pragma once
#include "engine/core/Event.h"

#include <string>

// The id of the weapon the player has equipped.
class ksPDEquippedWeapon
{
public:
    const std::string& weaponId() const { return m_WeaponId; }
    // An equal id changes nothing and raises nothing.
    void SetWeaponId(const std::string& i_WeaponId)
    {
        if (i_WeaponId == m_WeaponId)
            return;
        m_WeaponId = i_WeaponId;
        m_OnWeaponChangedEvent.Raise(m_WeaponId);
    }
    Event<const std::string&>& onWeaponChangedEvent() { return m_OnWeaponChangedEvent; }
    // Silent: a cleared mirror is refilled by the next download.
    void Clear() { m_WeaponId.clear(); }

private:
    std::string m_WeaponId;
    Event<const std::string&> m_OnWeaponChangedEvent;
};
