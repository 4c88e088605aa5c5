#pragma once
#include "game/gamedata/catalogue/ksTDAchievement.h"

#include <memory>
#include <string_view>
#include <vector>

// The achievement catalogue in title-data order. Duplicate ids are kept; lookups by id find the first.
class ksTDAchievements
{
public:
    int achievementCount() const { return static_cast<int>(m_Achievements.size()); }
    void Clear() { m_Achievements.clear(); }
    // A missing record is ignored.
    void AddAchievement(std::unique_ptr<ksTDAchievement> i_Record);
    // Nothing outside 0 .. count - 1.
    const ksTDAchievement* GetAchievement(int i_Index) const;
    // Exact, case-sensitive match; -1 when none.
    int FindIndexOf(std::string_view i_Id) const;
    const ksTDAchievement* GetAchievement(std::string_view i_Id) const { return GetAchievement(FindIndexOf(i_Id)); }

private:
    std::vector<std::unique_ptr<ksTDAchievement>> m_Achievements;
};
