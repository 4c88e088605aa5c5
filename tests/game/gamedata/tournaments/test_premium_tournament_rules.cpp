/*
 * Checks the premium tournament helpers against a small title-data set and a hand-set UTC clock.
 * The fixture stops the clock, builds the main models, parses ranges, weapons and the tournament
 * configuration, and puts the player at level 7; the tests then move the clock, level or
 * registrations where needed and ask the static helpers for an answer. The helpers take no model
 * argument, so state travels through the shared main manager, which has to be initialised before
 * title data, statistics or registrations are used. Two tests stand outside the fixture: one runs
 * without models, the other on the title data loaded from the resource path.
 */
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

#include <gtest/gtest.h>

using Kestrune::CurrencyType;
using Kestrune::GameCategory;
using Utils = Kestrune::PremiumTournamentUtils;

namespace
{
// The fixed day must stay the same as the one written in kConfig, because the expected results
// compare these times with the configured start and end dates.
DateTime At(int i_Hour, int i_Minute = 0, int i_Second = 0, int i_Millisecond = 0)
{
    return DateTime::FromCivil(2026, 5, 4, i_Hour, i_Minute, i_Second, i_Millisecond);
}

// Two tournaments over one day (UTC), leagues by level, a prize pool and entry rules that
// admit only the Tele ranges and, for Acog weapons, one rarity.
constexpr const char* kConfig = R"({
  "client_config": {"time_tolerance": "30", "fake_prize_pool_k1": "4", "fake_prize_pool_k2": "16"},
  "tournaments": [
    {"tournament_id": "T1",
     "running_event": {"event_id": "E1", "start_date": "2026-05-04T10:00:00Z", "end_date": "2026-05-04T12:00:00Z", "opened": "true",
       "rules": {"sceneries": ["Scenario02", "Scenario03"], "weapon_rarities": [{"category": "acog", "rarities": ["Rar02"]}]},
       "leagues": [
         {"league_id": "L1", "min_player_level": "1", "max_player_level": "5", "coins_buy_in": "100", "competitors": "20"},
         {"league_id": "L2", "min_player_level": "6", "max_player_level": "10", "coins_buy_in": "50", "bucks_buy_in": "50"},
         {"league_id": "L3", "min_player_level": "15", "max_player_level": "20"}],
       "reward": {"coins": {"extra_prize_amount": "1000", "extra_prize_per_player": "10", "threshold": "5000",
                            "threshold_buy_in_multiplier": "30", "give_back_factor": "0.9"}}},
     "next_event": {"event_id": "E2", "start_date": "2026-05-04T14:00:00Z", "end_date": "2026-05-04T16:00:00Z", "opened": "true",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]},
     "future_event": {"event_id": "E3", "start_date": "2026-05-04T14:00:00Z", "end_date": "2026-05-04T15:00:00Z",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]},
     "last_completed_events": [{"event_id": "E0", "start_date": "2026-05-04T06:00:00Z", "end_date": "2026-05-04T07:00:00Z", "opened": "true",
       "leagues": [{"league_id": "L1", "min_player_level": "1", "max_player_level": "99"}]}]},
    {"tournament_id": "T2",
     "running_event": {"event_id": "F1", "start_date": "2026-05-04T08:00:00Z", "end_date": "2026-05-04T10:00:00Z", "opened": "true",
       "leagues": [{"league_id": "M1", "min_player_level": "1", "max_player_level": "99"}]},
     "next_event": {"event_id": "F2", "start_date": "2026-05-04T09:59:00Z", "end_date": "2026-05-04T11:00:00Z", "opened": "true",
       "leagues": [{"league_id": "M1", "min_player_level": "1", "max_player_level": "99"}]},
     "future_event": {"event_id": "F3", "start_date": "2026-05-04T13:00:00Z", "end_date": "2026-05-04T14:00:00Z", "opened": "true",
       "reward": {"coins": {"extra_prize_amount": "500"}},
       "leagues": [{"league_id": "M1", "min_player_level": "1", "max_player_level": "99"}]}}
  ]})";

// Gives the tests a level-7 player at 07:00, a time when E0 has just ended and E1 (10:00) and F1
// (08:00) have not yet begun. Nobody is registered for anything at this point.
class PremiumTournamentRules : public ::testing::Test
{
protected:
    // The models have to exist before the title data can be parsed into them or the level set. A
    // failed parse is a fatal assertion, so the test body is not run on half-filled data.
    void SetUp() override
    {
        // Frame following is turned off first, so that the time set next stays put until a test
        // changes it.
        m_Clock.SetFollowFrames(false);
        m_Clock.SetUtcNow(At(7));
        ksPlayFabManager::InitializeMain();
        ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
        ASSERT_TRUE(titleData.ParseTitleData({
            PlayFabEntry("Scenario", R"([{"id": "Scenario01", "weaponscat": "iron", "level": "1"},
                                         {"id": "Scenario02", "weaponscat": "tele", "level": "8"},
                                         {"id": "Scenario03", "weaponscat": "tele", "level": "3"},
                                         {"id": "Scenario04", "weaponscat": "acog", "level": "1"}])"),
            PlayFabEntry("Weapons", R"([{"id": "W_Iron", "category": "iron", "rarity": "Rar01"},
                                        {"id": "W_Acog1", "category": "acog", "rarity": "Rar01"},
                                        {"id": "W_Acog2", "category": "acog", "rarity": "Rar02"},
                                        {"id": "W_Tele", "category": "tele", "rarity": "Rar03"}])"),
            PlayFabEntry("PremiumTournamentsConfig", kConfig),
        })) << titleData.lastParseError();
        // Level 7 lies inside league L2 (6 to 10) of E1, so registration tests have a matching
        // league by default.
        SetLevel(7);
    }

    // The level lives in the player's statistics; CanRegisterTo and CheckEventRules take no level
    // argument, so this is how a test changes their result.
    void SetLevel(int32_t i_Level) { ksPlayFabManager::statisticsMain()->SetLevel(i_Level); }
    // Adds the registration directly, without asking CanRegisterTo. That lets tests set up entries
    // the rules would refuse, such as the closed E3 or an event missing from the configuration.
    void Register(const char* i_Tournament, const char* i_Event, const char* i_League) { Utils::AddRegistration(i_Tournament, i_Event, i_League); }
    // Dereferences the event unchecked, so both ids must exist in kConfig. The pointer refers to
    // rules held inside the event and is not owned by the caller.
    static const ksTDPremiumTournamentEventRules* RulesOf(const char* i_Tournament, const char* i_Event)
    {
        return &Utils::GetEvent(i_Tournament, i_Event)->rules();
    }

    // Declared before the engine because members are built in this order and destroyed in reverse:
    // the engine's configuration holds a pointer to this clock.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
};
}

TEST_F(PremiumTournamentRules, TimingAgainstTheServerClockWithTheTolerance)
{
    struct Case
    {
        DateTime now;
        float tolerance;
        bool started, completed, running;
        int32_t toStart, toEnd;
    };
    // The tolerance shifts both ends later: with 30 seconds, E1 starts at 10:00:30 and completes
    // at 12:00:30, each bound counting as reached at the exact second. Running means started and
    // not completed. The second counts ignore the tolerance, round up and stop at zero: at
    // 09:59:59.800 there are 0.2 s to the start, giving 1, and 7200.2 s to the end, giving 7201.
    // The last row shows that a negative tolerance is accepted as well.
    const Case cases[] = {
        {At(9, 59, 59, 800), 0, false, false, false, 1, 7201},
        {At(9, 59, 0, 500), 0, false, false, false, 60, 7260},
        {At(10), 0, true, false, true, 0, 7200},
        {At(10, 0, 20), 30, false, false, false, 0, 7180},
        {At(10, 0, 20), 0, true, false, true, 0, 7180},
        {At(10, 0, 30), 30, true, false, true, 0, 7170},
        {At(12), 0, true, true, false, 0, 0},
        {At(12), 30, true, false, true, 0, 0},
        {At(12, 0, 30), 30, true, true, false, 0, 0},
        {At(13), -30, true, true, false, 0, 0},
    };
    const ksTDPremiumTournamentEvent* event = Utils::GetEvent("T1", "E1");
    ASSERT_NE(event, nullptr);
    for (const Case& c : cases)
    {
        m_Clock.SetUtcNow(c.now);
        const auto civil = c.now.ToCivil();
        const std::string label = std::to_string(civil.hour) + ":" + std::to_string(civil.minute) + ":" + std::to_string(civil.second) +
                                  " tolerance " + std::to_string(c.tolerance);
        EXPECT_EQ(Utils::IsEventStarted(event, c.tolerance), c.started) << label;
        EXPECT_EQ(Utils::IsEventCompleted("T1", "E1", c.tolerance), c.completed) << label;
        EXPECT_EQ(Utils::IsEventRunning(event, c.tolerance), c.running) << label;
        EXPECT_EQ(Utils::GetSecondsToStart(event), c.toStart) << label;
        EXPECT_EQ(Utils::GetSecondsToEnd("T1", "E1"), c.toEnd) << label;
    }
    // A null event and an unknown id give neutral answers, false and 0, instead of failing.
    EXPECT_FALSE(Utils::IsEventStarted(nullptr, 0));
    EXPECT_EQ(Utils::GetSecondsToStart("T1", "nope"), 0);
}

TEST_F(PremiumTournamentRules, CurrentAndUpcomingEventsOfATournament)
{
    struct Case
    {
        DateTime now;
        const char* current;
        const char* upcoming;
    };
    // Only T1 is asked here. At 14:30 both E2 and E3 have begun, so nothing is upcoming, and at
    // 21:00 all its events are over. Note that 12:00 still yields E1 here, although
    // IsEventCompleted with zero tolerance already reports it completed at that instant.
    const Case cases[] = {
        {At(9), "", "E1"},
        {At(12), "E1", "E2"}, // both ends included
        {At(13), "", "E2"},    // E2 and E3 start together: next wins over future
        {At(14, 30), "E2", ""},
        {At(21), "", ""},
    };
    for (const Case& c : cases)
    {
        m_Clock.SetUtcNow(c.now);
        const ksTDPremiumTournamentEvent* current = Utils::GetCurrentEvent("T1");
        const ksTDPremiumTournamentEvent* upcoming = Utils::GetUpcomingEvent("T1");
        EXPECT_EQ(current ? current->id() : "", c.current) << c.now.ToCivil().hour;
        EXPECT_EQ(upcoming ? upcoming->id() : "", c.upcoming) << c.now.ToCivil().hour;
    }
    // E0 sits in the list of last completed events, so the lookup by id covers that list as well
    // as the running, next and future slots.
    EXPECT_EQ(Utils::GetEvent("T1", "E0")->endDate(), At(7));
    // An empty or unknown id finds nothing and yields null; the slots of T1 are filled, so null
    // comes from the id alone.
    EXPECT_EQ(Utils::GetEvent("T1", ""), nullptr);
    EXPECT_EQ(Utils::GetTournament(""), nullptr);
    EXPECT_EQ(Utils::GetRunningEvent("T2")->id(), "F1");
    EXPECT_EQ(Utils::GetFutureEvent("T9"), nullptr);
}

TEST_F(PremiumTournamentRules, LeaguesByPlayerLevel)
{
    // Each row holds the level, the league that contains it, and the best league. Level limits are
    // inclusive. The best league is the containing one or, failing that, the next one above: level
    // 12 falls in the gap between L2 (up to 10) and L3 (from 15) and gets L3, level 0 gets L1.
    // Level 25 is above every league, so both answers are empty.
    const std::tuple<int32_t, const char*, const char*> cases[] = {
        {0, "", "L1"}, {1, "L1", "L1"}, {5, "L1", "L1"}, {6, "L2", "L2"}, {7, "L2", "L2"},
        {10, "L2", "L2"}, {12, "", "L3"}, {15, "L3", "L3"}, {20, "L3", "L3"}, {25, "", ""},
    };
    for (auto [level, league, best] : cases)
    {
        EXPECT_EQ(Utils::GetLeagueId("T1", "E1", level), league) << level;
        EXPECT_EQ(Utils::GetBestLeagueId(Utils::GetTournament("T1"), "E1", level), best) << level;
    }
    // The competitor count comes from the league, and an unknown league gives 0.
    EXPECT_EQ(Utils::GetCompetitors("T1", "E1", "L1"), 20);
    EXPECT_EQ(Utils::GetCompetitors("T1", "E1", "L9"), 0);
    EXPECT_EQ(Utils::GetEventLeague("T1", "E1", "L2")->bucksBuyIn(), 50);
}

TEST_F(PremiumTournamentRules, RegistrationNeedsAnOpenUnfinishedNonOverlappingEventWithALeague)
{
    // This entry stays in place for all the cases below and is what the overlap check compares
    // against.
    Register("T2", "F1", "M1"); // 08:00 - 10:00
    // An empty league id matches a registration in whatever league; a given one must be the
    // registered league.
    EXPECT_TRUE(Utils::IsRegistered("T2", "F1", ""));
    EXPECT_FALSE(Utils::IsRegistered("T2", "F1", "M2"));

    struct Case
    {
        DateTime now;
        int32_t level;
        const char* tournament;
        const char* event;
        bool can;
        const char* why;
    };
    // Periods that merely share an endpoint do not overlap, so E1 is allowed, while F2 shares the
    // minute from 09:59 to 10:00 with F1 and is refused. E3 has no "opened" entry and therefore
    // counts as closed. The tolerance is the configured 30 seconds: E1 ends at 12:00:00, so
    // 12:00:10 still passes and 12:00:30 does not.
    const Case cases[] = {
        {At(7), 7, "T1", "E1", true, "10:00-12:00 only touches 08:00-10:00"},
        {At(7), 7, "T2", "F2", false, "09:59-11:00 overlaps the registered event"},
        {At(7), 7, "T2", "F1", false, "already registered"},
        {At(7), 12, "T1", "E1", false, "no league for level 12"},
        {At(7), 7, "T1", "E3", false, "closed for registration"},
        {At(8), 7, "T1", "E0", false, "already over"},
        {At(12, 0, 10), 7, "T1", "E1", true, "over, but within the tolerance"},
        {At(12, 0, 30), 7, "T1", "E1", false, "over past the tolerance"},
        {At(7), 7, "T1", "E9", false, "unknown event"},
    };
    for (const Case& c : cases)
    {
        // Time and level are set again for each row, so no row depends on what the previous one
        // left behind.
        m_Clock.SetUtcNow(c.now);
        SetLevel(c.level);
        EXPECT_EQ(Utils::CanRegisterTo(c.tournament, c.event), c.can) << c.why;
    }
}

TEST_F(PremiumTournamentRules, ThePlayersActiveHighlightedAndCompletedEvents)
{
    std::string t, e, l;
    m_Clock.SetUtcNow(At(10, 30));
    // With no registrations there is nothing to find, even though E1 is running at this time.
    EXPECT_EQ(Utils::GetActiveEvent(t, e, l), nullptr);
    EXPECT_EQ(Utils::futureHighlightedEvent(), nullptr);

    Register("T9", "X", "Y"); // an event the configuration no longer has is passed over
    Register("T2", "F3", "M1"); // 13:00
    Register("T1", "E2", "L1"); // 14:00
    Register("T1", "E3", "L1"); // 14:00, registered after E2
    Register("T1", "E1", "L2"); // 10:00, running
    Register("T2", "F1", "M1"); // 08:00 - 10:00, over

    // Only E1 is running among the registered events at 10:30. The three strings receive the
    // tournament, event and league ids of the registration that was found.
    EXPECT_EQ(Utils::GetActiveEvent(t, e, l)->id(), "E1");
    EXPECT_EQ(t + e + l, "T1E1L2");
    // Started with the tolerance: F1 (finished, still counted) starts before E1.
    EXPECT_EQ(Utils::GetHighlightedEvent(t, e, l)->id(), "F1");
    // The registrations are ranked by start time, not by the order they were added. Those not yet
    // started at 10:30 are F3 (13:00), E2 and E3 (both 14:00): the next highlighted event is the
    // first of them and the future one is the second.
    EXPECT_EQ(Utils::nextHighlightedEvent()->id(), "F3");
    EXPECT_EQ(Utils::GetFutureHighlightedEvent(t, e, l)->id(), "E2");
    EXPECT_EQ(Utils::succeedingEvent()->id(), "F3");
    // F1 ended at 10:00, more than the 30-second tolerance ago, while the other configured
    // registrations are still unfinished.
    EXPECT_EQ(Utils::CheckCompletedEvent(Utils::clientTimeTolerance(), t, e, l)->id(), "F1");
    EXPECT_EQ(t + e + l, "T2F1M1");

    // F3 has started by now, so E2 and E3 each move up one place.
    m_Clock.SetUtcNow(At(13, 30));
    EXPECT_EQ(Utils::GetSucceedingEvent(t, e, l)->id(), "E2") << "equal starts: the first found keeps it";
    EXPECT_EQ(Utils::GetNextHighlightedEvent(t, e, l)->id(), "E2");
    EXPECT_EQ(Utils::GetFutureHighlightedEvent(t, e, l)->id(), "E3") << "equal starts rank by registration";
    // Every registered event has started at 15:00, which leaves no future one.
    m_Clock.SetUtcNow(At(15));
    EXPECT_EQ(Utils::GetFutureHighlightedEvent(t, e, l), nullptr);
    EXPECT_EQ(t + e + l, "") << "ids are emptied when nothing is found";
}

TEST_F(PremiumTournamentRules, EntryRulesByRangeCategoryRarityAndWeapon)
{
    // The rules of E1 list two Tele ranges and one Acog rarity. E2 has no rules entry, so its
    // rules are empty and restrict nothing.
    const ksTDPremiumTournamentEventRules* tele = RulesOf("T1", "E1");
    const ksTDPremiumTournamentEventRules* open = RulesOf("T1", "E2");
    // Columns are the result under the E1 rules and under the empty ones. The allowed categories
    // follow from the listed ranges: both belong to Tele, so only Tele passes and All does not.
    // Empty rules admit every category here except None.
    const std::tuple<GameCategory, bool, bool> categories[] = {
        {GameCategory::None, false, false}, {GameCategory::Iron, false, true}, {GameCategory::Acog, false, true},
        {GameCategory::Tele, true, true},   {GameCategory::All, false, true},
    };
    for (auto [category, onTele, onOpen] : categories)
    {
        EXPECT_EQ(Utils::IsCategoryAllowed(tele, category), onTele) << static_cast<int>(category);
        EXPECT_EQ(Utils::IsCategoryAllowed(open, category), onOpen) << static_cast<int>(category);
    }
    EXPECT_TRUE(Utils::IsSceneryAllowed(tele, "Scenario03"));
    EXPECT_FALSE(Utils::IsSceneryAllowed(tele, "Scenario01"));
    EXPECT_TRUE(Utils::IsSceneryAllowed(open, "anything"));
    EXPECT_EQ(Utils::GetEventAllowedCategories(Utils::GetEvent("T1", "E1")), std::vector<GameCategory>{GameCategory::Tele});

    // A category without its own rarity list accepts the given rarity, so Iron passes with Rar01
    // here although its ranges are not admitted. Acog accepts only Rar02. All is checked against
    // the listed rarities, so Rar02 passes and Rar01 fails. An empty rarity or category None is
    // refused.
    const std::tuple<GameCategory, const char*, bool> rarities[] = {
        {GameCategory::Iron, "Rar01", true}, {GameCategory::Acog, "Rar02", true}, {GameCategory::Acog, "Rar01", false},
        {GameCategory::All, "Rar02", true},  {GameCategory::All, "Rar01", false}, {GameCategory::Tele, "", false},
        {GameCategory::None, "Rar02", false},
    };
    for (auto [category, rarity, allowed] : rarities)
        EXPECT_EQ(Utils::IsWeaponRarityAllowed(tele, category, rarity), allowed) << static_cast<int>(category) << rarity;

    // A weapon must pass the category check as well as the rarity check: W_Acog2 has the listed
    // rarity Rar02 but fails because no Acog range is admitted. An id missing from the title data
    // fails even under empty rules.
    const std::tuple<const char*, bool, bool> weapons[] = {
        {"W_Tele", true, true}, {"W_Iron", false, true}, {"W_Acog1", false, true}, {"W_Acog2", false, true}, {"W_Unknown", false, false},
    };
    for (auto [weapon, onTele, onOpen] : weapons)
    {
        EXPECT_EQ(Utils::IsWeaponAllowed(tele, weapon), onTele) << weapon;
        EXPECT_EQ(Utils::IsWeaponAllowed(open, weapon), onOpen) << weapon;
    }

    // The two flags are overwritten by each call and report separately which half failed: an empty
    // range id clears only the first one.
    bool scenery = true, weapon = true;
    EXPECT_TRUE(Utils::IsMatchValid(tele, "Scenario02", "W_Tele", scenery, weapon));
    EXPECT_FALSE(Utils::IsMatchValid(tele, "", "W_Tele", scenery, weapon));
    EXPECT_FALSE(scenery);
    EXPECT_TRUE(weapon);
    // The cast gives the null a rules type, so the call resolves to the overload taking rules.
    // Null rules clear both flags.
    EXPECT_FALSE(Utils::IsMatchValid(static_cast<const ksTDPremiumTournamentEventRules*>(nullptr), "Scenario02", "W_Tele", scenery, weapon));
    EXPECT_FALSE(scenery || weapon);
}

TEST_F(PremiumTournamentRules, EventRulesCheckTheRangesOpenToThePlayerAndTheWeaponsOwned)
{
    ksPlayFabPlayerData& playerData = *ksPlayFabManager::playerDataMain();
    playerData.playerWeapons().AddWeapon(std::make_unique<ksPDPlayerWeapon>("W_Iron"));
    // The starting values are mixed, so the first check must actually write the weapon flag.
    bool scenery = false, weapon = true;
    SetLevel(2);
    Utils::CheckEventRules(Utils::GetEvent("T1", "E1"), scenery, weapon);
    EXPECT_FALSE(scenery) << "both Tele ranges need level 3 or more";
    EXPECT_FALSE(weapon);
    // One open range is enough: Scenario03 unlocks at level 3, while Scenario02 still needs level
    // 8. Likewise, owning one admitted weapon suffices, and W_Iron does not spoil the result.
    SetLevel(3);
    playerData.playerWeapons().AddWeapon(std::make_unique<ksPDPlayerWeapon>("W_Tele"));
    Utils::CheckEventRules(Utils::GetEvent("T1", "E1"), scenery, weapon);
    EXPECT_TRUE(scenery);
    EXPECT_TRUE(weapon);
}

TEST_F(PremiumTournamentRules, CurrencyAndPrizePool)
{
    const ksTDPremiumTournamentEvent* e1 = Utils::GetEvent("T1", "E1");
    EXPECT_EQ(Utils::GetEventCurrencyType("T1", "E1", "L1"), CurrencyType::Coins);
    // L2 asks 50 coins and 50 bucks, and the tie goes to bucks.
    EXPECT_EQ(Utils::GetEventCurrencyType("T1", "E1", "L2"), CurrencyType::Bucks) << "equal buy-ins";
    EXPECT_EQ(Utils::GetEventCurrencyType("T1", "E1", "L3"), CurrencyType::Coins) << "no buy-in: the coins prize of one player";
    // With no buy-in, the prize decides the currency. F3 has an extra prize of 500 coins, whereas
    // F1 has neither a buy-in nor a reward and gives None.
    EXPECT_EQ(Utils::GetEventCurrencyType("T2", "F3", "M1"), CurrencyType::Coins);
    EXPECT_EQ(Utils::GetEventCurrencyType("T2", "F1", "M1"), CurrencyType::None);
    EXPECT_EQ(Utils::GetEventCurrencyType(e1, nullptr), CurrencyType::None);

    // The pool is the extra prize, plus the per-player extra and the buy-in for each player, times
    // the give-back factor. For 20 players: (1000 + 20 x 10 + 20 x 100) x 0.9 = 2880. For 50
    // players this would be 5850, but the buy-in cap of 100 x 30 = 3000 holds. The cap applies
    // after the factor, since 3200 before it is not cut at 20 players. A negative count is treated
    // as 0.
    for (auto [players, coins] : {std::pair{0, 900}, {1, 999}, {20, 2880}, {50, 3000}, {-4, 900}})
    {
        // Starting at -1 shows that both totals are written, including the zero for bucks.
        int32_t totalCoins = -1, totalBucks = -1;
        Utils::GetRewardPool(e1, "L1", players, totalCoins, totalBucks);
        EXPECT_EQ(totalCoins, coins) << players;
        EXPECT_EQ(totalBucks, 0) << players;
    }
    int32_t coins = 0, bucks = 0;
    Utils::GetRewardPool("T1", "E1", "L1", coins, bucks); // the league's 20 competitors
    EXPECT_EQ(coins, 2880);
    // (1000 + 50 x 10) x 0.9 = 1350.
    Utils::GetRewardPool("T1", "E1", 50, 0, 0, coins, bucks); // no buy-in: no buy-in cap
    EXPECT_EQ(coins, 1350);
    // An unknown event resets both totals to zero rather than leaving the earlier 1350 in place.
    Utils::GetRewardPool("T1", "E9", "L1", 10, coins, bucks);
    EXPECT_EQ(coins + bucks, 0);
}

// InitializeMain is not called here, so the helpers have to answer without a config, statistics or
// registrations.
TEST(PremiumTournamentRulesWithoutModels, AnswerNeutrally)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // The strings start non-empty to show that a failed search clears them in this state too.
    std::string t = "x", e = "x", l = "x";
    EXPECT_EQ(Utils::localSnapshotInvalidationTime(), ksTDPremiumTournamentsConfig::s_MaxDate);
    EXPECT_EQ(Utils::fakePrizePool_K1(), 0);
    EXPECT_EQ(Utils::intClientTimeTolerance(), 0);
    EXPECT_EQ(Utils::GetActiveEvent(t, e, l), nullptr);
    EXPECT_EQ(t + e + l, "");
    EXPECT_FALSE(Utils::CanRegisterTo("T1", "E1"));
    // Without models there is nowhere to keep the registration, so the call has no effect and the
    // query stays false.
    Utils::AddRegistration("T1", "E1", "L1");
    EXPECT_FALSE(Utils::IsRegistered("T1", "E1", ""));
}

// Takes its dates and ids from the loaded data instead of fixed values, so changing the schedule
// does not by itself break the test.
TEST(BuiltInPremiumTournaments, TheShippedTitleDataHoldsAWeeklyTournamentTheRulesCanUse)
{
    ManualClock clock;
    clock.SetFollowFrames(false);
    Engine engine{Engine::Config{&clock}};
    ksPlayFabManager::InitializeMain();
    ksPlayFabTitleData& titleData = *ksPlayFabManager::titleDataMain();
    ASSERT_TRUE(titleData.LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath)) << titleData.lastParseError();
    const ksTDPremiumTournamentsConfig& config = titleData.premiumTournamentsConfig();
    ASSERT_GE(config.tournamentCount(), 1);
    EXPECT_GT(titleData.tournamentRewards().tournamentRewardLevelCount(), 0);

    const ksTDPremiumTournament& tournament = *config.GetTournament(0);
    const ksTDPremiumTournamentEvent& running = tournament.runningEvent();
    ASSERT_GT(running.leagues().leagueCount(), 0);
    // In the middle of the running period it is the current event, the next one is upcoming,
    // and a level-1 player finds a league and may register.
    clock.SetUtcNow(running.startDate().AddSeconds((running.endDate() - running.startDate()).TotalSeconds() / 2));
    // Compares addresses: the helper must return the event stored in the configuration, not an
    // equal copy.
    EXPECT_EQ(Utils::GetCurrentEvent(tournament.id()), &running);
    EXPECT_EQ(Utils::GetUpcomingEvent(tournament.id()), &tournament.nextEvent());
    EXPECT_FALSE(Utils::GetBestLeagueId(&running, 1).empty());
    // Compared with the event's own flag, because a closed event must refuse registration.
    EXPECT_EQ(Utils::CanRegisterTo(tournament.id(), running.id()), running.opened());
    EXPECT_NE(Utils::GetEventCurrencyType(&running, running.leagues().GetLeague(0)), CurrencyType::None);
}
