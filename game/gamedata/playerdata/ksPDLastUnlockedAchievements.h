/*
 * Keeps a growing list of unlocked achievement ids in the order they were added. New entries go to
 * the end and lookups run from the front, so an id stored twice is found at its older position.
 * The entries live directly in the vector.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

// One recently unlocked achievement.
class ksPDLastUnlockedAchievement
{
public:
    explicit ksPDLastUnlockedAchievement(std::string i_Id = "") : m_Id(std::move(i_Id)) {}
    const std::string& id() const { return m_Id; }
    void SetId(std::string i_Id) { m_Id = std::move(i_Id); }

private:
    std::string m_Id;
};

// The achievements unlocked most recently, oldest first; no limit and no duplicate check.
class ksPDLastUnlockedAchievements
{
public:
    int achievementCount() const { return static_cast<int>(m_Achievements.size()); }
    void Clear() { m_Achievements.clear(); }
    void AddAchievement(ksPDLastUnlockedAchievement i_Entry) { m_Achievements.push_back(std::move(i_Entry)); }
    // Nothing outside 0 .. count - 1.
    const ksPDLastUnlockedAchievement* GetAchievement(int i_Index) const
    {
        // The pointer aims into the vector's storage, so a later AddAchievement or Clear can leave
        // it dangling.
        return i_Index >= 0 && i_Index < achievementCount() ? &m_Achievements[static_cast<size_t>(i_Index)] : nullptr;
    }
    int FindIndexOf(std::string_view i_Id) const
    {
        for (size_t i = 0; i < m_Achievements.size(); ++i)
            if (m_Achievements[i].id() == i_Id)
                return static_cast<int>(i);
        return -1;
    }
    // An id not found becomes index -1 and so null.
    const ksPDLastUnlockedAchievement* GetAchievement(std::string_view i_Id) const { return GetAchievement(FindIndexOf(i_Id)); }

private:
    std::vector<ksPDLastUnlockedAchievement> m_Achievements;
};
