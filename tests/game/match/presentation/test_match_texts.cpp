/*
 * Checks the texts a match shows: turn message, zero range hint, and coloured score text with its
 * effect name. A fixture points the key-value store at a directory of its own and loads the
 * English strings. Each test then sets the distance unit or builds a target with score bands, and
 * compares whole strings, so a changed line break, sign or rounding fails.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/match/presentation/MatchTextUtils.h"
#include "game/match/shooting/ksTargetObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using Kestrune::MatchTextUtils;
using Kestrune::MeasuringUnit;

namespace
{
class MatchTextTest : public ::testing::Test
{
protected:
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_texts_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Declared before the engine, which is given its address, so the clock also outlives the
    // engine on destruction.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    void SetUp() override
    {
        // Comes before the settings are initialised, so that whatever they keep in the store lands
        // in this test's directory.
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
    }
    void TearDown() override
    {
        KeyValueStore::UseSharedFile("");
        // A failed deletion goes into this code instead of throwing.
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
};

TEST_F(MatchTextTest, TurnMessagesInMetresAndYards)
{
    // The distance is cut down but the alert is not: 350 m are 382.8 yd, shown as 382, while 50 m
    // are 54.7 yd, shown as 55.
    const struct
    {
        bool meters, showTurnInfo, playerTurn;
        float distance, range;
        const char* message;
        const char* alert;
    } cases[] = {
        {true, true, true, 350, 300, "Your turn\nShot: 2/5\nDistance: 350 m", "Zero range: -50 m"},
        {false, true, true, 350, 300, "Your turn\nShot: 2/5\nDistance: 382 yd", "Zero range: -55 yd"},
        {true, false, true, 249.9f, 300, "Shot: 2/5\nDistance: 249 m", ""},
        {true, true, false, 500, 0, "Opponent's turn\nShot: 2/5\nDistance: 500 m", ""}, // no range: no alert
    };
    for (const auto& c : cases)
    {
        MeasuringUnit::SetUseMeters(c.meters);
        std::string message, alert;
        MatchTextUtils::BuildTurnMessage(c.showTurnInfo, c.playerTurn, 2, 5, c.distance, c.range, message, alert);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(alert, c.alert);
    }
}

TEST_F(MatchTextTest, TheHintShowsBeyondTheRangeAndARangeOfZeroIsBeyondEverything)
{
    MeasuringUnit::SetUseMeters(true);
    // Unlike the turn message, which gives no alert for range 0, the hint counts it as exceeded.
    // At exactly the range it stays hidden.
    EXPECT_TRUE(MatchTextUtils::HintVisible(100, 0));
    EXPECT_EQ(MatchTextUtils::BuildZeroRangeText(100, 0), "Zero range: -100 m");
    EXPECT_EQ(MatchTextUtils::BuildZeroRangeText(99.5f, 0), "Zero range: -100 m");
    EXPECT_FALSE(MatchTextUtils::HintVisible(300, 300));
}

TEST_F(MatchTextTest, ScoreTextColoursTheShootTextOfTheScoreBand)
{
    ksPlayFabManager::InitializeMain();
    ASSERT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
    ksTargetObject* target = SceneObject::Create("target")->AddComponent<ksTargetObject>();
    target->SetNumRanges(3);
    // Neighbouring bands share their edge value, so 9.45 belongs to the second and 9.53 to the
    // third.
    target->SetRange(0, 0, 5, "ST_BAD");
    target->SetRange(1, 5, 9.5f, "ST_GREAT");
    target->SetRange(2, 9.5f, 11, "ST_NOSUCH");
    target->SetDecimalPoints(1);
    EXPECT_EQ(MatchTextUtils::GetScoreText(9.53f, target), "");    // a band without a shoot text
    EXPECT_EQ(MatchTextUtils::GetScoreText(9.45f, target), "[43A047]Great![-]\n9.4");
    EXPECT_EQ(MatchTextUtils::GetTargetEffect(9.45f, target), "GREAT");
    target->SetDecimalPoints(0);
    // With decimal points at 0 the score is printed unshortened, 4.53 and not 4.
    EXPECT_EQ(MatchTextUtils::GetScoreText(4.53f, target), "[E53935]Bad[-]\n4.53");
    EXPECT_EQ(MatchTextUtils::GetScoreText(12.0f, target), ""); // no band holds it
    EXPECT_EQ(MatchTextUtils::GetScoreText(4.0f, nullptr), "");
}
}
