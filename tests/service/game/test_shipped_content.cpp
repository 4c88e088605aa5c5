// The game's server rules over the content the game ships: its title data and seed replays.
#include "service/ServiceFixture.h"

#include "game/backend/results/ksSelectOpponentResult.h"
#include "service/ServiceContent.h"
#include "service/game/GameTitleData.h"
#include "service/game/ReplayCheck.h"

#include <fstream>
#include <sstream>
#include "BuildConfig.h"

namespace
{
using nlohmann::json;

class ShippedContentTest : public ServiceFixture
{
protected:
    json Result(const std::string& i_Name, const json& i_Parameters, const std::string& i_Ticket)
    {
        const json data = Ok("ExecuteCloudScript", {{"FunctionName", i_Name}, {"FunctionParameter", i_Parameters}}, i_Ticket);
        EXPECT_FALSE(data.contains("Error")) << i_Name << ": " << data.dump();
        return data["FunctionResult"];
    }
};
}

TEST_F(ShippedContentTest, EveryRankedRangeHasAnOpponentFromItsFirstLevelToTheLast)
{
    const GameTitleData title = GameTitleData::Read(ServiceContent::Load(KS_DATA_DIR));
    ASSERT_FALSE(title.ranges.empty());
    const Session s = Login("player");
    int ranked = 0;
    for (const GameRange& range : title.ranges)
    {
        if (!range.ranked())
            continue;
        ++ranked;
        for (int64_t level : {std::max<int64_t>(1, range.entryLevel), title.maxLevel()})
        {
            Ok("UpdatePlayerStatistics", {{"Statistics", json::array({{{"StatisticName", "level"}, {"Value", level}}})}}, s.ticket);
            const json answer = Result("selectOpponent", {{"scenary", range.id}, {"level", level}, {"platform", ""}}, s.ticket);
            const std::optional<ksSelectOpponentResult> opponent = ksSelectOpponentResult::Build(&answer);
            ASSERT_TRUE(opponent) << range.id << " " << level;
            ASSERT_TRUE(opponent->replay()) << range.id << " " << level;
            EXPECT_GT(opponent->replay()->turnCount(), 0);
            EXPECT_LE(std::abs(opponent->level() - level), 5) << range.id << " " << level;
            EXPECT_FALSE(opponent->displayName()->empty());
        }
    }
    EXPECT_GT(ranked, 0);
}

TEST_F(ShippedContentTest, ANewPlayerEntersTheFirstRangeWithTheStartingWeapon)
{
    const Session s = Login("player");
    EXPECT_EQ(Result("CheckUser", nullptr, s.ticket), "CHECK_COMPLETED");
    const json data = Ok("GetUserData", json::object(), s.ticket)["Data"];
    ASSERT_TRUE(data.contains("EquippedWeapon"));
    const GameTitleData title = GameTitleData::Read(ServiceContent::Load(KS_DATA_DIR));
    const GameRange* first = nullptr;
    for (const GameRange& range : title.ranges)
        if (range.ranked() && range.entryLevel <= 1 && title.FindWeapon(data["EquippedWeapon"]["Value"])->category == range.category)
        {
            first = &range;
            break;
        }
    ASSERT_TRUE(first);
    const json answer = Result("EnterScenery", {{"sceneryId", first->id}, {"equippedWeaponId", data["EquippedWeapon"]["Value"]}, {"adWatched", "0"}}, s.ticket);
    EXPECT_EQ(answer["code"], "0");
    EXPECT_EQ(answer["entryFee"], std::to_string(first->bet));
}

TEST_F(ShippedContentTest, EverySeedReplayPassesTheUploadChecksAndIsForARankedRange)
{
    std::ifstream in(std::string(KS_DATA_DIR) + "/Service/SeedReplays.json");
    std::stringstream text;
    text << in.rdbuf();
    const json seeds = json::parse(text.str());
    const GameTitleData title = GameTitleData::Read(ServiceContent::Load(KS_DATA_DIR));
    ASSERT_FALSE(seeds["replays"].empty());
    for (const json& seed : seeds["replays"])
    {
        std::string error;
        EXPECT_TRUE(ReplayCheck::Read(seed["file"].get<std::string>(), &error)) << seed["scenery"] << " " << seed["level"] << ": " << error;
        const GameRange* range = title.FindRange(seed["scenery"].get<std::string>());
        ASSERT_TRUE(range && range->ranked()) << seed["scenery"];
        EXPECT_GE(seed["level"].get<int64_t>(), range->entryLevel);
        EXPECT_LE(seed["level"].get<int64_t>(), title.maxLevel());
    }
}
