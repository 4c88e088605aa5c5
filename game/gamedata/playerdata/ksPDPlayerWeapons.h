#pragma once
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"

#include <memory>
#include <string_view>
#include <vector>

// The weapons the player owns, in stored order and then in the order of local additions.
// Records are held by pointer so that a caller's reference survives later additions.
class ksPDPlayerWeapons
{
public:
    int weaponCount() const { return static_cast<int>(m_Weapons.size()); }
    void Clear() { m_Weapons.clear(); }
    // A missing record is ignored; an id already owned is appended again.
    void AddWeapon(std::unique_ptr<ksPDPlayerWeapon> i_Weapon)
    {
        if (i_Weapon)
            m_Weapons.push_back(std::move(i_Weapon));
    }
    // Nothing outside 0 .. count - 1.
    ksPDPlayerWeapon* GetWeapon(int i_Index) const
    {
        return i_Index >= 0 && i_Index < weaponCount() ? m_Weapons[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // The first record of the id (exact, case-sensitive); -1 when none.
    int FindIndexOf(std::string_view i_WeaponId) const
    {
        for (size_t i = 0; i < m_Weapons.size(); ++i)
            if (m_Weapons[i]->id() == i_WeaponId)
                return static_cast<int>(i);
        return -1;
    }
    ksPDPlayerWeapon* GetWeapon(std::string_view i_WeaponId) const { return GetWeapon(FindIndexOf(i_WeaponId)); }
    bool HasWeapon(std::string_view i_WeaponId) const { return FindIndexOf(i_WeaponId) >= 0; }

private:
    std::vector<std::unique_ptr<ksPDPlayerWeapon>> m_Weapons;
};
