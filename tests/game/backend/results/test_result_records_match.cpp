/*
 * Checks how JSON answers turn into result records for two builders: one for entering a scenery,
 * one for a played match. Each test parses literal text, passes a pointer to the parsed value to
 * Build and gets an optional back, which is empty when the answer is refused. Numbers are expected
 * as JSON strings such as "250", and a bare 250 is a refusal. The match tests share one text with
 * the five required statistics and append other members to it, so each case differs from an
 * accepted answer by what it adds or changes.
 */
#include "game/backend/results/ksEnterSceneryResult.h"
#include "game/backend/results/ksMatchPlayedResult.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;

// Members without the enclosing braces, so a test can put more members before or after them. A
// member appended after this text must bring its own leading comma.
const char* s_Statistics = R"("matchPlayed":"21","matchWon":"12","perfectHit":"3","targetHit":"40","totalShots":"63")";

std::optional<ksMatchPlayedResult> MatchPlayed(const std::string& i_Members)
{
    // The braces are added here. Text that is not valid JSON would throw in parse, so every
    // refusal seen through this helper comes from Build.
    const json answer = json::parse("{" + i_Members + "}");
    return ksMatchPlayedResult::Build(&answer);
}
}

TEST(MatchRoadRecords, EnterScenery)
{
    struct Case
    {
        const char* answer;
        // Expected code and fee in that order; nullopt means that Build must refuse the answer.
        std::optional<std::pair<int, int>> record;
    };
    // A missing key reads 0, so {} is accepted as code 0 with fee 0. A key of the wrong type
    // refuses the whole answer: 0 without quotes, or an array as the fee. An array in place of the
    // object is refused too.
    const Case cases[] = {
        {R"({"code":"0","entryFee":"250"})", std::pair{0, 250}},
        {R"({"code":"1"})", std::pair{1, 0}},
        {"{}", std::pair{0, 0}},
        {R"({"code":0})", std::nullopt},
        {R"({"entryFee":[250]})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const json answer = json::parse(c.answer);
        const auto result = ksEnterSceneryResult::Build(&answer);
        // This has to be an ASSERT: once both sides agree, a present result implies that c.record
        // holds a pair, which the block below dereferences.
        ASSERT_EQ(result.has_value(), c.record.has_value()) << c.answer;
        if (result)
        {
            EXPECT_EQ(result->code(), c.record->first) << c.answer;
            EXPECT_EQ(result->entryFeePayed(), c.record->second) << c.answer;
        }
    }
    // Three different kinds of nothing: a null pointer, a JSON null, and a JSON string whose text
    // is null. Each must give no record.
    const json null = nullptr;
    const json nullText = "null";
    EXPECT_FALSE(ksEnterSceneryResult::Build(nullptr));
    EXPECT_FALSE(ksEnterSceneryResult::Build(&null));
    EXPECT_FALSE(ksEnterSceneryResult::Build(&nullText));
}

TEST(MatchRoadRecords, MatchPlayedCarriesRewardsLevelsAndStatistics)
{
    const auto result = MatchPlayed(std::string(R"("equippedWeapon":"w2","rewardCoins":"100","xpGained":"340","levelUp":"2",)"
                                                R"("level":"12","coins_levelUp":"50","bucks_levelUp":"3","weaponMaintenance":"87",)") +
                                    s_Statistics + R"(,"Achievements":["a", "", 5, "b"],"achievements":["lower"],"spinResult":[])");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->equippedWeapon(), "w2");
    // The level-up coins are added to the match reward: 100 + 50 = 150.
    EXPECT_EQ(result->totalRewardCoins(), 150);
    EXPECT_EQ(result->xpGained(), 340);
    // With level 12 and 2 levels gained, the first level reached is 12 - 2 + 1 = 11.
    EXPECT_EQ(result->level() - result->levelUp() + 1, 11); // levels 11 and 12 reached
    EXPECT_EQ(result->levelUpRewardBucks(), 3);
    EXPECT_EQ(result->weaponMaintenance(), 87);
    EXPECT_EQ(result->matchPlayed(), 21);
    EXPECT_EQ(result->matchWon(), 12);
    EXPECT_EQ(result->perfectHit(), 3);
    EXPECT_EQ(result->targetHit(), 40);
    EXPECT_EQ(result->shots(), 63);
    // The empty text and the number 5 are skipped without refusing the answer, leaving "a" and
    // "b". The lower-case "achievements" key adds nothing, as keys are case-sensitive.
    ASSERT_EQ(result->unlockedAchievementCount(), 2);
    EXPECT_EQ(result->GetUnlockedAchievement(0), "a");
    EXPECT_EQ(result->GetUnlockedAchievement(1), "b");
    EXPECT_EQ(result->GetUnlockedAchievement(2), "");
    // An empty "spinResult" array still makes a wheel, one with no spins. That differs from the
    // missing key tested below.
    ASSERT_TRUE(result->wheelResult());
    EXPECT_EQ(result->wheelResult()->spinResultCount(), 0);

    // Only the statistics are required: no other key gives 0, and no "spinResult" no wheel.
    const auto bare = MatchPlayed(s_Statistics);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->totalRewardCoins(), 0);
    EXPECT_EQ(bare->equippedWeapon(), "");
    EXPECT_FALSE(bare->wheelResult());
    const auto spins = MatchPlayed(std::string(s_Statistics) + R"(,"spinResult":[{"id":"b","type":"Coins","currency":"20"}])");
    ASSERT_TRUE(spins && spins->wheelResult());
    EXPECT_EQ(spins->wheelResult()->GetSpinResult(0)->currency(), 20);
}

TEST(MatchRoadRecords, MatchPlayedWithoutItsStatisticsIsRefused)
{
    // The totals replace the player's statistics; an answer that lacks one must not zero it.
    const std::string cases[] = {
        R"("rewardCoins":"100")",
        R"("matchPlayed":"21","matchWon":"12","perfectHit":"3","targetHit":"40")",
        R"("matchPlayed":"21","matchWon":null,"perfectHit":"3","targetHit":"40","totalShots":"63")",
        R"("matchPlayed":"21","matchWon":"x","perfectHit":"3","targetHit":"40","totalShots":"63")",
        R"("matchPlayed":21,"matchWon":"12","perfectHit":"3","targetHit":"40","totalShots":"63")",
        std::string(s_Statistics) + R"(,"rewardCoins":100)",
        std::string(s_Statistics) + R"(,"Achievements":{})",
        std::string(s_Statistics) + R"(,"spinResult":{})",
        std::string(s_Statistics) + R"(,"spinResult":[{"type":"Bucks","currency":2}])",
    };
    // Besides missing or unreadable statistics, the list holds complete statistics followed by a
    // malformed optional member. An optional key may be absent, but when present with the wrong
    // type it refuses the whole answer.
    for (const std::string& members : cases)
        EXPECT_FALSE(MatchPlayed(members)) << members;
    const json null = nullptr;
    const json nullText = "null";
    EXPECT_FALSE(ksMatchPlayedResult::Build(nullptr));
    EXPECT_FALSE(ksMatchPlayedResult::Build(&null));
    EXPECT_FALSE(ksMatchPlayedResult::Build(&nullText));
}
