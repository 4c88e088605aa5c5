/*
 * Checks the player's premium tournament records: parsing them from JSON, finding and removing
 * registrations, and the route through the player data. Each parse replaces both lists, and a
 * failed one leaves both empty instead of keeping old or half-read data. A registration is
 * identified by tournament, event and league, where an empty league matches any league.
 */
#include "game/backend/data/JsonReadError.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/tournaments/ksPDPremiumTournamentData.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Writes each registration as tournament/event/league, so one comparison covers content, order and
// count; a missing id leaves its place empty, as in "/E2/".
std::vector<std::string> Ids(const ksPDPremiumTournamentRegistrations& i_List)
{
    std::vector<std::string> ids;
    for (int i = 0; i < i_List.registrationCount(); ++i)
    {
        const ksPDPremiumTournamentRegistration& r = *i_List.GetRegistration(i);
        ids.push_back(r.tournamentId() + "/" + r.eventId() + "/" + r.leagueId());
    }
    return ids;
}
}

TEST(PremiumTournamentPlayerRecords, ReadsRegistrationsAndCompletedEvents)
{
    ksPDPremiumTournamentData data;
    // The 4 is not an object and is skipped, while the entry with only an event id is kept. In the
    // completed event, the absent reward_bucks and the unreadable position "x" both read as 0.
    data.Parse(R"({"registrations": [{"tournament_id": "T1", "event_id": "E1", "league_id": "L1"}, 4, {"event_id": "E2"}],
                   "completed_events": [{"tournament_id": "T1", "event_id": "E7", "league_id": "L2", "reward_coins": "150",
                                         "player_count": "40", "player_position": "x"}]})");
    EXPECT_EQ(Ids(data.registrations()), (std::vector<std::string>{"T1/E1/L1", "/E2/"}));
    ASSERT_EQ(data.completedEvents().completedEventCount(), 1);
    const ksPDPremiumTournamentCompletedEvent& completed = *data.completedEvents().GetCompletedEvent(0);
    EXPECT_EQ(completed.tournamentId(), "T1");
    EXPECT_EQ(completed.eventId(), "E7");
    EXPECT_EQ(completed.leagueId(), "L2");
    EXPECT_EQ(completed.rewardCoins(), 150);
    EXPECT_EQ(completed.rewardBucks(), 0);
    EXPECT_EQ(completed.playerPosition(), 0);
    EXPECT_EQ(completed.competitors(), 40);

    // Both documents follow a parse that filled the lists, so the zeros show that old records are
    // dropped even when the new document does not name them.
    for (const char* empty : {R"({"registrations": []})", "null"})
    {
        data.Parse(std::string(empty));
        EXPECT_EQ(data.registrations().registrationCount(), 0) << empty;
        EXPECT_EQ(data.completedEvents().completedEventCount(), 0) << empty;
    }
}

TEST(PremiumTournamentPlayerRecords, MalformedValuesLeaveBothListsEmpty)
{
    ksPDPremiumTournamentData data;
    // In the second document the registrations are valid and the failure comes from a numeric
    // reward_coins, which has to be text. Both lists must still end up empty.
    const char* malformed[] = {
        "{not json",
        R"({"registrations": [{"tournament_id": "T1"}], "completed_events": [{"reward_coins": 150}]})",
        R"({"registrations": {"tournament_id": "T1"}})",
    };
    for (const char* text : malformed)
    {
        // Puts one record in each list before every bad document; otherwise the lists would be
        // empty whatever the failed parse did.
        data.Parse(std::string(R"({"registrations": [{"tournament_id": "T0"}], "completed_events": [{}]})"));
        EXPECT_THROW(data.Parse(std::string(text)), JsonReadError) << text;
        EXPECT_EQ(data.registrations().registrationCount(), 0) << text;
        EXPECT_EQ(data.completedEvents().completedEventCount(), 0) << text;
    }
}

TEST(PremiumTournamentPlayerRecords, RegistrationLookupAndRemovalHonourTheLeague)
{
    // Gives a fresh list of three registrations, two of them for the same event in different
    // leagues. The null one is not added.
    const auto fill = [] {
        ksPDPremiumTournamentRegistrations list;
        for (const char* league : {"L1", "L2"})
            list.AddRegistration(std::make_unique<ksPDPremiumTournamentRegistration>("T1", "E1", league));
        list.AddRegistration(std::make_unique<ksPDPremiumTournamentRegistration>("T1", "E2", "L1"));
        list.AddRegistration(nullptr);
        return list;
    };
    ksPDPremiumTournamentRegistrations list = fill();
    // With an empty league the first registration of the event is returned, here L1.
    EXPECT_EQ(list.GetRegistration("T1", "E1", "")->leagueId(), "L1");
    EXPECT_EQ(list.GetRegistration("T1", "E1", "L2")->leagueId(), "L2");
    EXPECT_EQ(list.GetRegistration("T1", "E1", "L3"), nullptr);
    // Removal with an empty league takes out every registration of the event, L1 and L2 alike,
    // unlike the lookup, which stops at the first.
    list.RemoveRegistration("T1", "E1", "");
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"T1/E2/L1"}));

    list = fill();
    // Naming the league removes only that one, and the others keep their order.
    list.RemoveRegistration("T1", "E1", "L2");
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"T1/E1/L1", "T1/E2/L1"}));
}

TEST(PremiumTournamentPlayerRecords, PlayerDataDispatchReadsAndClearsTheKey)
{
    ksPlayFabPlayerData playerData;
    // The entry's key decides which model receives the text, so this also checks the key's exact
    // spelling.
    playerData.ParsePlayerData(std::vector<PlayFabEntry>{
        {"PremiumTournamentData", R"({"registrations": [{"tournament_id": "T1", "event_id": "E1", "league_id": "L1"}]})"}});
    EXPECT_EQ(Ids(playerData.premiumTournamentData().registrations()), (std::vector<std::string>{"T1/E1/L1"}));
    playerData.ClearData();
    EXPECT_EQ(playerData.premiumTournamentData().registrations().registrationCount(), 0);
}
