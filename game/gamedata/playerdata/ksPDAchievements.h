/*
 * Owns the player's achievement records and finds them by position or by id. Adding a record hooks
 * its state-change event to a private handler, which passes the id, the previous state and the new
 * state on through the list's own event. The handler is bound to this object's address, so the
 * list can be neither copied nor moved.
 */
#pragma once
#include "game/gamedata/playerdata/ksPDAchievement.h"

#include <memory>
#include <string_view>
#include <vector>

// The player's achievement states. Every member's state change is raised again on the
// list, so one subscription sees them all.
class ksPDAchievements
{
public:
    ksPDAchievements() = default;
    ksPDAchievements(const ksPDAchievements&) = delete;
    ksPDAchievements& operator=(const ksPDAchievements&) = delete;

    int achievementCount() const { return static_cast<int>(m_Achievements.size()); }
    // Destroys the records, so pointers from GetAchievement dangle afterwards; subscribers of the
    // list's own event stay.
    void Clear() { m_Achievements.clear(); }
    // A missing record is ignored.
    void AddAchievement(std::unique_ptr<ksPDAchievement> i_Record)
    {
        if (!i_Record)
            return;
        // Must come before the move below, which leaves i_Record null.
        i_Record->onStateChangedEvent().Subscribe(this, &ksPDAchievements::OnAchievementStateChanged);
        m_Achievements.push_back(std::move(i_Record));
    }
    // Nothing outside 0 .. count - 1.
    ksPDAchievement* GetAchievement(int i_Index) const
    {
        return i_Index >= 0 && i_Index < achievementCount() ? m_Achievements[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // Exact, case-sensitive; -1 when none.
    int FindIndexOf(std::string_view i_Id) const
    {
        for (size_t i = 0; i < m_Achievements.size(); ++i)
            if (m_Achievements[i]->id() == i_Id)
                return static_cast<int>(i);
        return -1;
    }
    // An unknown id gives index -1, which the index overload turns into null.
    ksPDAchievement* GetAchievement(std::string_view i_Id) const { return GetAchievement(FindIndexOf(i_Id)); }
    bool HasAchievement(std::string_view i_Id) const { return FindIndexOf(i_Id) >= 0; }

    ksPDAchievement::StateChangedEvent& onAchievementStateChangedEvent() { return m_OnAchievementStateChangedEvent; }

private:
    void OnAchievementStateChanged(const std::string& i_Id, Kestrune::AchievementState i_Previous, Kestrune::AchievementState i_New)
    {
        m_OnAchievementStateChangedEvent.Raise(i_Id, i_Previous, i_New);
    }

    std::vector<std::unique_ptr<ksPDAchievement>> m_Achievements;
    ksPDAchievement::StateChangedEvent m_OnAchievementStateChangedEvent;
};
