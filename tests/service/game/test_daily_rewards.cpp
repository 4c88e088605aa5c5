/*
 * Checks the wheel spin that CheckLastLogin grants on a player's first login of a UTC day,
 * comparing the parsed answer with the stored balances. The fixture's clock m_Now decides which
 * day it is and m_Draws fixes the random choices, so both have to be set before the login they are
 * meant for. A new player starts with 500 of currency 01 and 5 of currency 02, and the expected
 * balances build on that.
 */
#include "GameServerFixture.h"

#include "game/backend/results/ksCheckLastLoginResult.h"

namespace
{
class DailyRewardTest : public GameServerFixture
{
protected:
    std::optional<ksCheckLastLoginResult> LastLogin(const Session& i_Session, const char* i_Skip = "false")
    {
        // The flag travels as text, because the service refuses a JSON boolean for it.
        const json answer = Result("CheckLastLogin", {{"forceSkipSpin", i_Skip}}, i_Session.ticket);
        return ksCheckLastLoginResult::Build(&answer);
    }
};
}

TEST_F(DailyRewardTest, TheFirstLoginOfADayGrantsTheDailySpinOnce)
{
    const Session s = NewPlayer("p");
    m_Draws = {0}; // B1: 100 coins
    std::optional<ksCheckLastLoginResult> first = LastLogin(s);
    ASSERT_TRUE(first && first->wheelResult());
    ASSERT_EQ(first->wheelResult()->spinResultCount(), 1);
    const ksFortuneWheelSpinResult* spin = first->wheelResult()->GetSpinResult(0);
    EXPECT_EQ(spin->bonusId(), "B1");
    EXPECT_EQ(spin->resultType(), ksFortuneWheelSpinResult::SpinResultType::Coins);
    EXPECT_EQ(spin->currency(), 100);
    EXPECT_EQ(Balance(s, "01"), 600);

    // The rest of the day: no spin.
    m_Now += 13 * 3600 * 1000;
    // Steps of 13 and then 2 hours put midnight between them only if the fixture's clock starts
    // from 09:00 up to 11:00 UTC; another start time breaks this test.
    std::optional<ksCheckLastLoginResult> again = LastLogin(s);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->hasWheelResult());
    EXPECT_EQ(Balance(s, "01"), 600);

    // Past midnight UTC: a new day.
    m_Now += 2 * 3600 * 1000;
    m_Draws = {1};
    std::optional<ksCheckLastLoginResult> next = LastLogin(s);
    ASSERT_TRUE(next && next->wheelResult() && next->wheelResult()->spinResultCount() == 1);
    EXPECT_EQ(next->wheelResult()->GetSpinResult(0)->currency(), 2);
    EXPECT_EQ(Balance(s, "02"), 7);
}

TEST_F(DailyRewardTest, ARespinDrawsAgainFromTheNextSpinsListAndACrateSpinOpensTheCrate)
{
    const Session s = NewPlayer("p");
    // B4 respins; spin 2 may only stop on B1 or B2 (its own list): draw 1 is B2.
    m_Draws = {3, 1};
    std::optional<ksCheckLastLoginResult> result = LastLogin(s);
    ASSERT_TRUE(result && result->wheelResult());
    ASSERT_EQ(result->wheelResult()->spinResultCount(), 2);
    EXPECT_EQ(result->wheelResult()->GetSpinResult(0)->resultType(), ksFortuneWheelSpinResult::SpinResultType::Respin);
    EXPECT_EQ(result->wheelResult()->GetSpinResult(1)->bonusId(), "B2");
    EXPECT_EQ(Balance(s, "02"), 7);

    const Session t = NewPlayer("t");
    // The 2 stops the wheel on B3 and the crate takes the rest: 10 picks a new weapon, the next 0
    // its rarity, the last 0 the weapon.
    m_Draws = {2, 10, 0, 0}; // B3, the crate: a new weapon of Rar01
    std::optional<ksCheckLastLoginResult> crate = LastLogin(t);
    ASSERT_TRUE(crate && crate->wheelResult() && crate->wheelResult()->spinResultCount() == 1);
    const ksFortuneWheelSpinResult* spin = crate->wheelResult()->GetSpinResult(0);
    EXPECT_EQ(spin->resultType(), ksFortuneWheelSpinResult::SpinResultType::Crate);
    EXPECT_EQ(spin->crateId(), "Crate01");
    EXPECT_EQ(spin->crateResult(), Kestrune::CrateResult::NewWeapon);
    EXPECT_EQ(spin->weaponId(), "Weap02_Iron");
    EXPECT_EQ(Stored(t, "playerweapon")["playerweapon"].size(), 2u);
    EXPECT_EQ(Balance(t, "01"), 500); // a crate won is not paid for
}

TEST_F(DailyRewardTest, ASkippedSpinStillCountsTheDayAndBadParametersChangeNothing)
{
    const Session s = NewPlayer("p");
    const json before = Snapshot(s);
    EXPECT_TRUE(Fails("CheckLastLogin", {{"forceSkipSpin", "maybe"}}, s.ticket));
    EXPECT_TRUE(Fails("CheckLastLogin", {{"forceSkipSpin", false}}, s.ticket));
    EXPECT_EQ(Snapshot(s), before);
    std::optional<ksCheckLastLoginResult> skipped = LastLogin(s, "true");
    ASSERT_TRUE(skipped);
    EXPECT_FALSE(skipped->hasWheelResult());
    // Asking without the skip still gives no spin, so the skipped one used up the day.
    EXPECT_FALSE(LastLogin(s)->hasWheelResult());
    // The day is counted although the snapshot stays equal, so Snapshot does not show the login
    // record.
    EXPECT_EQ(Snapshot(s), before);
}
