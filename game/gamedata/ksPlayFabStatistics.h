#pragma once
#include "engine/core/Event.h"
#include "game/backend/data/PlayFabStatistic.h"
#include "platform/backend/BackendError.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Raised with the old and the new value of a statistic.
using OnPlayFabStatisticChangedEvent = Event<int32_t, int32_t>;

// The client's copy of the player's eight statistics. Written by the back end only; the game
// sets them from its answers and adds experience locally.
class ksPlayFabStatistics
{
public:
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;
    // Raised with the old experience, old level, new experience and new level.
    using LevelUpEvent = Event<int32_t, int32_t, int32_t, int32_t>;

    static inline const std::string s_GlobalChartPoint = "globalChartPoint";
    static inline const std::string s_Level = "level";
    static inline const std::string s_MatchPlayed = "matchPlayed";
    static inline const std::string s_MatchWon = "matchWon";
    static inline const std::string s_PerfectHit = "perfectHit";
    // The stored name is spelt so.
    static inline const std::string s_TargetHit = "targhetHit";
    static inline const std::string s_TotalShot = "totalShoot";
    static inline const std::string s_XpPoint = "xpPoint";

    ksPlayFabStatistics() = default;
    ~ksPlayFabStatistics() { *m_Alive = false; }
    ksPlayFabStatistics(const ksPlayFabStatistics&) = delete;
    ksPlayFabStatistics& operator=(const ksPlayFabStatistics&) = delete;

    // A new player starts at level 1.
    void Initialize() { m_Level = 1; }
    // Back to a new player's values, without change events, so the next account signed in
    // never reads the last one's level and counts.
    void ClearData()
    {
        m_GlobalChartPoints = m_MatchPlayed = m_MatchWon = m_PerfectHit = m_TargetHit = m_TotalShot = m_XpPoints = 0;
        m_Level = 1;
    }

    int32_t globalChartPoints() const { return m_GlobalChartPoints; }
    int32_t level() const { return m_Level; }
    int32_t matchPlayed() const { return m_MatchPlayed; }
    int32_t matchWon() const { return m_MatchWon; }
    int32_t perfectHit() const { return m_PerfectHit; }
    int32_t targetHit() const { return m_TargetHit; }
    int32_t totalShot() const { return m_TotalShot; }
    // Experience gathered inside the current level.
    int32_t xpPoints() const { return m_XpPoints; }

    // Each setter stores the value and raises its event with the old and the new value,
    // also when they are equal.
    void SetGlobalChartPoints(int32_t i_Value) { Store(m_GlobalChartPoints, m_OnGlobalChartPointsChangedEvent, i_Value); }
    void SetLevel(int32_t i_Value) { Store(m_Level, m_OnLevelChangedEvent, i_Value); }
    void SetMatchPlayed(int32_t i_Value) { Store(m_MatchPlayed, m_OnMacthPlayedChangedEvent, i_Value); }
    void SetMatchWon(int32_t i_Value) { Store(m_MatchWon, m_OnMatchWonChangedEvent, i_Value); }
    void SetPerfectHit(int32_t i_Value) { Store(m_PerfectHit, m_OnPerfectHitChangedEvent, i_Value); }
    void SetTargetHit(int32_t i_Value) { Store(m_TargetHit, m_OnTargetHitChangedEvent, i_Value); }
    void SetTotalShot(int32_t i_Value) { Store(m_TotalShot, m_OnTotalShotChangedEvent, i_Value); }
    void SetXpPoints(int32_t i_Value) { Store(m_XpPoints, m_OnXpPointsChangedEvent, i_Value); }

    void RaiseGlobalChartPointsChangedEvent(int32_t i_Old, int32_t i_New) { m_OnGlobalChartPointsChangedEvent.Raise(i_Old, i_New); }
    void RaiseLevelChangedEvent(int32_t i_Old, int32_t i_New) { m_OnLevelChangedEvent.Raise(i_Old, i_New); }
    void RaiseMacthPlayedChangedEvent(int32_t i_Old, int32_t i_New) { m_OnMacthPlayedChangedEvent.Raise(i_Old, i_New); }
    void RaiseMatchWonChangedEvent(int32_t i_Old, int32_t i_New) { m_OnMatchWonChangedEvent.Raise(i_Old, i_New); }
    void RaisePerfectHitChangedEvent(int32_t i_Old, int32_t i_New) { m_OnPerfectHitChangedEvent.Raise(i_Old, i_New); }
    void RaiseTargetHitChangedEvent(int32_t i_Old, int32_t i_New) { m_OnTargetHitChangedEvent.Raise(i_Old, i_New); }
    void RaiseTotalShotChangedEvent(int32_t i_Old, int32_t i_New) { m_OnTotalShotChangedEvent.Raise(i_Old, i_New); }
    void RaiseXpPointsChangedEvent(int32_t i_Old, int32_t i_New) { m_OnXpPointsChangedEvent.Raise(i_Old, i_New); }
    void RaiseLevelUpEvent(int32_t i_OldXp, int32_t i_OldLevel, int32_t i_NewXp, int32_t i_NewLevel)
    {
        m_OnLevelUpEvent.Raise(i_OldXp, i_OldLevel, i_NewXp, i_NewLevel);
    }

    OnPlayFabStatisticChangedEvent& onGlobalChartPointsChangedEvent() { return m_OnGlobalChartPointsChangedEvent; }
    OnPlayFabStatisticChangedEvent& onLevelChangedEvent() { return m_OnLevelChangedEvent; }
    OnPlayFabStatisticChangedEvent& onMacthPlayedChangedEvent() { return m_OnMacthPlayedChangedEvent; }
    OnPlayFabStatisticChangedEvent& onMatchWonChangedEvent() { return m_OnMatchWonChangedEvent; }
    OnPlayFabStatisticChangedEvent& onPerfectHitChangedEvent() { return m_OnPerfectHitChangedEvent; }
    OnPlayFabStatisticChangedEvent& onTargetHitChangedEvent() { return m_OnTargetHitChangedEvent; }
    OnPlayFabStatisticChangedEvent& onTotalShotChangedEvent() { return m_OnTotalShotChangedEvent; }
    OnPlayFabStatisticChangedEvent& onXpPointsChangedEvent() { return m_OnXpPointsChangedEvent; }
    Event<>& onSavedEvent() { return m_OnSavedEvent; }
    LevelUpEvent& onLevelUpEvent() { return m_OnLevelUpEvent; }

    // Downloads every statistic, forced past the cache, and reads them.
    void RefreshData(SuccessCallback i_OnSuccess, FailureCallback i_OnFail);
    // Stores each known statistic of the list (raising its event); others are skipped.
    void ParseStatistics(const std::vector<PlayFabStatistic>* i_Statistics);
    void ParseStatistics(const std::vector<PlayFabStatistic>& i_Statistics) { ParseStatistics(&i_Statistics); }
    void Save(SuccessCallback i_OnSuccess, FailureCallback i_OnFail);
    std::map<std::string, int32_t> SerializeData() const;

    // Turns gained experience into points and level-ups by the experience table; a gain
    // below 1 does nothing.
    void AddXp(int32_t i_Xp);

private:
    static void Store(int32_t& io_Field, OnPlayFabStatisticChangedEvent& i_Event, int32_t i_Value)
    {
        const int32_t old = io_Field;
        io_Field = i_Value;
        i_Event.Raise(old, i_Value);
    }

    int32_t m_GlobalChartPoints = 0;
    int32_t m_Level = 0;
    int32_t m_MatchPlayed = 0;
    int32_t m_MatchWon = 0;
    int32_t m_PerfectHit = 0;
    int32_t m_TargetHit = 0;
    int32_t m_TotalShot = 0;
    int32_t m_XpPoints = 0;
    OnPlayFabStatisticChangedEvent m_OnGlobalChartPointsChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnLevelChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnMacthPlayedChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnMatchWonChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnPerfectHitChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnTargetHitChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnTotalShotChangedEvent;
    OnPlayFabStatisticChangedEvent m_OnXpPointsChangedEvent;
    Event<> m_OnSavedEvent;
    LevelUpEvent m_OnLevelUpEvent;
    // Lets a request outlive the mirror without calling into it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
