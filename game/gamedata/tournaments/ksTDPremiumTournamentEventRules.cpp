/*
 * Stores and searches the id lists of the entry rules. Ids are filtered on the way in, so the
 * lists hold no empty text and the rarity map holds only the three single categories. Queries with
 * a category all go through FindRarities, which gives null for a category that cannot have a list
 * or has none.
 */
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRules.h"

#include <algorithm>

using Kestrune::GameCategory;

namespace
{
// None and All are refused because rarities are kept per single category; a new category must be
// added here to be accepted.
bool IsSingleCategory(GameCategory i_Category)
{
    return i_Category == GameCategory::Iron || i_Category == GameCategory::Acog || i_Category == GameCategory::Tele;
}

// Returns a copy, so the result outlives a later Clear.
std::string At(const std::vector<std::string>& i_List, int i_Index)
{
    return i_Index >= 0 && i_Index < static_cast<int>(i_List.size()) ? i_List[static_cast<size_t>(i_Index)] : std::string();
}

bool Contains(const std::vector<std::string>& i_List, std::string_view i_Id)
{
    // Exact, case-sensitive comparison in a linear search.
    return std::find(i_List.begin(), i_List.end(), i_Id) != i_List.end();
}
}

void ksTDPremiumTournamentEventRules::AddSceneryId(std::string i_Id)
{
    if (!i_Id.empty())
        m_Sceneries.push_back(std::move(i_Id));
}

void ksTDPremiumTournamentEventRules::AddWeaponId(std::string i_Id)
{
    if (!i_Id.empty())
        m_Weapons.push_back(std::move(i_Id));
}

void ksTDPremiumTournamentEventRules::AddWeaponRarityId(GameCategory i_Category, std::string i_Id)
{
    if (i_Id.empty() || !IsSingleCategory(i_Category))
        return;
    // The list is created with its first id, so a category present in the map has at least one
    // rarity.
    m_WeaponRarities[i_Category].push_back(std::move(i_Id));
}

std::string ksTDPremiumTournamentEventRules::GetSceneryId(int i_Index) const
{
    return At(m_Sceneries, i_Index);
}

std::string ksTDPremiumTournamentEventRules::GetWeaponId(int i_Index) const
{
    return At(m_Weapons, i_Index);
}

bool ksTDPremiumTournamentEventRules::ContainsScenery(std::string_view i_Id) const
{
    return Contains(m_Sceneries, i_Id);
}

bool ksTDPremiumTournamentEventRules::ContainsWeapon(std::string_view i_Id) const
{
    return Contains(m_Weapons, i_Id);
}

const std::vector<std::string>* ksTDPremiumTournamentEventRules::FindRarities(GameCategory i_Category) const
{
    if (!IsSingleCategory(i_Category))
        return nullptr;
    // Uses find because operator[] would insert an empty list and cannot be called on a const map.
    const auto found = m_WeaponRarities.find(i_Category);
    // The pointer goes into the map: adding other categories leaves it valid, Clear does not.
    return found == m_WeaponRarities.end() ? nullptr : &found->second;
}

int ksTDPremiumTournamentEventRules::GetWeaponRarityCount(GameCategory i_Category) const
{
    const std::vector<std::string>* list = FindRarities(i_Category);
    return list ? static_cast<int>(list->size()) : 0;
}

std::string ksTDPremiumTournamentEventRules::GetWeaponRarityId(GameCategory i_Category, int i_Index) const
{
    const std::vector<std::string>* list = FindRarities(i_Category);
    return list ? At(*list, i_Index) : std::string();
}

bool ksTDPremiumTournamentEventRules::ContainsWeaponRarity(GameCategory i_Category, std::string_view i_Id) const
{
    const std::vector<std::string>* list = FindRarities(i_Category);
    // The checks run left to right, so the list is not dereferenced when it is null.
    return !i_Id.empty() && list && Contains(*list, i_Id);
}

bool ksTDPremiumTournamentEventRules::ContainsWeaponRarity(std::string_view i_Id) const
{
    // A new single category must also be added to this chain, or its rarities are found only by
    // the overload that takes a category.
    return ContainsWeaponRarity(GameCategory::Iron, i_Id) || ContainsWeaponRarity(GameCategory::Acog, i_Id) ||
           ContainsWeaponRarity(GameCategory::Tele, i_Id);
}

void ksTDPremiumTournamentEventRules::Clear()
{
    m_Sceneries.clear();
    m_Weapons.clear();
    m_WeaponRarities.clear();
}
