/*
 * Keeps the achievement counters in ordered maps: most by game category, one by scenery id and one
 * by category and then handicap. Values come in through setters and are stored as given; this
 * class adds nothing up. In particular the overall figures are entries of their own under All,
 * which the writer has to keep in step with the single categories. Level and tutorial completion
 * are plain values beside the maps.
 */
#pragma once
#include "game/gamedata/playerdata/ksPDOrderedMap.h"
#include "game/gamedata/constants/GameCategory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The counters behind the achievement goals ("AchievementStats"). The category All holds
// the overall value of each per-category counter.
class ksPDAchievementStats
{
public:
    using CategoryCounters = ksPDOrderedMap<Kestrune::GameCategory, int32_t>;
    using HandicapCounters = ksPDOrderedMap<int32_t, int32_t>;

    // Writes the entry of this category alone. Setting 3 wins for one category leaves winCount()
    // as it was until All is written too. The same holds for the other per-category setters.
    void SetWins(Kestrune::GameCategory i_Category, int32_t i_Value) { m_Wins.Set(i_Category, i_Value); }
    // The return value tells a missing entry from a stored value, which the plain getter can't do.
    bool TryGetWins(Kestrune::GameCategory i_Category, int32_t& o_Value) const { return m_Wins.TryGet(i_Category, o_Value); }
    int32_t GetWins(Kestrune::GameCategory i_Category) const { return m_Wins.Get(i_Category); }
    void SetWinStreak(Kestrune::GameCategory i_Category, int32_t i_Value) { m_WinStreak.Set(i_Category, i_Value); }
    bool TryGetWinStreak(Kestrune::GameCategory i_Category, int32_t& o_Value) const { return m_WinStreak.TryGet(i_Category, o_Value); }
    int32_t GetWinStreak(Kestrune::GameCategory i_Category) const { return m_WinStreak.Get(i_Category); }
    void SetCenters(Kestrune::GameCategory i_Category, int32_t i_Value) { m_Centers.Set(i_Category, i_Value); }
    bool TryGetCenters(Kestrune::GameCategory i_Category, int32_t& o_Value) const { return m_Centers.TryGet(i_Category, o_Value); }
    int32_t GetCenters(Kestrune::GameCategory i_Category) const { return m_Centers.Get(i_Category); }
    void SetUnlockedWeapons(Kestrune::GameCategory i_Category, int32_t i_Value) { m_UnlockedWeapons.Set(i_Category, i_Value); }
    bool TryGetUnlockedWeapons(Kestrune::GameCategory i_Category, int32_t& o_Value) const { return m_UnlockedWeapons.TryGet(i_Category, o_Value); }
    int32_t GetUnlockedWeapons(Kestrune::GameCategory i_Category) const { return m_UnlockedWeapons.Get(i_Category); }
    void SetMaintenance(Kestrune::GameCategory i_Category, int32_t i_Value) { m_Maintenance.Set(i_Category, i_Value); }
    bool TryGetMaintenance(Kestrune::GameCategory i_Category, int32_t& o_Value) const { return m_Maintenance.TryGet(i_Category, o_Value); }
    int32_t GetMaintenance(Kestrune::GameCategory i_Category) const { return m_Maintenance.Get(i_Category); }

    // These five read the All entry and don't sum the categories, so they are only as current as
    // the last write to All.
    int32_t winCount() const { return GetWins(Kestrune::GameCategory::All); }
    int32_t winStreak() const { return GetWinStreak(Kestrune::GameCategory::All); }
    int32_t centerCount() const { return GetCenters(Kestrune::GameCategory::All); }
    int32_t unlockedWeaponCount() const { return GetUnlockedWeapons(Kestrune::GameCategory::All); }
    int32_t maintenanceCount() const { return GetMaintenance(Kestrune::GameCategory::All); }

    // Keyed by scenery id alone, with no overall entry: a total over all sceneries would have to
    // be summed from winForSceneryKeys.
    void SetWinForScenery(const std::string& i_SceneryId, int32_t i_Value) { m_WinForScenery.Set(i_SceneryId, i_Value); }
    bool TryGetWinForScenery(const std::string& i_SceneryId, int32_t& o_Value) const { return m_WinForScenery.TryGet(i_SceneryId, o_Value); }
    int32_t GetWinForScenery(const std::string& i_SceneryId) const { return m_WinForScenery.Get(i_SceneryId); }
    // Returned by value, so the caller can change counters while it walks through the keys.
    std::vector<std::string> winForSceneryKeys() const { return m_WinForScenery.keys(); }

    // The category's map is created when missing.
    void SetHandicapWins(Kestrune::GameCategory i_Category, int32_t i_Handicap, int32_t i_Value)
    {
        // Two steps: the outer map gives the category's own map, then the handicap is set in it.
        // Handicap 5 in one category is therefore separate from handicap 5 in another.
        m_HandicapWins.GetOrAdd(i_Category).Set(i_Handicap, i_Value);
    }
    // False and 0 when the category or the handicap is absent.
    bool TryGetHandicapWins(Kestrune::GameCategory i_Category, int32_t i_Handicap, int32_t& o_Value) const
    {
        // Find and not GetOrAdd, so that a mere read never creates an empty map for the category.
        // That would also change what GetHandicapWinKeys returns.
        const HandicapCounters* wins = m_HandicapWins.Find(i_Category);
        if (!wins)
        {
            o_Value = 0;
            return false;
        }
        return wins->TryGet(i_Handicap, o_Value);
    }
    int32_t GetHandicapWins(Kestrune::GameCategory i_Category, int32_t i_Handicap) const
    {
        int32_t value = 0;
        // The result is ignored on purpose: a missing entry leaves 0 in value, so here it looks
        // the same as a stored 0.
        TryGetHandicapWins(i_Category, i_Handicap, value);
        return value;
    }
    // Nothing when the category has no map.
    std::optional<std::vector<int32_t>> GetHandicapWinKeys(Kestrune::GameCategory i_Category) const
    {
        const HandicapCounters* wins = m_HandicapWins.Find(i_Category);
        // A category without a map gives no list at all, which differs from an empty list, so
        // callers have to test the optional before they use it.
        return wins ? std::optional(wins->keys()) : std::nullopt;
    }

    int32_t level() const { return m_Level; }
    void SetLevel(int32_t i_Level) { m_Level = i_Level; }
    bool tutorialCompleted() const { return m_TutorialCompleted; }
    void SetTutorialCompleted(bool i_Completed) { m_TutorialCompleted = i_Completed; }

    // Resets field by field, so a counter added to the class needs a line here too or it would
    // keep its old values. Clearing the outer handicap map drops the maps inside it as well.
    void Clear()
    {
        m_Wins.Clear();
        m_WinStreak.Clear();
        m_WinForScenery.Clear();
        m_HandicapWins.Clear();
        m_Centers.Clear();
        m_UnlockedWeapons.Clear();
        m_Maintenance.Clear();
        m_Level = 0;
        m_TutorialCompleted = false;
    }

private:
    CategoryCounters m_Wins;
    CategoryCounters m_WinStreak;
    ksPDOrderedMap<std::string, int32_t> m_WinForScenery;
    // Outer key category, inner key handicap, value the number of wins.
    ksPDOrderedMap<Kestrune::GameCategory, HandicapCounters> m_HandicapWins;
    CategoryCounters m_Centers;
    CategoryCounters m_UnlockedWeapons;
    CategoryCounters m_Maintenance;
    int32_t m_Level = 0;
    bool m_TutorialCompleted = false;
};
