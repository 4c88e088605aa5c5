#pragma once
#include "engine/time/DateTime.h"
#include "game/gamedata/constants/CurrencyType.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentsConfig.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ksPDPremiumTournamentRegistration;

namespace Kestrune
{
// Rules over the premium-tournament configuration and the player's registrations: which event
// runs, how long until an event starts or ends (always against the server clock), which of the
// player's events the menu shows, registration, leagues, entry rules, the event's currency and
// its prize pool. Nothing is kept: every call reads the back-end layer's models afresh, and a
// missing model, tournament, event or league gives the neutral answer. Operations that answer
// with an event of the player also give its tournament, event and league ids, "" otherwise.
class PremiumTournamentUtils
{
public:
    using Tournament = ksTDPremiumTournament;
    using TournamentEvent = ksTDPremiumTournamentEvent;
    using League = ksTDPremiumTournamentEventLeague;
    using Rules = ksTDPremiumTournamentEventRules;
    using Reward = ksTDPremiumTournamentEventRewardConfig;

    static inline const std::string s_LabelId_Event_Starting = "lbl_event_starting";
    static inline const std::string s_LabelId_Event_Ending = "lbl_event_ending";
    static inline const std::string s_LabelId_EventPosition_OutOf_01 = "lbl_position_outof_01";
    static inline const std::string s_LabelId_EventPosition_OutOf_02 = "lbl_position_outof_02";

    // The configuration's values; the maximum date, "" and 0 without one.
    static DateTime localSnapshotInvalidationTime();
    static std::string fakeUserPlayFabId();
    static float clientTimeTolerance(); // seconds
    static int32_t intClientTimeTolerance();
    static int32_t fakePrizePool_K1();
    static int32_t fakePrizePool_K2();

    // Lookups.
    static const Tournament* GetTournament(std::string_view i_TournamentId);
    // Running, next, future, then the last completed events, first id match.
    static const TournamentEvent* GetEvent(std::string_view i_TournamentId, std::string_view i_EventId);
    static const TournamentEvent* GetEvent(const Tournament* i_Tournament, std::string_view i_EventId);
    static const TournamentEvent* GetRunningEvent(std::string_view i_TournamentId) { return GetRunningEvent(GetTournament(i_TournamentId)); }
    static const TournamentEvent* GetRunningEvent(const Tournament* i_Tournament) { return i_Tournament ? &i_Tournament->runningEvent() : nullptr; }
    static const TournamentEvent* GetNextEvent(std::string_view i_TournamentId) { return GetNextEvent(GetTournament(i_TournamentId)); }
    static const TournamentEvent* GetNextEvent(const Tournament* i_Tournament) { return i_Tournament ? &i_Tournament->nextEvent() : nullptr; }
    static const TournamentEvent* GetFutureEvent(std::string_view i_TournamentId) { return GetFutureEvent(GetTournament(i_TournamentId)); }
    static const TournamentEvent* GetFutureEvent(const Tournament* i_Tournament) { return i_Tournament ? &i_Tournament->futureEvent() : nullptr; }
    // The first of running, next and future whose period holds now (both ends included).
    static const TournamentEvent* GetCurrentEvent(std::string_view i_TournamentId) { return GetCurrentEvent(GetTournament(i_TournamentId)); }
    static const TournamentEvent* GetCurrentEvent(const Tournament* i_Tournament);
    // The not-started one of running, next and future that starts soonest.
    static const TournamentEvent* GetUpcomingEvent(std::string_view i_TournamentId) { return GetUpcomingEvent(GetTournament(i_TournamentId)); }
    static const TournamentEvent* GetUpcomingEvent(const Tournament* i_Tournament);

    static const League* GetEventLeague(const TournamentEvent* i_Event, std::string_view i_LeagueId);
    static const League* GetEventLeague(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId)
    {
        return GetEventLeague(GetEvent(i_TournamentId, i_EventId), i_LeagueId);
    }
    // The first league whose level range holds the level; "".
    static std::string GetLeagueId(const TournamentEvent* i_Event, int32_t i_Level);
    static std::string GetLeagueId(std::string_view i_TournamentId, std::string_view i_EventId, int32_t i_Level)
    {
        return GetLeagueId(GetEvent(i_TournamentId, i_EventId), i_Level);
    }
    static std::string GetLeagueId(const Tournament* i_Tournament, std::string_view i_EventId, int32_t i_Level)
    {
        return GetLeagueId(GetEvent(i_Tournament, i_EventId), i_Level);
    }
    // The league of the level, else the nearest league above the player; "".
    static std::string GetBestLeagueId(const TournamentEvent* i_Event, int32_t i_Level);
    static std::string GetBestLeagueId(std::string_view i_TournamentId, std::string_view i_EventId, int32_t i_Level)
    {
        return GetBestLeagueId(GetEvent(i_TournamentId, i_EventId), i_Level);
    }
    static std::string GetBestLeagueId(const Tournament* i_Tournament, std::string_view i_EventId, int32_t i_Level)
    {
        return GetBestLeagueId(GetEvent(i_Tournament, i_EventId), i_Level);
    }
    static int32_t GetCompetitors(const League* i_League) { return i_League ? i_League->competitors() : 0; }
    static int32_t GetCompetitors(const TournamentEvent* i_Event, std::string_view i_LeagueId) { return GetCompetitors(GetEventLeague(i_Event, i_LeagueId)); }
    static int32_t GetCompetitors(const Tournament* i_Tournament, std::string_view i_EventId, std::string_view i_LeagueId)
    {
        return GetCompetitors(GetEvent(i_Tournament, i_EventId), i_LeagueId);
    }
    static int32_t GetCompetitors(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId)
    {
        return GetCompetitors(GetEvent(i_TournamentId, i_EventId), i_LeagueId);
    }

    // Timing against the server clock; the tolerance (seconds) moves both instants later.
    static bool IsEventStarted(const TournamentEvent* i_Event, float i_Tolerance);
    static bool IsEventCompleted(const TournamentEvent* i_Event, float i_Tolerance);
    static bool IsEventRunning(const TournamentEvent* i_Event, float i_Tolerance)
    {
        return IsEventStarted(i_Event, i_Tolerance) && !IsEventCompleted(i_Event, i_Tolerance);
    }
    static bool IsEventStarted(std::string_view i_TournamentId, std::string_view i_EventId, float i_Tolerance)
    {
        return IsEventStarted(GetEvent(i_TournamentId, i_EventId), i_Tolerance);
    }
    static bool IsEventCompleted(std::string_view i_TournamentId, std::string_view i_EventId, float i_Tolerance)
    {
        return IsEventCompleted(GetEvent(i_TournamentId, i_EventId), i_Tolerance);
    }
    static bool IsEventRunning(std::string_view i_TournamentId, std::string_view i_EventId, float i_Tolerance)
    {
        return IsEventRunning(GetEvent(i_TournamentId, i_EventId), i_Tolerance);
    }
    // Whole seconds, rounded up; 0 once the instant has come.
    static int32_t GetSecondsToStart(const TournamentEvent* i_Event);
    static int32_t GetSecondsToEnd(const TournamentEvent* i_Event);
    static int32_t GetSecondsToStart(std::string_view i_TournamentId, std::string_view i_EventId) { return GetSecondsToStart(GetEvent(i_TournamentId, i_EventId)); }
    static int32_t GetSecondsToEnd(std::string_view i_TournamentId, std::string_view i_EventId) { return GetSecondsToEnd(GetEvent(i_TournamentId, i_EventId)); }

    // The player's events.
    static const TournamentEvent* GetActiveEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId);
    static const TournamentEvent* GetHighlightedEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId);
    static const TournamentEvent* GetNextHighlightedEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId);
    static const TournamentEvent* GetFutureHighlightedEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId);
    static const TournamentEvent* GetSucceedingEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId);
    static const TournamentEvent* activeEvent();
    static const TournamentEvent* highlightedEvent();
    static const TournamentEvent* nextHighlightedEvent();
    static const TournamentEvent* futureHighlightedEvent();
    static const TournamentEvent* succeedingEvent();
    // The first registration whose event is over with the tolerance.
    static const TournamentEvent* CheckCompletedEvent(float i_Tolerance, std::string& o_TournamentId, std::string& o_EventId,
                                                      std::string& o_LeagueId);

    // Registrations.
    static void AddRegistration(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId);
    static const ksPDPremiumTournamentRegistration* GetRegistration(std::string_view i_TournamentId, std::string_view i_EventId,
                                                                    std::string_view i_LeagueId);
    static bool IsRegistered(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId)
    {
        return GetRegistration(i_TournamentId, i_EventId, i_LeagueId) != nullptr;
    }
    // An open, not finished event the player is not registered for, with a league for the
    // player's level, not overlapping another registered event.
    static bool CanRegisterTo(std::string_view i_TournamentId, std::string_view i_EventId);

    // Entry rules; no rules (or no event) gives false throughout.
    static bool IsSceneryAllowed(const Rules* i_Rules, std::string_view i_SceneryId);
    static bool IsCategoryAllowed(const Rules* i_Rules, GameCategory i_Category);
    static bool IsWeaponRarityAllowed(const Rules* i_Rules, GameCategory i_Category, std::string_view i_RarityId);
    static bool IsWeaponAllowed(const Rules* i_Rules, std::string_view i_WeaponId);
    static bool IsSceneryAllowed(const TournamentEvent* i_Event, std::string_view i_SceneryId) { return IsSceneryAllowed(RulesOf(i_Event), i_SceneryId); }
    static bool IsCategoryAllowed(const TournamentEvent* i_Event, GameCategory i_Category) { return IsCategoryAllowed(RulesOf(i_Event), i_Category); }
    static bool IsWeaponRarityAllowed(const TournamentEvent* i_Event, GameCategory i_Category, std::string_view i_RarityId)
    {
        return IsWeaponRarityAllowed(RulesOf(i_Event), i_Category, i_RarityId);
    }
    static bool IsWeaponAllowed(const TournamentEvent* i_Event, std::string_view i_WeaponId) { return IsWeaponAllowed(RulesOf(i_Event), i_WeaponId); }
    // Iron, Acog, Tele in that order, those allowed.
    static std::vector<GameCategory> GetEventAllowedCategories(const TournamentEvent* i_Event);
    // Whether some range open at the player's level, and some weapon the player owns, count.
    static void CheckEventRules(const Rules* i_Rules, bool& o_SceneryCheck, bool& o_WeaponCheck);
    static void CheckEventRules(const TournamentEvent* i_Event, bool& o_SceneryCheck, bool& o_WeaponCheck)
    {
        CheckEventRules(RulesOf(i_Event), o_SceneryCheck, o_WeaponCheck);
    }
    static bool IsMatchValid(const Rules* i_Rules, std::string_view i_SceneryId, std::string_view i_WeaponId, bool& o_SceneryValid,
                             bool& o_WeaponValid);
    static bool IsMatchValid(const Rules* i_Rules, std::string_view i_SceneryId, std::string_view i_WeaponId)
    {
        bool scenery = false, weapon = false;
        return IsMatchValid(i_Rules, i_SceneryId, i_WeaponId, scenery, weapon);
    }
    static bool IsMatchValid(const TournamentEvent* i_Event, std::string_view i_SceneryId, std::string_view i_WeaponId, bool& o_SceneryValid,
                             bool& o_WeaponValid)
    {
        return IsMatchValid(RulesOf(i_Event), i_SceneryId, i_WeaponId, o_SceneryValid, o_WeaponValid);
    }
    static bool IsMatchValid(const TournamentEvent* i_Event, std::string_view i_SceneryId, std::string_view i_WeaponId)
    {
        return IsMatchValid(RulesOf(i_Event), i_SceneryId, i_WeaponId);
    }

    // The currency the event is paid in for the league.
    static CurrencyType GetEventCurrencyType(const TournamentEvent* i_Event, const League* i_League);
    static CurrencyType GetEventCurrencyType(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId);

    // Prize pool in each currency for a number of players and the buy-ins.
    static void GetRewardPool(const Reward* i_Reward, int32_t i_PlayerCount, int32_t i_CoinsBuyIn, int32_t i_BucksBuyIn, int32_t& o_TotalCoins,
                              int32_t& o_TotalBucks);
    // The league's competitors and buy-ins.
    static void GetRewardPool(const TournamentEvent* i_Event, const League* i_League, int32_t& o_TotalCoins, int32_t& o_TotalBucks);
    static void GetRewardPool(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId, int32_t& o_TotalCoins,
                              int32_t& o_TotalBucks);
    static void GetRewardPool(const TournamentEvent* i_Event, int32_t i_PlayerCount, int32_t i_CoinsBuyIn, int32_t i_BucksBuyIn,
                              int32_t& o_TotalCoins, int32_t& o_TotalBucks);
    static void GetRewardPool(std::string_view i_TournamentId, std::string_view i_EventId, int32_t i_PlayerCount, int32_t i_CoinsBuyIn,
                              int32_t i_BucksBuyIn, int32_t& o_TotalCoins, int32_t& o_TotalBucks);
    // The given count with the league's buy-ins (0 without the league).
    static void GetRewardPool(const TournamentEvent* i_Event, std::string_view i_LeagueId, int32_t i_PlayerCount, int32_t& o_TotalCoins,
                              int32_t& o_TotalBucks);
    static void GetRewardPool(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId, int32_t i_PlayerCount,
                              int32_t& o_TotalCoins, int32_t& o_TotalBucks);

private:
    static const Rules* RulesOf(const TournamentEvent* i_Event) { return i_Event ? &i_Event->rules() : nullptr; }
};
}
