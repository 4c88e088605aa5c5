/*
 * Updates one set of match counters after a match and converts the last category to and from text.
 * AddMatch writes the category entries twice, under All and under the category played, then the
 * weapon entries once. Losses are not counted here, since the header derives them as matches minus
 * wins.
 */
#include "game/gamedata/playerdata/ksPDPlayerAdditionalData.h"

#include "game/gamedata/constants/GameCategoryUtils.h"

#include <array>

std::string ksPDPlayerAdditionalData::lastCategoryPlayedStr() const
{
    return m_LastCategoryPlayed == Category::None ? "None" : Kestrune::GameCategoryUtils::GetGameCategory(m_LastCategoryPlayed, false);
}

void ksPDPlayerAdditionalData::SetLastCategoryPlayedStr(std::string_view i_Name)
{
    m_LastCategoryPlayed = Kestrune::GameCategoryUtils::GetGameCategory(i_Name);
}

void ksPDPlayerAdditionalData::AddCategoryMatch(Category i_Category, const std::string&, bool i_Won)
{
    SetMatch(i_Category, Plus1(GetMatch(i_Category)));
    if (i_Won)
        SetWin(i_Category, Plus1(GetWin(i_Category)));
}

void ksPDPlayerAdditionalData::AddMatch(Category i_Category, const std::string& i_Weapon, bool i_Won)
{
    // All comes first, so in an empty set it becomes the first key of the category maps.
    const std::array<Category, 2> categories = {Category::All, i_Category};
    for (Category category : categories)
        SetLastWeaponUsed(category, i_Weapon);
    m_LastCategoryPlayed = i_Category;
    for (Category category : categories)
        SetLastMatchWon(category, i_Won);
    for (Category category : categories)
        AddCategoryMatch(category, i_Weapon, i_Won);
    for (Category category : categories)
    {
        // A loss sets the lose streak to 1 rather than extending it; the win streak stays.
        if (i_Won)
        {
            SetWinStreak(category, Plus1(GetWinStreak(category)));
            SetLoseStreak(category, 0);
        }
        else
            SetLoseStreak(category, 1);
    }
    // Weapon streaks reset each other on either result: from empty, win, win, loss, loss leaves
    // the weapon with a win streak of 0 and a lose streak of 2, while the category has 2 and 1.
    SetLastMatchWon(i_Weapon, i_Won);
    SetMatch(i_Weapon, Plus1(GetMatch(i_Weapon)));
    // On a loss the win map gets no entry, so winForWeaponKeys can lack a weapon that
    // matchForWeaponKeys has.
    if (i_Won)
    {
        SetWin(i_Weapon, Plus1(GetWin(i_Weapon)));
        SetWinStreak(i_Weapon, Plus1(GetWinStreak(i_Weapon)));
        SetLoseStreak(i_Weapon, 0);
    }
    else
    {
        SetLoseStreak(i_Weapon, Plus1(GetLoseStreak(i_Weapon)));
        SetWinStreak(i_Weapon, 0);
    }
}

void ksPDPlayerAdditionalData::Clear()
{
    m_LastCategoryPlayed = Category::None;
    m_MatchForCategory.Clear();
    m_WinForCategory.Clear();
    m_WinStreakForCategory.Clear();
    m_LoseStreakForCategory.Clear();
    m_MatchForWeapon.Clear();
    m_WinForWeapon.Clear();
    m_WinStreakForWeapon.Clear();
    m_LoseStreakForWeapon.Clear();
    m_LastWeaponUsedForCategory.Clear();
    m_LastMatchWonForCategory.Clear();
    m_LastMatchWonForWeapon.Clear();
}
