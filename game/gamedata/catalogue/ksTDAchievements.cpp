/*
 * Keeps owned achievement records in insertion order and finds them by position or by a linear id
 * search.
 */
#include "game/gamedata/catalogue/ksTDAchievements.h"

void ksTDAchievements::AddAchievement(std::unique_ptr<ksTDAchievement> i_Record)
{
    if (i_Record)
        m_Achievements.push_back(std::move(i_Record));
}

const ksTDAchievement* ksTDAchievements::GetAchievement(int i_Index) const
{
    // Also turns the -1 of a failed FindIndexOf into nothing for the lookup by id.
    if (i_Index < 0 || i_Index >= achievementCount())
        return nullptr;
    return m_Achievements[static_cast<size_t>(i_Index)].get();
}

int ksTDAchievements::FindIndexOf(std::string_view i_Id) const
{
    for (size_t i = 0; i < m_Achievements.size(); ++i)
        if (m_Achievements[i]->id() == i_Id)
            return static_cast<int>(i);
    return -1;
}
