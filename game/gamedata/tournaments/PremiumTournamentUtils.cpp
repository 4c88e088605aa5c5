/*
 * Answers questions about premium tournaments by joining the title data's configuration with the
 * player's registrations, level and weapons, against one clock. The lookups resolve ids to events
 * and leagues; the finders walk registrations or tournaments, pick an event by its dates and
 * report its ids through output strings. The entry rules and the prize pool work on what the
 * lookups return. No state is kept here: data is fetched from ksPlayFabManager on each call, and
 * absent data gives a null, zero, empty or refusing answer. Returned pointers are not owned by the
 * caller.
 */
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/SceneryUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrune
{
namespace
{
using Tournament = PremiumTournamentUtils::Tournament;
using TournamentEvent = PremiumTournamentUtils::TournamentEvent;

// Null while there is no title data, so callers test it before use.
const ksTDPremiumTournamentsConfig* Config()
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    return titleData ? &titleData->premiumTournamentsConfig() : nullptr;
}

// Not const, because AddRegistration changes the list through this pointer. Null while there is no
// player data.
ksPDPremiumTournamentRegistrations* Registrations()
{
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    return playerData ? &playerData->premiumTournamentData().registrations() : nullptr;
}

// Without statistics the player counts as level 1, so the level checks still give an answer.
int32_t PlayerLevel()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return statistics ? statistics->level() : 1;
}

DateTime Now()
{
    return PlayFabTime::UTCNowMain();
}

// Seconds from now to an instant as a 32-bit float.
float SecondsUntil(DateTime i_Instant)
{
    return static_cast<float>((i_Instant - Now()).TotalSeconds());
}

// Converts with saturation, since casting a float outside the int32_t range is undefined
// behaviour. For example, 3e9 gives 2147483647.
int32_t ToInt(float i_Value)
{
    // The test is negated so that NaN, which fails every ordered comparison, is caught here and
    // becomes the minimum instead of reaching the cast.
    if (!(i_Value > static_cast<float>(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    // The maximum, 2147483647, rounds up to 2147483648 as a float. Whatever is strictly below that
    // fits, so the cast that follows stays in range.
    if (!(i_Value < static_cast<float>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(i_Value);
}

// The finders call this first, so that a search without a result leaves empty ids and not those of
// an earlier call.
void ClearIds(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId)
{
    o_TournamentId.clear();
    o_EventId.clear();
    o_LeagueId.clear();
}

// Common ending of the finders. The ids are written only when there is a result, and they come
// from the registration, which also supplies the league.
const TournamentEvent* Answer(const TournamentEvent* i_Event, const ksPDPremiumTournamentRegistration* i_Registration,
                              std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId)
{
    if (i_Event == nullptr || i_Registration == nullptr)
        return nullptr;
    o_TournamentId = i_Registration->tournamentId();
    o_EventId = i_Registration->eventId();
    o_LeagueId = i_Registration->leagueId();
    return i_Event;
}

// Calls i_Visit(event, registration) for each registration whose event is known, in stored order.
template <typename Visit>
void ForEachRegisteredEvent(Visit&& i_Visit)
{
    const ksPDPremiumTournamentRegistrations* registrations = Registrations();
    if (registrations == nullptr)
        return;
    for (int i = 0; i < registrations->registrationCount(); ++i)
    {
        const ksPDPremiumTournamentRegistration* registration = registrations->GetRegistration(i);
        // A registration can outlive its event in the configuration; it then resolves to null and
        // is passed over.
        if (const TournamentEvent* event = PremiumTournamentUtils::GetEvent(registration->tournamentId(), registration->eventId()))
            i_Visit(event, registration);
    }
}

// The registered event that starts first among those started (or not started) with the
// client tolerance; a later one replaces it only when it starts strictly earlier.
const TournamentEvent* EarliestRegistered(bool i_Started, std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId)
{
    ClearIds(o_TournamentId, o_EventId, o_LeagueId);
    const float tolerance = PremiumTournamentUtils::clientTimeTolerance();
    const TournamentEvent* best = nullptr;
    const ksPDPremiumTournamentRegistration* bestRegistration = nullptr;
    ForEachRegisteredEvent([&](const TournamentEvent* i_Event, const ksPDPremiumTournamentRegistration* i_Registration) {
        // Only the start is tested, so with i_Started true a finished event remains a candidate
        // for as long as its registration is held.
        if (PremiumTournamentUtils::IsEventStarted(i_Event, tolerance) != i_Started)
            return;
        if (best == nullptr || i_Event->startDate() < best->startDate())
        {
            best = i_Event;
            bestRegistration = i_Registration;
        }
    });
    return Answer(best, bestRegistration, o_TournamentId, o_EventId, o_LeagueId);
}

// One currency's prize pool.
int32_t Pool(int32_t i_Players, int32_t i_BuyIn, float i_Factor, int32_t i_ExtraAmount, int32_t i_ExtraPerPlayer, int32_t i_Threshold,
             float i_ThresholdBuyInMultiplier)
{
    // Negative counts and buy-ins become 0. An example for the whole method: 8 players, buy-in
    // 100, extra 200, 10 extra per player and factor 0.5 gather 200 + 110 * 8 = 1080, which gives
    // a pool of 540. A threshold of 500 lowers it to 500, and a buy-in multiplier of 4 then lowers
    // it to 400.
    const int64_t players = std::max(i_Players, 0);
    const int64_t buyIn = std::max(i_BuyIn, 0);
    // Gathered in 64 bits: a large configuration must not wrap into a negative pool.
    const int64_t gathered = int64_t{i_ExtraAmount} + (int64_t{i_ExtraPerPlayer} + buyIn) * players;
    int32_t pool = ToInt(std::floor(i_Factor * static_cast<float>(gathered)));
    // A threshold of 0 or less means no cap. Both caps only lower the pool, so the smaller one
    // wins when both are set.
    if (i_Threshold > 0)
        pool = std::min(pool, i_Threshold);
    // Free entry skips this cap: with a buy-in of 0 it would work out as 0 and wipe out a pool
    // made of extra prizes.
    if (i_BuyIn >= 1 && i_ThresholdBuyInMultiplier > 0.0f)
        pool = std::min(pool, ToInt(std::floor(i_ThresholdBuyInMultiplier * static_cast<float>(buyIn))));
    return pool;
}

// A currency's prize for a single player, capped like the pool when a threshold is set.
int32_t OnePlayerPrize(int32_t i_ExtraAmount, int32_t i_ExtraPerPlayer, int32_t i_Threshold)
{
    // Added in 64 bits, so two large 32-bit amounts cannot overflow.
    int64_t value = int64_t{i_ExtraAmount} + i_ExtraPerPlayer;
    // With a threshold the prize is kept between 0 and that threshold: 300 + 50 against 200 gives
    // 200. Without one a negative sum stays negative, which GetEventCurrencyType treats as no
    // prize.
    if (i_Threshold > 0)
        value = std::min<int64_t>(std::max<int64_t>(value, 0), i_Threshold);
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}

// ---- Configuration values

DateTime PremiumTournamentUtils::localSnapshotInvalidationTime()
{
    const ksTDPremiumTournamentsConfig* config = Config();
    return config ? config->snapshotInvalidationTime() : ksTDPremiumTournamentsConfig::s_MaxDate;
}

std::string PremiumTournamentUtils::fakeUserPlayFabId()
{
    const ksTDPremiumTournamentsConfig* config = Config();
    return config ? config->fakeUserPlayFabId() : std::string();
}

// Without a configuration the tolerance is 0, so starts and ends are judged by their exact dates.
float PremiumTournamentUtils::clientTimeTolerance()
{
    const ksTDPremiumTournamentsConfig* config = Config();
    return config ? config->clientTimeTolerance() : 0.0f;
}

// Rounds down to whole seconds: 2.7 becomes 2.
int32_t PremiumTournamentUtils::intClientTimeTolerance()
{
    return ToInt(std::floor(clientTimeTolerance()));
}

int32_t PremiumTournamentUtils::fakePrizePool_K1()
{
    const ksTDPremiumTournamentsConfig* config = Config();
    return config ? config->fakePrizePool_K1() : 0;
}

int32_t PremiumTournamentUtils::fakePrizePool_K2()
{
    const ksTDPremiumTournamentsConfig* config = Config();
    return config ? config->fakePrizePool_K2() : 0;
}

// ---- Lookups

const Tournament* PremiumTournamentUtils::GetTournament(std::string_view i_TournamentId)
{
    const ksTDPremiumTournamentsConfig* config = Config();
    return config && !i_TournamentId.empty() ? config->GetTournament(i_TournamentId) : nullptr;
}

const TournamentEvent* PremiumTournamentUtils::GetEvent(std::string_view i_TournamentId, std::string_view i_EventId)
{
    return GetEvent(GetTournament(i_TournamentId), i_EventId);
}

// Searches the running, next and future slots before the completed events, and the first match
// wins. An empty id is refused up front, as it would otherwise match a slot whose own id is empty.
const TournamentEvent* PremiumTournamentUtils::GetEvent(const Tournament* i_Tournament, std::string_view i_EventId)
{
    if (i_Tournament == nullptr || i_EventId.empty())
        return nullptr;
    for (const TournamentEvent* event : {&i_Tournament->runningEvent(), &i_Tournament->nextEvent(), &i_Tournament->futureEvent()})
        if (event->id() == i_EventId)
            return event;
    for (int i = 0; i < i_Tournament->lastCompletedEventCount(); ++i)
        if (i_Tournament->GetLastCompletedEvent(i)->id() == i_EventId)
            return i_Tournament->GetLastCompletedEvent(i);
    return nullptr;
}

// Goes by the dates and not by the slot: an event still held as next is returned once its start
// has passed. Both ends are inclusive, no tolerance applies and completed events are not searched.
const TournamentEvent* PremiumTournamentUtils::GetCurrentEvent(const Tournament* i_Tournament)
{
    if (i_Tournament == nullptr)
        return nullptr;
    // Read once, so that the three slots are judged at the same instant.
    const DateTime now = Now();
    for (const TournamentEvent* event : {&i_Tournament->runningEvent(), &i_Tournament->nextEvent(), &i_Tournament->futureEvent()})
        if (event->startDate() <= now && now <= event->endDate())
            return event;
    return nullptr;
}

// The event with the fewest seconds to its start, from whichever slot. Null when none of the three
// is still to start.
const TournamentEvent* PremiumTournamentUtils::GetUpcomingEvent(const Tournament* i_Tournament)
{
    if (i_Tournament == nullptr)
        return nullptr;
    const DateTime now = Now();
    const TournamentEvent* best = nullptr;
    int32_t bestSeconds = 0;
    for (const TournamentEvent* event : {&i_Tournament->runningEvent(), &i_Tournament->nextEvent(), &i_Tournament->futureEvent()})
    {
        // Strict, so an event that starts at this very instant is left to GetCurrentEvent, which
        // includes the start.
        if (!(now < event->startDate()))
            continue;
        const int32_t seconds = GetSecondsToStart(event);
        // The seconds are rounded up, so starts in 10.2 s and 10.9 s both read as 11. On such a
        // tie the earlier slot is kept.
        if (best == nullptr || seconds < bestSeconds)
        {
            best = event;
            bestSeconds = seconds;
        }
    }
    return best;
}

const PremiumTournamentUtils::League* PremiumTournamentUtils::GetEventLeague(const TournamentEvent* i_Event, std::string_view i_LeagueId)
{
    return i_Event ? i_Event->leagues().GetLeague(i_LeagueId) : nullptr;
}

// The first league whose level range, both ends included, holds the level; where ranges overlap,
// list order decides. An empty string means that no league fits.
std::string PremiumTournamentUtils::GetLeagueId(const TournamentEvent* i_Event, int32_t i_Level)
{
    if (i_Event == nullptr)
        return {};
    const ksTDPremiumTournamentEventLeagues& leagues = i_Event->leagues();
    for (int i = 0; i < leagues.leagueCount(); ++i)
    {
        const League* league = leagues.GetLeague(i);
        if (league->minPlayerLevel() <= i_Level && i_Level <= league->maxPlayerLevel())
            return league->id();
    }
    return {};
}

// Like GetLeagueId, but a level that falls in no range gets the nearest league above it. With
// leagues for 5 to 9 and 10 to 20, level 3 has gaps of 2 and 7 and gets the first. Level 25 is
// above both and gets an empty string.
std::string PremiumTournamentUtils::GetBestLeagueId(const TournamentEvent* i_Event, int32_t i_Level)
{
    std::string id = GetLeagueId(i_Event, i_Level);
    if (!id.empty() || i_Event == nullptr)
        return id;
    const League* best = nullptr;
    int64_t bestGap = 0;
    const ksTDPremiumTournamentEventLeagues& leagues = i_Event->leagues();
    for (int i = 0; i < leagues.leagueCount(); ++i)
    {
        const League* league = leagues.GetLeague(i);
        if (league->maxPlayerLevel() < i_Level)
            continue;
        // The exact search has failed, so a league that reaches this line starts above the level
        // and the gap is at least 1. It is taken in 64 bits so that extreme levels cannot
        // overflow.
        const int64_t gap = int64_t{league->minPlayerLevel()} - i_Level;
        if (best == nullptr || gap < bestGap)
        {
            best = league;
            bestGap = gap;
        }
    }
    return best ? best->id() : std::string();
}

// ---- Timing

bool PremiumTournamentUtils::IsEventStarted(const TournamentEvent* i_Event, float i_Tolerance)
{
    // A positive tolerance delays the answer: with 5 s, an event starting at 12:00:00 counts as
    // started from 12:00:05. No event counts as not started.
    return i_Event && Now() >= i_Event->startDate().AddSeconds(i_Tolerance);
}

// The tolerance is added to the end date, so a positive one keeps an event uncompleted for that
// much longer. A null event is not completed, and so false does not prove that an event is still
// open.
bool PremiumTournamentUtils::IsEventCompleted(const TournamentEvent* i_Event, float i_Tolerance)
{
    return i_Event && Now() >= i_Event->endDate().AddSeconds(i_Tolerance);
}

// Rounded up, so that 0.2 s left reads as 1 and a countdown does not show 0 early. A null event
// also gives 0.
int32_t PremiumTournamentUtils::GetSecondsToStart(const TournamentEvent* i_Event)
{
    if (i_Event == nullptr || Now() >= i_Event->startDate())
        return 0;
    return ToInt(std::ceil(SecondsUntil(i_Event->startDate())));
}

// Follows the same rounding as GetSecondsToStart. It counts to the end even when the event has not
// started yet.
int32_t PremiumTournamentUtils::GetSecondsToEnd(const TournamentEvent* i_Event)
{
    if (i_Event == nullptr || Now() >= i_Event->endDate())
        return 0;
    return ToInt(std::ceil(SecondsUntil(i_Event->endDate())));
}

// ---- The player's events

const TournamentEvent* PremiumTournamentUtils::GetActiveEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId)
{
    // Unlike the highlighted events, the active one is found by walking the configured
    // tournaments, with exact dates, no tolerance and the end taken into account. The first
    // tournament whose current event the player is registered for wins.
    ClearIds(o_TournamentId, o_EventId, o_LeagueId);
    const ksTDPremiumTournamentsConfig* config = Config();
    const ksPDPremiumTournamentRegistrations* registrations = Registrations();
    if (config == nullptr || registrations == nullptr)
        return nullptr;
    for (int i = 0; i < config->tournamentCount(); ++i)
    {
        const Tournament* tournament = config->GetTournament(i);
        const TournamentEvent* event = GetCurrentEvent(tournament);
        if (event == nullptr)
            continue;
        // Without a registration the search goes on with the next tournament, so a running event
        // the player has not joined does not hide one they have.
        if (const ksPDPremiumTournamentRegistration* registration = registrations->GetRegistration(tournament->id(), event->id(), ""))
            return Answer(event, registration, o_TournamentId, o_EventId, o_LeagueId);
    }
    return nullptr;
}

// The registered event that started first, by the client tolerance. It can differ from
// GetActiveEvent, which ignores the tolerance and drops events past their end.
const TournamentEvent* PremiumTournamentUtils::GetHighlightedEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId)
{
    return EarliestRegistered(true, o_TournamentId, o_EventId, o_LeagueId);
}

// The other half of the same split: an event within the tolerance after its start still counts as
// not started and is found here.
const TournamentEvent* PremiumTournamentUtils::GetNextHighlightedEvent(std::string& o_TournamentId, std::string& o_EventId,
                                                                       std::string& o_LeagueId)
{
    return EarliestRegistered(false, o_TournamentId, o_EventId, o_LeagueId);
}

// The second of the registered events still to start, the one after GetNextHighlightedEvent. Fewer
// than two such events give null. One pass keeps the best two: starts at 12, 10 and 11 o'clock
// give the pairs 12 and none, then 10 and 12, then 10 and 11, so 11 is the answer.
const TournamentEvent* PremiumTournamentUtils::GetFutureHighlightedEvent(std::string& o_TournamentId, std::string& o_EventId,
                                                                         std::string& o_LeagueId)
{
    ClearIds(o_TournamentId, o_EventId, o_LeagueId);
    const float tolerance = clientTimeTolerance();
    const TournamentEvent* best = nullptr;
    const TournamentEvent* second = nullptr;
    const ksPDPremiumTournamentRegistration* bestRegistration = nullptr;
    const ksPDPremiumTournamentRegistration* secondRegistration = nullptr;
    ForEachRegisteredEvent([&](const TournamentEvent* i_Event, const ksPDPremiumTournamentRegistration* i_Registration) {
        if (IsEventStarted(i_Event, tolerance))
            return;
        if (best == nullptr || i_Event->startDate() < best->startDate())
        {
            // The old best moves down before it is overwritten; in the other order it would be
            // lost and second would equal best.
            second = best;
            secondRegistration = bestRegistration;
            best = i_Event;
            bestRegistration = i_Registration;
        }
        else if (second == nullptr || i_Event->startDate() < second->startDate())
        {
            second = i_Event;
            secondRegistration = i_Registration;
        }
    });
    return Answer(second, secondRegistration, o_TournamentId, o_EventId, o_LeagueId);
}

// The registered event with the soonest start, found by walking the configured tournaments. It
// compares with the exact time, where GetNextHighlightedEvent allows for the tolerance, so the two
// can disagree just after a start.
const TournamentEvent* PremiumTournamentUtils::GetSucceedingEvent(std::string& o_TournamentId, std::string& o_EventId, std::string& o_LeagueId)
{
    ClearIds(o_TournamentId, o_EventId, o_LeagueId);
    const ksTDPremiumTournamentsConfig* config = Config();
    const ksPDPremiumTournamentRegistrations* registrations = Registrations();
    if (config == nullptr || registrations == nullptr)
        return nullptr;
    const DateTime now = Now();
    const TournamentEvent* best = nullptr;
    const ksPDPremiumTournamentRegistration* bestRegistration = nullptr;
    int32_t bestSeconds = std::numeric_limits<int32_t>::max();
    for (int i = 0; i < config->tournamentCount(); ++i)
    {
        const Tournament* tournament = config->GetTournament(i);
        for (const TournamentEvent* event : {&tournament->runningEvent(), &tournament->nextEvent(), &tournament->futureEvent()})
        {
            if (!(event->startDate() > now))
                continue;
            // Whole seconds, rounded down: starts in 10.2 s and 10.9 s both count as 10, and the
            // one met first is kept.
            const int32_t seconds = ToInt(std::floor(SecondsUntil(event->startDate())));
            if (seconds >= bestSeconds)
                continue;
            // bestSeconds moves only once a registration is found. Were it set before, a sooner
            // event the player has not joined would shut out a later one they have.
            if (const ksPDPremiumTournamentRegistration* registration = registrations->GetRegistration(tournament->id(), event->id(), ""))
            {
                best = event;
                bestRegistration = registration;
                bestSeconds = seconds;
            }
        }
    }
    return Answer(best, bestRegistration, o_TournamentId, o_EventId, o_LeagueId);
}

// This and the four accessors after it serve callers that need only the event; the ids are written
// to local strings and dropped.
const TournamentEvent* PremiumTournamentUtils::activeEvent()
{
    std::string tournamentId, eventId, leagueId;
    return GetActiveEvent(tournamentId, eventId, leagueId);
}

const TournamentEvent* PremiumTournamentUtils::highlightedEvent()
{
    std::string tournamentId, eventId, leagueId;
    return GetHighlightedEvent(tournamentId, eventId, leagueId);
}

const TournamentEvent* PremiumTournamentUtils::nextHighlightedEvent()
{
    std::string tournamentId, eventId, leagueId;
    return GetNextHighlightedEvent(tournamentId, eventId, leagueId);
}

const TournamentEvent* PremiumTournamentUtils::futureHighlightedEvent()
{
    std::string tournamentId, eventId, leagueId;
    return GetFutureHighlightedEvent(tournamentId, eventId, leagueId);
}

const TournamentEvent* PremiumTournamentUtils::succeedingEvent()
{
    std::string tournamentId, eventId, leagueId;
    return GetSucceedingEvent(tournamentId, eventId, leagueId);
}

// Returns the first completed event in stored order, which need not be the one that ended first.
// The caller chooses the tolerance.
const TournamentEvent* PremiumTournamentUtils::CheckCompletedEvent(float i_Tolerance, std::string& o_TournamentId, std::string& o_EventId,
                                                                   std::string& o_LeagueId)
{
    ClearIds(o_TournamentId, o_EventId, o_LeagueId);
    const TournamentEvent* found = nullptr;
    const ksPDPremiumTournamentRegistration* foundRegistration = nullptr;
    ForEachRegisteredEvent([&](const TournamentEvent* i_Event, const ksPDPremiumTournamentRegistration* i_Registration) {
        // The visitor cannot stop the walk, so the test on found keeps later matches from
        // replacing the first.
        if (found == nullptr && IsEventCompleted(i_Event, i_Tolerance))
        {
            found = i_Event;
            foundRegistration = i_Registration;
        }
    });
    return Answer(found, foundRegistration, o_TournamentId, o_EventId, o_LeagueId);
}

// ---- Registrations

void PremiumTournamentUtils::AddRegistration(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId)
{
    // Does nothing without player data. The rules of CanRegisterTo are not applied here, so a
    // caller that needs them must ask first.
    if (ksPDPremiumTournamentRegistrations* registrations = Registrations())
        registrations->AddRegistration(std::make_unique<ksPDPremiumTournamentRegistration>(std::string(i_TournamentId), std::string(i_EventId),
                                                                                           std::string(i_LeagueId)));
}

// Null stands for absent player data as well as for no match.
const ksPDPremiumTournamentRegistration* PremiumTournamentUtils::GetRegistration(std::string_view i_TournamentId, std::string_view i_EventId,
                                                                                 std::string_view i_LeagueId)
{
    const ksPDPremiumTournamentRegistrations* registrations = Registrations();
    return registrations ? registrations->GetRegistration(i_TournamentId, i_EventId, i_LeagueId) : nullptr;
}

// Allows an event only if it is known, not yet joined, open, not completed, has a league for the
// player's level and overlaps no event the player is registered for.
bool PremiumTournamentUtils::CanRegisterTo(std::string_view i_TournamentId, std::string_view i_EventId)
{
    const TournamentEvent* event = GetEvent(i_TournamentId, i_EventId);
    if (event == nullptr || IsRegistered(i_TournamentId, i_EventId, ""))
        return false;
    // The back end takes no registration for a closed or finished event; offering it would
    // only lead to a refused call (and, for a buy-in, a confusing charge dialog).
    if (event->closed() || IsEventCompleted(event, clientTimeTolerance()))
        return false;
    // Asks for an exact league and not for GetBestLeagueId's nearest one, so a player whose level
    // falls between leagues is refused.
    if (GetLeagueId(event, PlayerLevel()).empty())
        return false;
    // Needed before the overlap test: without player data the walk would visit nothing, find no
    // overlap and let the registration through.
    if (Registrations() == nullptr)
        return false;
    // Every registered event that is still known counts, finished ones too. Against a registered
    // period from 12 to 14, one from 13 to 15 is refused and one from 14 to 16 is accepted.
    bool overlaps = false;
    ForEachRegisteredEvent([&](const TournamentEvent* i_Other, const ksPDPremiumTournamentRegistration*) {
        // Periods that only touch do not overlap.
        if (!(event->startDate() >= i_Other->endDate() || event->endDate() <= i_Other->startDate()))
            overlaps = true;
    });
    return !overlaps;
}

// ---- Entry rules

bool PremiumTournamentUtils::IsSceneryAllowed(const Rules* i_Rules, std::string_view i_SceneryId)
{
    if (i_Rules == nullptr)
        return false;
    // An empty list sets no restriction, whereas absent rules refuse everything.
    if (i_Rules->sceneryCount() == 0)
        return true;
    for (int i = 0; i < i_Rules->sceneryCount(); ++i)
    {
        const std::string id = i_Rules->GetSceneryId(i);
        // Empty entries match nothing but do count towards the list's length, so a list made up
        // only of them allows no scenery.
        if (!id.empty() && id == i_SceneryId)
            return true;
    }
    return false;
}

// A category is allowed when at least one listed scenery belongs to it, or when no sceneries are
// listed. All requires Iron, Acog and Tele to be allowed together, and None is refused.
bool PremiumTournamentUtils::IsCategoryAllowed(const Rules* i_Rules, GameCategory i_Category)
{
    if (i_Rules == nullptr || i_Category == GameCategory::None)
        return false;
    if (i_Category == GameCategory::All)
        return IsCategoryAllowed(i_Rules, GameCategory::Iron) && IsCategoryAllowed(i_Rules, GameCategory::Acog) &&
               IsCategoryAllowed(i_Rules, GameCategory::Tele);
    if (i_Rules->sceneryCount() == 0)
        return true;
    for (int i = 0; i < i_Rules->sceneryCount(); ++i)
    {
        // Listed sceneries that the title data does not know are skipped and open no category.
        const ksTDScenery* scenery = SceneryUtils::GetTDScenery(i_Rules->GetSceneryId(i));
        if (scenery && scenery->category() == i_Category)
            return true;
    }
    return false;
}

// Rarities are listed per category, and an empty list for a category admits every rarity in it.
// All asks for the rarity to be allowed in each of the three.
bool PremiumTournamentUtils::IsWeaponRarityAllowed(const Rules* i_Rules, GameCategory i_Category, std::string_view i_RarityId)
{
    if (i_Rules == nullptr || i_Category == GameCategory::None || i_RarityId.empty())
        return false;
    if (i_Category == GameCategory::All)
        return IsWeaponRarityAllowed(i_Rules, GameCategory::Iron, i_RarityId) && IsWeaponRarityAllowed(i_Rules, GameCategory::Acog, i_RarityId) &&
               IsWeaponRarityAllowed(i_Rules, GameCategory::Tele, i_RarityId);
    return i_Rules->GetWeaponRarityCount(i_Category) == 0 || i_Rules->ContainsWeaponRarity(i_Category, i_RarityId);
}

// The weapon's category and rarity come from the title data, so an unknown weapon is refused. Both
// must pass, the rarity against the list for the weapon's own category.
bool PremiumTournamentUtils::IsWeaponAllowed(const Rules* i_Rules, std::string_view i_WeaponId)
{
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    const ksTDWeapon* weapon = titleData ? titleData->weapons().GetWeapon(i_WeaponId) : nullptr;
    if (i_Rules == nullptr || weapon == nullptr)
        return false;
    return IsCategoryAllowed(i_Rules, weapon->category()) && IsWeaponRarityAllowed(i_Rules, weapon->category(), weapon->rarityId());
}

// The event itself serves as the rules. The order is fixed as Iron, Acog, Tele, and a null event
// gives an empty list.
std::vector<GameCategory> PremiumTournamentUtils::GetEventAllowedCategories(const TournamentEvent* i_Event)
{
    std::vector<GameCategory> categories;
    for (GameCategory category : {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele})
        if (IsCategoryAllowed(i_Event, category))
            categories.push_back(category);
    return categories;
}

// Tells whether the player has at least one unlocked scenery and at least one owned weapon that
// the rules admit. The two are judged apart: the weapon found need not suit the category of the
// scenery found.
void PremiumTournamentUtils::CheckEventRules(const Rules* i_Rules, bool& o_SceneryCheck, bool& o_WeaponCheck)
{
    o_SceneryCheck = false;
    o_WeaponCheck = false;
    if (i_Rules == nullptr)
        return;
    if (const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
    {
        const int32_t level = PlayerLevel();
        const ksTDSceneries& sceneries = titleData->sceneries();
        // Each loop ends at its first hit through its own condition, so a later entry cannot
        // overwrite a true with false.
        for (int i = 0; i < sceneries.sceneriesCount() && !o_SceneryCheck; ++i)
        {
            const ksTDScenery* scenery = sceneries.GetScenery(i);
            o_SceneryCheck = scenery->entryLevel() <= level && IsSceneryAllowed(i_Rules, scenery->id());
        }
        // Without player data the weapon check stays false, while the scenery result still stands.
        if (const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
        {
            const ksPDPlayerWeapons& owned = playerData->playerWeapons();
            for (int i = 0; i < owned.weaponCount() && !o_WeaponCheck; ++i)
                o_WeaponCheck = IsWeaponAllowed(i_Rules, owned.GetWeapon(i)->id());
        }
    }
}

bool PremiumTournamentUtils::IsMatchValid(const Rules* i_Rules, std::string_view i_SceneryId, std::string_view i_WeaponId, bool& o_SceneryValid,
                                          bool& o_WeaponValid)
{
    // The empty id is refused here because rules without a scenery list would accept it. Both
    // outputs are worked out even if the first fails, so the caller can tell which choice is at
    // fault.
    o_SceneryValid = i_Rules && !i_SceneryId.empty() && IsSceneryAllowed(i_Rules, i_SceneryId);
    o_WeaponValid = i_Rules && !i_WeaponId.empty() && IsWeaponAllowed(i_Rules, i_WeaponId);
    return o_SceneryValid && o_WeaponValid;
}

// ---- Currency and prize pool

CurrencyType PremiumTournamentUtils::GetEventCurrencyType(const TournamentEvent* i_Event, const League* i_League)
{
    if (i_Event == nullptr || i_League == nullptr)
        return CurrencyType::None;
    // A buy-in decides the currency before any prize is looked at. The bare numbers are compared,
    // and equal ones go to Bucks: 500 coins against 5 bucks gives Coins, 100 against 100 gives
    // Bucks.
    if (i_League->coinsBuyIn() != 0 || i_League->bucksBuyIn() != 0)
        return i_League->coinsBuyIn() > i_League->bucksBuyIn() ? CurrencyType::Coins : CurrencyType::Bucks;
    // For free entry the prize a single player would bring decides, larger amount first and Bucks
    // again on a tie. None is left for an event with neither buy-in nor positive prize.
    const Reward& reward = i_Event->reward();
    const int32_t coins = OnePlayerPrize(reward.coinsExtraPrizeAmount(), reward.coinsExtraPrizePerPlayer(), reward.coinsThreshold());
    const int32_t bucks = OnePlayerPrize(reward.bucksExtraPrizeAmount(), reward.bucksExtraPrizePerPlayer(), reward.bucksThreshold());
    if (coins > 0 && bucks > 0)
        return coins > bucks ? CurrencyType::Coins : CurrencyType::Bucks;
    if (bucks > 0)
        return CurrencyType::Bucks;
    if (coins > 0)
        return CurrencyType::Coins;
    return CurrencyType::None;
}

CurrencyType PremiumTournamentUtils::GetEventCurrencyType(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId)
{
    const TournamentEvent* event = GetEvent(i_TournamentId, i_EventId);
    return GetEventCurrencyType(event, GetEventLeague(event, i_LeagueId));
}

// The overload that does the calculation; the others look up the event, league or buy-ins and end
// here. The totals are zeroed first, so a null reward leaves 0 and not the caller's old values.
void PremiumTournamentUtils::GetRewardPool(const Reward* i_Reward, int32_t i_PlayerCount, int32_t i_CoinsBuyIn, int32_t i_BucksBuyIn,
                                           int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    o_TotalCoins = 0;
    o_TotalBucks = 0;
    if (i_Reward == nullptr)
        return;
    const int32_t players = std::max(i_PlayerCount, 0);
    // The give-back factor depends on the player count and is looked up with the clamped one, so
    // the factor and the sum agree. Coins and bucks are worked out separately, each with its own
    // extras and caps.
    o_TotalCoins = Pool(players, i_CoinsBuyIn, i_Reward->GetCoinsGiveBackFactor(players), i_Reward->coinsExtraPrizeAmount(),
                        i_Reward->coinsExtraPrizePerPlayer(), i_Reward->coinsThreshold(), i_Reward->coinsThresholdBuyInMultiplier());
    o_TotalBucks = Pool(players, i_BucksBuyIn, i_Reward->GetBucksGiveBackFactor(players), i_Reward->bucksExtraPrizeAmount(),
                        i_Reward->bucksExtraPrizePerPlayer(), i_Reward->bucksThreshold(), i_Reward->bucksThresholdBuyInMultiplier());
}

// The pool for a full league: its competitors setting serves as the player count. Without an event
// or a league both totals are 0.
void PremiumTournamentUtils::GetRewardPool(const TournamentEvent* i_Event, const League* i_League, int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    o_TotalCoins = 0;
    o_TotalBucks = 0;
    if (i_Event && i_League)
        GetRewardPool(&i_Event->reward(), i_League->competitors(), i_League->coinsBuyIn(), i_League->bucksBuyIn(), o_TotalCoins, o_TotalBucks);
}

void PremiumTournamentUtils::GetRewardPool(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId,
                                           int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    const TournamentEvent* event = GetEvent(i_TournamentId, i_EventId);
    GetRewardPool(event, GetEventLeague(event, i_LeagueId), o_TotalCoins, o_TotalBucks);
}

// A null event is passed on as a null reward, which gives 0 for both totals.
void PremiumTournamentUtils::GetRewardPool(const TournamentEvent* i_Event, int32_t i_PlayerCount, int32_t i_CoinsBuyIn, int32_t i_BucksBuyIn,
                                           int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    GetRewardPool(i_Event ? &i_Event->reward() : nullptr, i_PlayerCount, i_CoinsBuyIn, i_BucksBuyIn, o_TotalCoins, o_TotalBucks);
}

void PremiumTournamentUtils::GetRewardPool(std::string_view i_TournamentId, std::string_view i_EventId, int32_t i_PlayerCount,
                                           int32_t i_CoinsBuyIn, int32_t i_BucksBuyIn, int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    GetRewardPool(GetEvent(i_TournamentId, i_EventId), i_PlayerCount, i_CoinsBuyIn, i_BucksBuyIn, o_TotalCoins, o_TotalBucks);
}

// An unknown league counts as free entry here, so the extra prizes can still form a pool. The
// overload that takes a League pointer gives 0 in that case.
void PremiumTournamentUtils::GetRewardPool(const TournamentEvent* i_Event, std::string_view i_LeagueId, int32_t i_PlayerCount,
                                           int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    const League* league = GetEventLeague(i_Event, i_LeagueId);
    GetRewardPool(i_Event, i_PlayerCount, league ? league->coinsBuyIn() : 0, league ? league->bucksBuyIn() : 0, o_TotalCoins, o_TotalBucks);
}

void PremiumTournamentUtils::GetRewardPool(std::string_view i_TournamentId, std::string_view i_EventId, std::string_view i_LeagueId,
                                           int32_t i_PlayerCount, int32_t& o_TotalCoins, int32_t& o_TotalBucks)
{
    GetRewardPool(GetEvent(i_TournamentId, i_EventId), i_LeagueId, i_PlayerCount, o_TotalCoins, o_TotalBucks);
}
}
