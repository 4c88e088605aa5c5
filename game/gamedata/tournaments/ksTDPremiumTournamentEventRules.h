#pragma once
#include "game/gamedata/constants/GameCategory.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Entry rules of an event: the ranges that count (none listed: every range), the weapons
// listed by the back end (kept, consulted by no rule) and, per sight category, the weapon
// rarities that count (none listed for a category: every rarity of it).
class ksTDPremiumTournamentEventRules
{
public:
    // Empty ids are ignored; duplicates stay.
    void AddSceneryId(std::string i_Id);
    void AddWeaponId(std::string i_Id);
    // Ignored for an empty id and for None or All.
    void AddWeaponRarityId(Kestrune::GameCategory i_Category, std::string i_Id);

    int sceneryCount() const { return static_cast<int>(m_Sceneries.size()); }
    int weaponCount() const { return static_cast<int>(m_Weapons.size()); }
    // "" outside the list.
    std::string GetSceneryId(int i_Index) const;
    std::string GetWeaponId(int i_Index) const;
    bool ContainsScenery(std::string_view i_Id) const;
    bool ContainsWeapon(std::string_view i_Id) const;

    // 0 / "" / false for None, All or a category without a list.
    int GetWeaponRarityCount(Kestrune::GameCategory i_Category) const;
    std::string GetWeaponRarityId(Kestrune::GameCategory i_Category, int i_Index) const;
    bool ContainsWeaponRarity(Kestrune::GameCategory i_Category, std::string_view i_Id) const;
    // Listed for Iron, Acog or Tele.
    bool ContainsWeaponRarity(std::string_view i_Id) const;

    void Clear();

private:
    const std::vector<std::string>* FindRarities(Kestrune::GameCategory i_Category) const;

    std::vector<std::string> m_Sceneries;
    std::vector<std::string> m_Weapons;
    std::map<Kestrune::GameCategory, std::vector<std::string>> m_WeaponRarities;
};
