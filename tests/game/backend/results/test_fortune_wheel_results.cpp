/*
 * Checks how fortune wheel spins are read out of a login answer and how the same result type is
 * built from hand-set values. The JSON cases parse a text, pass it to
 * ksCheckLastLoginResult::Build, and then walk from the login result to its wheel and on to single
 * spins by index. The hand-made case fills the fake spin and wheel types and converts them with
 * BuildFromFake. Both routes return an optional that is empty when the input is refused, so a
 * missing wheel, an empty wheel and a refused answer are told apart.
 */
#include "game/backend/results/ksCheckLastLoginResult.h"
#include "game/backend/results/ksFakeWheelResult.h"

#include <gtest/gtest.h>

namespace
{
using nlohmann::json;
using SpinType = ksFortuneWheelSpinResult::SpinResultType;

// The parsed JSON is local and gone when this returns, so whatever the tests read from the result
// must be owned by it. The text has to be valid JSON, because json::parse throws on a syntax error
// before Build is reached.
std::optional<ksCheckLastLoginResult> Login(const char* i_Answer)
{
    const json answer = json::parse(i_Answer);
    return ksCheckLastLoginResult::Build(&answer);
}
}

TEST(FortuneWheelResults, SpinsOfTheLoginAnswerInOrder)
{
    const auto login = Login(
        R"({"spinResult":[{"id":"b1","type":"Coins","currency":"200"},)"
        R"({"id":"b2","type":"Crate","crateId":"c1","action":"upgrade","weapon_id":"w1","upgrade_id":"p1","achievements":["a1"]},)"
        R"({"id":"b3","type":"Respin"}]})");
    ASSERT_TRUE(login && login->hasWheelResult());
    const ksFortuneWheelResult& wheel = *login->wheelResult();
    ASSERT_EQ(wheel.spinResultCount(), 3);
    const ksFortuneWheelSpinResult& coins = *wheel.GetSpinResult(0);
    EXPECT_EQ(coins.bonusId(), "b1");
    EXPECT_EQ(coins.resultType(), SpinType::Coins);
    // The answer carries the amount as the text "200"; the record holds it as a number.
    EXPECT_EQ(coins.currency(), 200);
    const ksFortuneWheelSpinResult& crate = *wheel.GetSpinResult(1);
    EXPECT_EQ(crate.resultType(), SpinType::Crate);
    EXPECT_EQ(crate.crateId(), "c1");
    EXPECT_EQ(crate.crateResult(), Kestrune::CrateResult::Upgrade);
    EXPECT_EQ(crate.weaponId(), "w1");
    EXPECT_EQ(crate.upgradedPropertyId(), "p1");
    ASSERT_EQ(crate.unlockedAchievementCount(), 1);
    EXPECT_EQ(crate.GetUnlockedAchievement(0), "a1");
    // One id was unlocked, so index 1 is past the end and gives an empty text, while GetSpinResult
    // below answers a bad index with a null pointer.
    EXPECT_EQ(crate.GetUnlockedAchievement(1), "");
    EXPECT_EQ(wheel.GetSpinResult(2)->resultType(), SpinType::Respin);
    EXPECT_EQ(wheel.GetSpinResult(3), nullptr);
    EXPECT_EQ(wheel.GetSpinResult(-1), nullptr);
}

TEST(FortuneWheelResults, EachSpinReadsOnlyTheKeysOfItsType)
{
    struct Case
    {
        const char* spin;
        SpinType type;
        int currency;
        Kestrune::CrateResult crate;
        const char* weapon;
        const char* property;
    };
    // The type decides which keys count: Bucks with currency "2" and a weapon_id gives 2 and no
    // weapon, and a Crate ignores its currency "5". The action narrows it further, as "recharge"
    // keeps the weapon but drops upgrade_id, and the unknown "melt" drops both. Type names match
    // by exact case, so "coins" is None and its "9" is not read.
    const Case cases[] = {
        {R"({"id":"b","type":"Coins"})", SpinType::Coins, 0, Kestrune::CrateResult::None, "", ""},
        {R"({"type":"Bucks","currency":"2","weapon_id":"w"})", SpinType::Bucks, 2, Kestrune::CrateResult::None, "", ""},
        {R"({"type":"Crate","currency":"5","action":"weapon","weapon_id":"w"})", SpinType::Crate, 0,
            Kestrune::CrateResult::NewWeapon, "w", ""},
        {R"({"type":"Crate","action":"recharge","weapon_id":"w","upgrade_id":"p"})", SpinType::Crate, 0,
            Kestrune::CrateResult::Repair, "w", ""},
        {R"({"type":"Crate","action":"melt","weapon_id":"w"})", SpinType::Crate, 0, Kestrune::CrateResult::None, "", ""},
        {R"({"type":"coins","currency":"9"})", SpinType::None, 0, Kestrune::CrateResult::None, "", ""},
        {R"({"currency":"9"})", SpinType::None, 0, Kestrune::CrateResult::None, "", ""},
    };
    for (const Case& c : cases)
    {
        // The joined string is a temporary that lives until the end of this statement, long enough
        // for Login to parse it.
        const auto login = Login((std::string(R"({"spinResult":[)") + c.spin + "]}").c_str());
        ASSERT_TRUE(login && login->wheelResult() && login->wheelResult()->spinResultCount() == 1) << c.spin;
        const ksFortuneWheelSpinResult& spin = *login->wheelResult()->GetSpinResult(0);
        EXPECT_EQ(spin.resultType(), c.type) << c.spin;
        EXPECT_EQ(spin.currency(), c.currency) << c.spin;
        EXPECT_EQ(spin.crateResult(), c.crate) << c.spin;
        EXPECT_EQ(spin.weaponId(), c.weapon) << c.spin;
        EXPECT_EQ(spin.upgradedPropertyId(), c.property) << c.spin;
    }
}

TEST(FortuneWheelResults, LoginAnswersWithAndWithoutSpins)
{
    // List elements that are not objects are skipped, not refused: five elements leave one spin.
    const auto oneSpin = Login(R"({"spinResult":[null, 3, "x", [], {"id":"b1","type":"Bucks","currency":"2"}]})");
    ASSERT_TRUE(oneSpin && oneSpin->wheelResult());
    EXPECT_EQ(oneSpin->wheelResult()->spinResultCount(), 1);
    // An empty list still makes a wheel, with zero spins; a missing or null list makes none.
    const auto empty = Login(R"({"spinResult":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->hasWheelResult());
    EXPECT_EQ(empty->wheelResult()->spinResultCount(), 0);
    for (const char* none : {"{}", R"({"spinResult":null})"})
    {
        const auto login = Login(none);
        ASSERT_TRUE(login) << none;
        EXPECT_FALSE(login->hasWheelResult()) << none;
    }
    // A refused kind anywhere in a spin makes the whole answer malformed.
    for (const char* malformed : {R"({"spinResult":{}})", R"({"spinResult":[{"type":"Coins","currency":200}]})",
             R"({"spinResult":[{"type":"Crate","achievements":{}}]})", R"({"spinResult":[{"type":"Coins"}, {"id":"b","type":"Crate","crateId":"c","achievements":"a1"}]})", "[]"})
        EXPECT_FALSE(Login(malformed).has_value()) << malformed;
    EXPECT_FALSE(ksCheckLastLoginResult::Build(nullptr).has_value());
    // A JSON null and a JSON string holding the word null are different values, and both are
    // refused.
    const json null = nullptr;
    const json nullText = "null";
    EXPECT_FALSE(ksCheckLastLoginResult::Build(&null).has_value());
    EXPECT_FALSE(ksCheckLastLoginResult::Build(&nullText).has_value());
}

TEST(FortuneWheelResults, HandMadeWheel)
{
    ksFakeSpinResult bucks;
    bucks.SetBonusId("b7");
    bucks.SetResultType(SpinType::Bucks);
    bucks.SetCurrency(3);
    bucks.SetWeaponId("kept");
    ksFakeWheelResult fake;
    // An empty slot counts in the fake list but is dropped by BuildFromFake, so the spin at fake
    // index 1 becomes spin 0 of the wheel.
    fake.SetSpins(ksFakeWheelResult::SpinList{std::nullopt, bucks});
    EXPECT_EQ(fake.spinCount(), 2);
    EXPECT_EQ(fake.GetFakeSpinResult(0), nullptr);

    const auto wheel = ksFortuneWheelResult::BuildFromFake(&fake);
    ASSERT_TRUE(wheel);
    ASSERT_EQ(wheel->spinResultCount(), 1);
    EXPECT_EQ(wheel->GetSpinResult(0)->bonusId(), "b7");
    EXPECT_EQ(wheel->GetSpinResult(0)->currency(), 3);
    EXPECT_EQ(wheel->GetSpinResult(0)->weaponId(), "kept"); // copied whatever the type

    // Without SetSpins the fake still converts, to a wheel with no spins; only a null pointer is
    // refused.
    const ksFakeWheelResult noList;
    EXPECT_EQ(noList.spinCount(), 0);
    EXPECT_EQ(ksFortuneWheelResult::BuildFromFake(&noList)->spinResultCount(), 0);
    EXPECT_FALSE(ksFortuneWheelResult::BuildFromFake(nullptr).has_value());
    EXPECT_FALSE(ksFortuneWheelSpinResult::BuildFromFake(nullptr).has_value());
}
