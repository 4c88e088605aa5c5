/*
 * Checks the small result records that are read from backend answers, one JSON object per record.
 * Each good answer goes through Built, which calls the record's Build and reports a refusal, and
 * the getters are then compared with the input. ExpectNoRecordForBadAnswers runs a shared list of
 * unusable answers, plus wrong-kind fields given by the test, and expects no record. Amounts
 * travel as decimal text, and an answer may be the object itself or a JSON string that holds it.
 * The free coins record has its own checks because it accepts an answer that the shared list
 * treats as refused.
 */
#include "game/backend/results/ksBuyStoreCoinsEntryResult.h"
#include "game/backend/results/ksBuyWeaponRepairResult.h"
#include "game/backend/results/ksCheckClientVersionResult.h"
#include "game/backend/results/ksCheckPremiumTournamentsResult.h"
#include "game/backend/results/ksCheckTournamentResult.h"
#include "game/backend/results/ksCollectAchievementResult.h"
#include "game/backend/results/ksCratePurchaseResult.h"
#include "game/backend/results/ksGetPremiumTournamentPlayerCountResult.h"
#include "game/backend/results/ksGetPremiumTournamentUserRankResult.h"
#include "game/backend/results/ksProcessTapjoyDataResult.h"
#include "game/backend/results/ksRedeemFreeCoinsResult.h"
#include "game/backend/results/ksRedeemSponsoredFreeCoinsResult.h"
#include "game/backend/results/ksRegisterForPremiumTournamentResult.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using nlohmann::json;

// The answers every record refuses: no answer, a JSON null, the text "null", texts and JSON
// of other kinds than an object.
const std::vector<std::pair<const char*, std::optional<json>>> s_NoRecordAnswers = {
    {"no answer", std::nullopt},
    {"JSON null", json(nullptr)},
    {"the text null", json("null")},
    {"invalid JSON text", json("{\"code\":")},
    {"an array", json::array({1})},
    {"a number", json(5)},
    {"a text holding an array", json("[1]")},
};

// An empty optional in the shared list stands for a null pointer passed to Build. The checks are
// EXPECT and not ASSERT, so one failure does not hide the rest, and the printed name tells which
// answer was accepted.
template <typename T>
void ExpectNoRecordForBadAnswers(const std::vector<std::pair<const char*, json>>& i_WrongKinds)
{
    for (const auto& [name, answer] : s_NoRecordAnswers)
        EXPECT_FALSE(T::Build(answer ? &*answer : nullptr).has_value()) << name;
    for (const auto& [name, answer] : i_WrongKinds)
        EXPECT_FALSE(T::Build(&answer).has_value()) << name;
}

// Parses the text into the object it describes. By contrast, json("...") in these tests makes a
// JSON string that merely contains the text, which is how text answers and unparsable ones are fed
// in.
json Answer(const char* i_Text) { return json::parse(i_Text); }

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value. After a
// refusal the caller carries on with a default record, so T must be default constructible and
// copyable, and follow-up failures in the same test may stem from this one.
template <typename T>
T Built(const json& i_Answer)
{
    std::optional<T> built = T::Build(&i_Answer);
    EXPECT_TRUE(built.has_value()) << i_Answer.dump();
    return built.value_or(T{});
}
}

TEST(ResultRecords, StoreCoinsEntry)
{
    // The unknown key "extra" is ignored, even though it holds an array.
    const auto bought = Built<ksBuyStoreCoinsEntryResult>(Answer(R"({"code":"OK","coins":"500","bucks":"5","extra":[1]})"));
    EXPECT_EQ(bought.code(), "OK");
    EXPECT_EQ(bought.entryId(), ""); // missing key
    EXPECT_EQ(bought.coins(), 500);
    EXPECT_EQ(bought.bucks(), 5);
    // A record read from a text that holds the object, keys in any order.
    const auto fromText = Built<ksBuyStoreCoinsEntryResult>(json(R"({"bucks":"1","entryId":"pack2","code":"ERROR"})"));
    EXPECT_EQ(fromText.entryId(), "pack2");
    EXPECT_EQ(fromText.code(), "ERROR");
    // Unparsable decimal text reads 0; a null code is no text at all and matches no code.
    const auto odd = Built<ksBuyStoreCoinsEntryResult>(Answer(R"({"code":null,"coins":"5.5","bucks":"x"})"));
    // A null code leaves the optional empty, while a missing code, as in the {} case below, reads
    // as an empty text.
    EXPECT_FALSE(odd.code().has_value());
    // An empty optional never equals a value, so callers can compare with "OK" without testing for
    // a text first.
    EXPECT_NE(odd.code(), "OK");
    // The whole text has to be an integer: "5.5" gives 0, not 5.
    EXPECT_EQ(odd.coins(), 0);
    EXPECT_EQ(Built<ksBuyStoreCoinsEntryResult>(Answer("{}")).code(), "");

    // A code of "OK" does not rescue the record: one amount of the wrong kind refuses all of it.
    ExpectNoRecordForBadAnswers<ksBuyStoreCoinsEntryResult>({
        {"coins as a JSON number", Answer(R"({"code":"OK","coins":500})")},
        {"bucks as an object", Answer(R"({"bucks":{}})")},
    });
}

TEST(ResultRecords, RepairVersionAchievementSponsoredAndTapjoy)
{
    const auto repair = Built<ksBuyWeaponRepairResult>(Answer(R"({"code":"OK","weaponId":"w3","coins":"120","bucks":"2"})"));
    EXPECT_EQ(repair.weaponId(), "w3");
    EXPECT_EQ(repair.coins(), 120);
    EXPECT_EQ(repair.bucks(), 2);
    ExpectNoRecordForBadAnswers<ksBuyWeaponRepairResult>({{"coins as a number", Answer(R"({"coins":1})")}});

    // A text answer holding the object reads like the object.
    EXPECT_EQ(Built<ksCheckClientVersionResult>(json(R"({"code":"FAIL"})")).code(), "FAIL");
    // A number in a text field such as code gives a record without that text, whereas a number in
    // an amount field refuses the record.
    EXPECT_FALSE(Built<ksCheckClientVersionResult>(Answer(R"({"code":7})")).code().has_value());
    // No wrong-kind fields are added here, so only the shared list runs.
    ExpectNoRecordForBadAnswers<ksCheckClientVersionResult>({});

    const auto collected = Built<ksCollectAchievementResult>(Answer(R"({"code":"OK","achievementId":"a9","coins":"50","bucks":"1"})"));
    EXPECT_EQ(collected.achievementId(), "a9");
    EXPECT_EQ(collected.coins(), 50);
    EXPECT_EQ(collected.bucks(), 1);
    // A boolean is refused for an amount just as a number is.
    ExpectNoRecordForBadAnswers<ksCollectAchievementResult>({{"bucks as true", Answer(R"({"bucks":true})")}});

    const auto sponsored = Built<ksRedeemSponsoredFreeCoinsResult>(Answer(R"({"code":"OK","coins":"75"})"));
    EXPECT_EQ(sponsored.code(), "OK");
    EXPECT_EQ(sponsored.coins(), 75);
    ExpectNoRecordForBadAnswers<ksRedeemSponsoredFreeCoinsResult>({{"coins as a number", Answer(R"({"coins":75})")}});

    const auto tapjoy = Built<ksProcessTapjoyDataResult>(Answer(R"({"code":"OK","coins":"3","bucks":"4"})"));
    EXPECT_EQ(tapjoy.coins(), 3);
    EXPECT_EQ(tapjoy.bucks(), 4);
    ExpectNoRecordForBadAnswers<ksProcessTapjoyDataResult>({{"coins as a number", Answer(R"({"coins":3})")}});
}

// The text null is a valid answer for this record and reads as zero time and zero quantity. A JSON
// null and a null pointer are still refused.
TEST(ResultRecords, FreeCoinsReadsTheTextNullAsZeros)
{
    struct Case
    {
        json answer;
        float time;
        int quantity;
    };
    // The time is read more loosely than the amounts: a JSON number works as well as text, outer
    // spaces are dropped, parentheses mean a negative value, so " (2.5) " is -2.5, and "1e3" is
    // 1000. Text that is no number gives 0 and not a refusal.
    const Case cases[] = {
        {Answer(R"({"time":"3600","quantity":"25"})"), 3600.0f, 25},
        {Answer(R"({"time":3600})"), 3600.0f, 0},
        {Answer(R"({"time":" (2.5) "})"), -2.5f, 0},
        {Answer(R"({"time":"1e3"})"), 1000.0f, 0},
        {Answer(R"({"time":"abc"})"), 0.0f, 0},
        {json("null"), 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        const auto result = Built<ksRedeemFreeCoinsResult>(c.answer);
        // Compares with a small rounding tolerance, as the time is a float.
        EXPECT_FLOAT_EQ(result.time(), c.time) << c.answer.dump();
        EXPECT_EQ(result.quantity(), c.quantity) << c.answer.dump();
    }
    // The shared helper would fail here, since its list expects the text null to be refused; the
    // other bad answers are therefore spelled out.
    EXPECT_FALSE(ksRedeemFreeCoinsResult::Build(nullptr).has_value());
    const json null = nullptr;
    EXPECT_FALSE(ksRedeemFreeCoinsResult::Build(&null).has_value());
    // Quantity keeps the strict rule, so the number 25 is refused although time accepts 3600 as a
    // number. An object is refused for the time too.
    const json wrongKinds[] = {Answer(R"({"time":{}})"), Answer(R"({"quantity":25})"), json::array(), json("{bad")};
    for (const json& answer : wrongKinds)
        EXPECT_FALSE(ksRedeemFreeCoinsResult::Build(&answer).has_value()) << answer.dump();
}

TEST(ResultRecords, PremiumTournamentRecords)
{
    const auto registered = Built<ksRegisterForPremiumTournamentResult>(Answer(
        R"({"code":"ok","tournament_id":"t1","event_id":"e1","league_id":"l1","buy_in_coins":"1000","buy_in_bucks":"0"})"));
    EXPECT_EQ(registered.code(), "ok");
    // The code is kept in the letter case of the answer, so a comparison with "OK" does not match
    // "ok".
    EXPECT_NE(registered.code(), "OK");
    EXPECT_EQ(registered.tournamentId(), "t1");
    EXPECT_EQ(registered.eventId(), "e1");
    EXPECT_EQ(registered.leagueId(), "l1");
    EXPECT_EQ(registered.buyInCoins(), 1000);
    ExpectNoRecordForBadAnswers<ksRegisterForPremiumTournamentResult>(
        {{"buy-in as a number", Answer(R"({"buy_in_coins":1000})")}});

    EXPECT_EQ(Built<ksGetPremiumTournamentPlayerCountResult>(Answer(R"({"player_count":"42"})")).playerCount(), 42);
    ExpectNoRecordForBadAnswers<ksGetPremiumTournamentPlayerCountResult>({{"count as a number", Answer(R"({"player_count":42})")}});

    const auto rank = Built<ksGetPremiumTournamentUserRankResult>(Answer(R"({"player_position":"3","player_count":"42"})"));
    EXPECT_EQ(rank.playerPosition(), 3);
    EXPECT_EQ(rank.playerCount(), 42);
    // The position follows the strict rule as well: "3" is read, 3 refuses the record.
    ExpectNoRecordForBadAnswers<ksGetPremiumTournamentUserRankResult>({{"position as a number", Answer(R"({"player_position":3})")}});

    // The two literals join into one JSON object that carries identifiers and decimal texts side
    // by side.
    const auto ended = Built<ksCheckPremiumTournamentsResult>(Answer(
        R"({"code":"event_completed_reward","tournament_id":"t","event_id":"e","league_id":"l","zone_id":"z1",)"
        R"("player_position":"2","player_count":"30","player_statistic_value":"870","reward_coins":"500","reward_bucks":"10"})"));
    EXPECT_EQ(ended.code(), "event_completed_reward");
    EXPECT_EQ(ended.zoneId(), "z1");
    EXPECT_EQ(ended.playerPosition(), 2);
    EXPECT_EQ(ended.playerCount(), 30);
    EXPECT_EQ(ended.playerStatisticValue(), 870);
    EXPECT_EQ(ended.rewardCoins(), 500);
    EXPECT_EQ(ended.rewardBucks(), 10);
    ExpectNoRecordForBadAnswers<ksCheckPremiumTournamentsResult>({{"reward as a number", Answer(R"({"reward_coins":500})")}});
}

TEST(ResultRecords, CratePurchase)
{
    const auto upgrade = Built<ksCratePurchaseResult>(
        Answer(R"({"code":"200","crate_id":"c1","action":"upgrade","weapon_id":"w1","coins":"100","bucks":"0"})"));
    // Here the code is a number read from text, unlike the text codes of the other records.
    EXPECT_EQ(upgrade.code(), 200);
    EXPECT_EQ(upgrade.crateId(), "c1");
    EXPECT_EQ(upgrade.result(), Kestrune::CrateResult::Upgrade);
    EXPECT_EQ(upgrade.weaponId(), "w1");
    // An upgrade without an upgrade_id still makes a record, with an empty property id.
    EXPECT_EQ(upgrade.upgradedPropertyId(), "");
    EXPECT_EQ(upgrade.coins(), 100);
    EXPECT_EQ(upgrade.unlockedAchievementCount(), 0);

    // With code 404 the crate id, error and message are read, but the weapon and the action are
    // passed over although the answer has both.
    const auto refused = Built<ksCratePurchaseResult>(
        Answer(R"({"code":"404","crate_id":"c1","error":"e","message":"m","weapon_id":"w1","action":"weapon"})"));
    EXPECT_EQ(refused.code(), 404);
    EXPECT_EQ(refused.crateId(), "c1");
    EXPECT_EQ(refused.error(), "e");
    EXPECT_EQ(refused.message(), "m");
    EXPECT_EQ(refused.weaponId(), "");
    EXPECT_EQ(refused.result(), Kestrune::CrateResult::None);

    // Empty texts, numbers and nulls are dropped from the achievements while repeats are kept, so
    // five elements leave "a1" twice. The upgrade_id is read here with "recharge", which a wheel
    // spin with that action does not do.
    const auto full = Built<ksCratePurchaseResult>(Answer(
        R"({"code":"200","action":"recharge","upgrade_id":"p2","achievements":["a1", "", 3, null, "a1"]})"));
    EXPECT_EQ(full.result(), Kestrune::CrateResult::Repair);
    EXPECT_EQ(full.upgradedPropertyId(), "p2");
    ASSERT_EQ(full.unlockedAchievementCount(), 2);
    EXPECT_EQ(full.GetUnlockedAchievement(0), "a1");
    EXPECT_EQ(full.GetUnlockedAchievement(1), "a1");
    EXPECT_EQ(full.GetUnlockedAchievement(-1), "");
    // The two kept ids have indexes 0 and 1; an index on either side of that range gives an empty
    // text.
    EXPECT_EQ(full.GetUnlockedAchievement(2), "");
    // Actions match by exact case, so "Weapon" is not "weapon" and the result stays None.
    EXPECT_EQ(Built<ksCratePurchaseResult>(Answer(R"({"code":"200","action":"Weapon"})")).result(), Kestrune::CrateResult::None);

    // A numeric code refuses this record, because the code is read like an amount and not like a
    // text.
    ExpectNoRecordForBadAnswers<ksCratePurchaseResult>({
        {"code as a number", Answer(R"({"code":200})")},
        {"achievements as an object", Answer(R"({"code":"200","achievements":{}})")},
    });
}

TEST(ResultRecords, OlderTournamentCheck)
{
    const auto completed = Built<ksCheckTournamentResult>(Answer(
        R"({"code":"tournament_completed_reward","remaining_seconds":"100","current_player_position":"4",)"
        R"("completed_statistic_checked":"s","completed_player_stat_value":"77","completed_player_position":"1",)"
        R"("completed_reward_level_id":"gold","reward_coins":"900","reward_bucks":"9",)"
        R"("rewards":[{"id":"gold","min_position":"0","max_position":"2","coins":"900","bucks":"9"}, 5, null]})"));
    // Five seconds are added to the time in the answer: 100 becomes 105.
    EXPECT_EQ(completed.remainingSeconds(), 105);
    EXPECT_EQ(completed.currentTournamentPlayerPosition(), 4);
    EXPECT_EQ(completed.completedTournamentPlayerPosition(), 1);
    EXPECT_EQ(completed.completedTournamentRewardLevelId(), "gold");
    EXPECT_EQ(completed.rewardCoins(), 900);
    // The 5 and the null in the list are skipped, which leaves one reward level, and index 1 is
    // already out of range.
    ASSERT_EQ(completed.tournamentRewardLevelCount(), 1);
    EXPECT_EQ(completed.GetTournamentRewardLevel(0)->maxPosition(), 2);
    EXPECT_EQ(completed.GetTournamentRewardLevel(1), nullptr);

    // Other codes leave the completed fields; the remaining time still gets its tolerance.
    const auto running = Built<ksCheckTournamentResult>(Answer(R"({"code":"tournament_running","completed_player_position":"1"})"));
    // A missing time counts as 0 before the five seconds are added.
    EXPECT_EQ(running.remainingSeconds(), 5);
    EXPECT_EQ(running.currentTournamentPlayerPosition(), 0);
    // The answer does hold position 1, but a running tournament does not read it, so the field
    // keeps its default of -1. The missing current position above reads as 0 instead.
    EXPECT_EQ(running.completedTournamentPlayerPosition(), -1);
    const auto notJoined = Built<ksCheckTournamentResult>(
        Answer(R"({"code":"tournament_not_joined","completed_player_position":"8","reward_coins":"5"})"));
    // This code lies between the two others: the completed position 8 is taken, but the reward of
    // 5 coins is left unread.
    EXPECT_EQ(notJoined.completedTournamentPlayerPosition(), 8);
    EXPECT_EQ(notJoined.rewardCoins(), 0);
    // The shared helper only calls Build, so the null pointer is tried on this second entry point
    // separately.
    EXPECT_FALSE(ksCheckTournamentResult::BuildFromJson(nullptr).has_value());

    ExpectNoRecordForBadAnswers<ksCheckTournamentResult>({{"rewards as an object", Answer(R"({"rewards":{}})")}});
}
