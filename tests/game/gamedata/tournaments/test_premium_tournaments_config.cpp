/*
 * Checks how the premium tournament configuration and the tournament rewards are read from JSON,
 * both directly and through the title data. A document enters as parsed JSON through Read or as
 * text through Parse, and fills a tree of tournaments, events, rules, leagues and rewards that the
 * tests query. Missing parts take defaults, while certain values of the wrong kind raise
 * JsonReadError and end the read. Reading again replaces the tournaments, but the snapshot
 * invalidation time changes only when a read gets through, so the order of the Parse calls on one
 * object matters.
 */
#include "game/backend/data/JsonReadError.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentsConfig.h"
#include "game/gamedata/tournaments/ksTDTournamentRewards.h"

#include <gtest/gtest.h>

using Kestrune::GameCategory;
using nlohmann::json;

namespace
{
DateTime ConfigAt(int i_Hour, int i_Minute = 0)
{
    return DateTime::FromCivil(2026, 5, 4, i_Hour, i_Minute);
}

// Builds the smallest event used here; callers add further parts, such as a reward, to the
// returned object. Dates are passed as text, and empty ones are accepted.
json EventJson(const char* i_Id, const char* i_Start, const char* i_End)
{
    return {{"event_id", i_Id}, {"start_date", i_Start}, {"end_date", i_End}};
}

// Starts from a fresh config each time, so results never carry over from an earlier document. The
// config is returned by value and outlives the document passed in.
ksTDPremiumTournamentsConfig Read(const json& i_Document)
{
    ksTDPremiumTournamentsConfig config;
    config.Read(&i_Document);
    return config;
}
}

TEST(PremiumTournamentsConfig, ReadsEveryLevelOfTheDocument)
{
    // Stray elements are mixed in on purpose: the 7 among the tournaments, the null league, the
    // "x" entries and the 1 among the zones must be skipped without ending the read. Integers are
    // written as text, whereas the fractional factors appear both as text and as plain numbers.
    const json document = json::parse(R"({
        "fake_user_playfab_id": "FAKE01",
        "client_config": {"time_tolerance": "2.5", "fake_prize_pool_k1": "6", "fake_prize_pool_k2": "20"},
        "tournaments": [7, {
            "tournament_id": "T1", "name": "Weekly", "max_used_stats": "3", "statistic_prefix": "pt_",
            "running_event": {
                "event_id": "E1", "event_name": "lbl_event_e1", "event_image_url": "http://x/e1.png",
                "start_date": "2026-05-04T10:00:00Z", "end_date": "2026-05-04T12:00:00Z",
                "duration": "7200", "statistic": "pt_E1", "opened": "TRUE", "main_color": "#FF8000",
                "rules": {"sceneries": ["Scenario01", "", 5, "Scenario02"], "weapons": ["Weap01_Iron"],
                          "weapon_rarities": [{"category": "Tele", "rarities": ["rare", 3, ""]},
                                              {"category": "ALL", "rarities": ["common"]},
                                              {"category": "none", "rarities": ["common"]}, "x"]},
                "leagues": [{"league_id": "L1", "league_name": "Bronze", "min_player_level": "1", "max_player_level": "5",
                             "coins_buy_in": "100", "bucks_buy_in": "abc", "competitors": "12"}, null],
                "reward": {"coins": {"extra_prize_amount": "1000", "extra_prize_per_player": "10", "threshold": "5000",
                                     "threshold_buy_in_multiplier": 30, "give_back_factor": "0.9",
                                     "min_give_back_factor": 0.5, "max_give_back_factor": 0.9,
                                     "min_give_back_factor_competitors": "10", "max_give_back_factor_competitors": "30"},
                           "split_rules": {"fixed_to_percentage_threshold": "8",
                                           "fixed_zones": [{"zone_id": "Z1", "player_count": "1", "coins_percentage": 0.5,
                                                            "min_buy_in_multiplier": 2, "max_buy_in_multiplier": "4"}, 1],
                                           "percentage_zones": [{"zone_id": "P1", "player_percentage": "0.1", "bucks_percentage": 0.25}]}}
            },
            "last_completed_events": [{"event_id": "E0"}, "x"]
        }]})");
    const ksTDPremiumTournamentsConfig config = Read(document);

    EXPECT_EQ(config.fakeUserPlayFabId(), "FAKE01");
    EXPECT_FLOAT_EQ(config.clientTimeTolerance(), 2.5f);
    EXPECT_EQ(config.fakePrizePool_K1(), 6);
    EXPECT_EQ(config.fakePrizePool_K2(), 20);
    // The 7 ahead of the object is not counted, so T1 is the only tournament.
    ASSERT_EQ(config.tournamentCount(), 1);
    const ksTDPremiumTournament& tournament = *config.GetTournament("T1");
    EXPECT_EQ(tournament.name(), "Weekly");
    EXPECT_EQ(tournament.maxUsedStats(), 3);
    EXPECT_EQ(tournament.statisticPrefix(), "pt_");
    ASSERT_EQ(tournament.lastCompletedEventCount(), 1);
    EXPECT_EQ(tournament.GetLastCompletedEvent(0)->id(), "E0");
    // The document has no next event, so the slot holds an event with an empty id and the minimum
    // date rather than a null.
    EXPECT_EQ(tournament.nextEvent().id(), "");
    EXPECT_EQ(tournament.nextEvent().startDate(), DateTime::MinValue());

    const ksTDPremiumTournamentEvent& event = tournament.runningEvent();
    EXPECT_EQ(event.name(), "lbl_event_e1");
    EXPECT_EQ(event.imageUrl(), "http://x/e1.png");
    EXPECT_EQ(event.startDateStr(), "2026-05-04T10:00:00Z");
    EXPECT_EQ(event.startDate(), ConfigAt(10));
    EXPECT_EQ(event.endDate(), ConfigAt(12));
    EXPECT_EQ(event.duration(), 7200);
    EXPECT_EQ(event.statistic(), "pt_E1");
    // The flag was written as "TRUE", so its case does not matter.
    EXPECT_TRUE(event.opened());
    EXPECT_FALSE(event.closed());
    // The green part of #FF8000 is hex 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(event.mainColor().g, 128.0f / 255.0f);
    // The only running event ends at 12:00, which makes that the invalidation time.
    EXPECT_EQ(config.snapshotInvalidationTime(), ConfigAt(12));

    const ksTDPremiumTournamentEventRules& rules = event.rules();
    // The empty string and the number 5 are dropped from the four elements, which moves Scenario02
    // to index 1. Index 2 is then out of range and gives an empty id.
    EXPECT_EQ(rules.sceneryCount(), 2);
    EXPECT_EQ(rules.GetSceneryId(1), "Scenario02");
    EXPECT_EQ(rules.GetSceneryId(2), "");
    EXPECT_TRUE(rules.ContainsWeapon("Weap01_Iron"));
    // Only "rare" survives in the Tele list. Entries for the categories ALL and none are dropped
    // whole, so "common" is found nowhere.
    EXPECT_EQ(rules.GetWeaponRarityCount(GameCategory::Tele), 1);
    EXPECT_TRUE(rules.ContainsWeaponRarity("rare"));
    EXPECT_FALSE(rules.ContainsWeaponRarity("common"));
    EXPECT_EQ(rules.GetWeaponRarityCount(GameCategory::All), 0);

    ASSERT_EQ(event.leagues().leagueCount(), 1);
    const ksTDPremiumTournamentEventLeague& league = *event.leagues().GetLeague("L1");
    EXPECT_EQ(league.name(), "Bronze");
    EXPECT_EQ(league.maxPlayerLevel(), 5);
    EXPECT_EQ(league.coinsBuyIn(), 100);
    // Text that is not a number, here "abc", reads as 0 and does not raise an error.
    EXPECT_EQ(league.bucksBuyIn(), 0);
    EXPECT_EQ(league.competitors(), 12);

    const ksTDPremiumTournamentEventRewardConfig& reward = event.reward();
    EXPECT_EQ(reward.coinsExtraPrizeAmount(), 1000);
    EXPECT_EQ(reward.coinsThreshold(), 5000);
    EXPECT_FLOAT_EQ(reward.coinsThresholdBuyInMultiplier(), 30.0f);
    EXPECT_FLOAT_EQ(reward.coinsGiveBackFactor(), 0.9f);
    EXPECT_EQ(reward.maxCoinsGiveBackFactorCompetitors(), 30);
    EXPECT_FLOAT_EQ(reward.bucksThresholdBuyInMultiplier(), 1.0f); // no "bucks": initial values
    EXPECT_EQ(reward.fixedToPercentageThreshold(), 8);
    ASSERT_EQ(reward.rewardFixedZoneCount(), 1);
    EXPECT_EQ(reward.GetRewardFixedZone(0)->playerCount(), 1);
    EXPECT_FLOAT_EQ(reward.GetRewardFixedZone(0)->maxBuyInMultiplier(), 4.0f);
    ASSERT_EQ(reward.rewardPercentageZoneCount(), 1);
    EXPECT_FLOAT_EQ(reward.GetPercentageFixedZone(0)->playerPercentage(), 0.1f);
    EXPECT_FLOAT_EQ(reward.GetPercentageFixedZone(0)->bucksPercentage(), 0.25f);
    // The document has one percentage zone, so index 1 is past the end and gives null.
    EXPECT_EQ(reward.GetPercentageFixedZone(1), nullptr);
}

// With no tournaments the time is the maximum date. Otherwise the smallest running end wins, 10:00
// over 12:00 here. A tournament without a running event contributes the minimum date, which beats
// every real end.
TEST(PremiumTournamentsConfig, SnapshotInvalidationIsTheEarliestRunningEnd)
{
    EXPECT_EQ(Read(json{{"tournaments", json::array()}}).snapshotInvalidationTime(), ksTDPremiumTournamentsConfig::s_MaxDate);
    const json two = {{"tournaments",
                       {{{"tournament_id", "A"}, {"running_event", EventJson("a", "2026-05-04T08:00:00Z", "2026-05-04T12:00:00Z")}},
                        {{"tournament_id", "B"}, {"running_event", EventJson("b", "2026-05-04T08:00:00Z", "2026-05-04T10:00:00Z")}}}}};
    EXPECT_EQ(Read(two).snapshotInvalidationTime(), ConfigAt(10));
    const json withoutRunning = {{"tournaments", {{{"tournament_id", "A"}}}}};
    EXPECT_EQ(Read(withoutRunning).snapshotInvalidationTime(), DateTime::MinValue());
}

TEST(PremiumTournamentsConfig, MissingClientConfigAndSplitKeepTheirDefaults)
{
    ksTDPremiumTournamentsConfig config;
    config.Parse(std::nullopt); // no value: nothing changes
    EXPECT_EQ(config.fakePrizePool_K1(), 4);
    EXPECT_EQ(config.fakePrizePool_K2(), 16);

    // Values other than the defaults are loaded first, so that the next Parse has something to
    // reset.
    config.Parse(R"({"client_config": {"time_tolerance": 5, "fake_prize_pool_k1": "9", "fake_prize_pool_k2": "40"}})");
    EXPECT_EQ(config.fakePrizePool_K1(), 9);
    // A document without client_config does not keep the earlier 9 and 40: the tolerance returns
    // to 0 and the pool values to 4 and 16.
    config.Parse(R"({"tournaments": []})");
    EXPECT_FLOAT_EQ(config.clientTimeTolerance(), 0.0f);
    EXPECT_EQ(config.fakePrizePool_K1(), 4);
    EXPECT_EQ(config.fakePrizePool_K2(), 16);

    // Reads one event with the given reward and returns its threshold. A null argument leaves the
    // reward out altogether, which is a different case from an empty reward object. The temporary
    // config lives until the end of the return expression, and the number is copied out of it.
    const auto threshold = [](const json& i_Reward) {
        json event = EventJson("e", "", "");
        if (!i_Reward.is_null())
            event["reward"] = i_Reward;
        return Read(json{{"tournaments", {{{"running_event", event}}}}}).GetTournament(0)->runningEvent().reward().fixedToPercentageThreshold();
    };
    // The default of 10 applies at whichever level the document stops: no reward, no split rules,
    // or split rules without the threshold.
    EXPECT_EQ(threshold(nullptr), 10);
    EXPECT_EQ(threshold(json::object()), 10);
    EXPECT_EQ(threshold(json{{"split_rules", json::object()}}), 10);
    EXPECT_EQ(threshold(json{{"split_rules", {{"fixed_to_percentage_threshold", "3"}}}}), 3);
}

TEST(PremiumTournamentsConfig, AValueOfTheWrongKindEndsTheReadKeepingEarlierTournaments)
{
    ksTDPremiumTournamentsConfig config;
    // This good read sets the invalidation time to 12:00, the value the malformed documents below
    // must leave alone.
    config.Parse(R"({"tournaments": [{"tournament_id": "OK", "running_event": {"end_date": "2026-05-04T12:00:00Z"}}]})");
    ASSERT_EQ(config.snapshotInvalidationTime(), ConfigAt(12));

    // Each text breaks one rule in its second tournament: an integer field given as a number, a
    // flag given as a boolean, a date given as a number, rules given as an array, and completed
    // events given as an object. Unlike stray array elements, these raise an error.
    const char* malformed[] = {
        R"({"tournaments": [{"tournament_id": "A"}, {"tournament_id": "B", "running_event": {"leagues": [{"coins_buy_in": 100}]}}]})",
        R"({"tournaments": [{"tournament_id": "A"}, {"tournament_id": "B", "running_event": {"opened": true}}]})",
        R"({"tournaments": [{"tournament_id": "A"}, {"tournament_id": "B", "running_event": {"start_date": 5}}]})",
        R"({"tournaments": [{"tournament_id": "A"}, {"tournament_id": "B", "running_event": {"rules": []}}]})",
        R"({"tournaments": [{"tournament_id": "A"}, {"tournament_id": "B", "last_completed_events": {}}]})",
    };
    for (const char* text : malformed)
    {
        // A is read before the error and stays, while B, where the error occurs, is not added. The
        // OK tournament from the first read is gone.
        EXPECT_THROW(config.Parse(std::string(text)), JsonReadError) << text;
        ASSERT_EQ(config.tournamentCount(), 1) << text;
        EXPECT_EQ(config.GetTournament(0)->id(), "A");
        // A has no running event, so recomputing the time would have given the minimum date. That
        // it is still 12:00 shows the time is set only after all tournaments are read.
        EXPECT_EQ(config.snapshotInvalidationTime(), ConfigAt(12)) << text;
    }
    // Text that is not JSON at all also empties the config: not even A from the previous read
    // remains.
    EXPECT_THROW(config.Parse(std::string("{not json")), JsonReadError);
    EXPECT_EQ(config.tournamentCount(), 0);
}

TEST(PremiumTournamentsConfig, GiveBackFactorSlidesBetweenTheCompetitorCounts)
{
    ksTDPremiumTournamentEventRewardConfig reward;
    reward.SetCoinsGiveBackFactor(0.8f);
    reward.SetMinCoinsGiveBackFactor(0.5f);
    reward.SetMaxCoinsGiveBackFactor(0.9f);
    reward.SetMinCoinsGiveBackFactorCompetitors(10);
    // Without an upper competitor count there is no range to slide over, so the lower count and
    // both limits are ignored.
    EXPECT_FLOAT_EQ(reward.GetCoinsGiveBackFactor(20), 0.8f); // no upper count: the flat factor
    reward.SetMaxCoinsGiveBackFactorCompetitors(30);
    // Between 10 and 30 competitors the factor grows linearly from 0.5 to 0.9: at 20 it is 0.5 +
    // 0.4 x 10 / 20 = 0.7. Outside that range it stays at the nearer limit, also for negative
    // counts, and the flat 0.8 no longer plays a part.
    for (auto [competitors, factor] : {std::pair{-3, 0.5f}, {5, 0.5f}, {10, 0.5f}, {20, 0.7f}, {30, 0.9f}, {40, 0.9f}})
        EXPECT_NEAR(reward.GetCoinsGiveBackFactor(competitors), factor, 1e-6f) << competitors;
    // Bucks have their own settings, which the coin setters leave at their initial zero.
    EXPECT_FLOAT_EQ(reward.GetBucksGiveBackFactor(20), 0.0f);
}

TEST(TournamentRewards, PositionsWalkTheBandsAndMalformedElementsStopTheRead)
{
    // The null element is skipped, leaving three levels.
    ksTDTournamentRewards rewards;
    rewards.Parse(R"([{"id": "gold", "players": "1", "awardedcoin": "500", "awardedbucks": "5"}, null,
                      {"id": "silver", "players": "2"}, {"id": "bronze", "players": "7"}])");
    ASSERT_EQ(rewards.tournamentRewardLevelCount(), 3);
    EXPECT_EQ(rewards.GetTournamentRewardLevelById("gold")->rewardBucks(), 5);
    // Each level covers as many positions as its player count, following on from the one before:
    // gold is 1, silver 2 to 3, bronze 4 to 10. Positions below 1 count as the first, and 11 lies
    // beyond the last band and gives null.
    const std::pair<int, const char*> positions[] = {{-2, "gold"}, {0, "gold"}, {1, "gold"}, {2, "silver"}, {3, "silver"},
                                                     {4, "bronze"}, {10, "bronze"}, {11, nullptr}};
    for (auto [position, id] : positions)
    {
        const ksTDTournamentRewardLevel* level = rewards.GetTournamentRewardLevelByPosition(position);
        EXPECT_EQ(level ? level->id() : "none", id ? id : "none") << position;
    }
    // A number in this list raises an error, whereas a null is skipped. The earlier three levels
    // are replaced, "a" is kept because it comes first, and "b" is never reached.
    EXPECT_THROW(rewards.Parse(R"([{"id": "a"}, 3, {"id": "b"}])"), JsonReadError);
    EXPECT_EQ(rewards.tournamentRewardLevelCount(), 1);
}

// The entry key decides which store receives the text, so one call can fill both.
TEST(PremiumTournamentsConfig, TitleDataDispatchFillsAndClearsBothStores)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("PremiumTournamentsConfig", R"({"tournaments": [{"tournament_id": "T1"}]})"),
                                          PlayFabEntry("TournamentReward", R"([{"id": "gold", "players": "3"}])")}));
    EXPECT_EQ(titleData.premiumTournamentsConfig().tournamentCount(), 1);
    EXPECT_EQ(titleData.tournamentRewards().tournamentRewardLevelCount(), 1);

    // The refresh passes already parsed JSON and replaces the list: T1 goes, and T3 becomes index
    // 1 behind T2.
    const json refresh = json::parse(R"({"tournaments": [{"tournament_id": "T2"}, {"tournament_id": "T3"}]})");
    titleData.UpdatePremiumTournamentsConfig(&refresh);
    EXPECT_EQ(titleData.premiumTournamentsConfig().FindIndexOf("T3"), 1);

    // The integer written as a plain number raises an error inside the config; ParseTitleData
    // reports it by returning false instead of letting it through.
    EXPECT_FALSE(titleData.ParseTitleData({PlayFabEntry("PremiumTournamentsConfig", R"({"tournaments": [{"max_used_stats": 3}]})")}));
    titleData.ClearData();
    EXPECT_EQ(titleData.premiumTournamentsConfig().tournamentCount(), 0);
    EXPECT_EQ(titleData.tournamentRewards().tournamentRewardLevelCount(), 0);
}
