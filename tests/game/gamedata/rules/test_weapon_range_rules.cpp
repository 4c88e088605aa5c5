/*
 * Checks weapon stats, shooting-range lookup and the metre/yard conversion against a small
 * catalogue built in JSON. The fixture starts the settings and back-end services and parses the
 * catalogue before each test; the static rule classes then answer from that catalogue, the
 * player's owned weapons and the stored unit setting. Records are compared by id, so a failed
 * lookup shows up as plain text. The catalogue holds dangling ids, a duplicate and mixed case, and
 * many expected values depend on the order of its records.
 */
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using nlohmann::json;
using namespace Kestrune;

namespace
{
// Turns a null record into the text "null", so a failed lookup can be compared and printed like
// any other id instead of being dereferenced.
std::string Id(const auto* i_Record) { return i_Record ? i_Record->id() : std::string("null"); }

// Member order matters here: m_File is built from m_Dir, and the engine takes the address of
// m_Clock, so the clock must be constructed first and destroyed last. The process id and test name
// in the directory keep parallel runs from sharing one settings file.
class WeaponRangeRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeyValueStore::UseSharedFile(m_File);
        GameSettings::InitializeMain();
        ksPlayFabManager::InitializeMain();
        // W1 has a valid precision ladder (P2 to P3) but a total step count of 0, and its last
        // range R9 is not in the range list. W2 starts its precision at P9, which does not exist
        // either. The tests rely on these gaps.
        const json weapons = json::array({
            {{"id", "W1"}, {"category", "iron"}, {"maintenance", "20"}, {"precisionmin", "P2"}, {"precisionmax", "P3"},
             {"precisiontotstep", "0"}, {"rangemin", "R1"}, {"rangemax", "R9"}, {"timemin", "10"}, {"timestep", "0.5"},
             {"timetotstep", "4"}, {"sightid", "S1"}},
            {{"id", "W2"}, {"category", "tele"}, {"maintenance", "8"}, {"precisionmin", "P9"}, {"precisionmax", "P4"}},
        });
        // Builds a list of records that carry nothing but an id; their order in the list is the
        // order of the ladder.
        const auto ids = [](std::initializer_list<const char*> i_Ids) {
            json list = json::array();
            for (const char* id : i_Ids)
                list.push_back({{"id", id}});
            return list.dump();
        };
        // The order gives the positions used in RangesByCategoryAndPosition, so a new record must
        // not be slipped in between. "Iron" with a capital must still count as the iron category.
        const json sceneries = json::array({
            {{"id", "TrainIron"}, {"weaponscat", "iron"}, {"training", "1"}},
            {{"id", "Iron1"}, {"weaponscat", "iron"}},
            {{"id", "ScenarioTutorial"}, {"weaponscat", "iron"}},
            {{"id", "Acog1"}, {"weaponscat", "acog"}},
            {{"id", "Iron2"}, {"weaponscat", "Iron"}},
        });
        const std::vector<PlayFabEntry> entries = {
            {"Weapons", weapons.dump()},
            {"WeaponPrecision", ids({"P1", "P2", "P3", "P4"})},
            {"WeaponRange", ids({"R1", "R2"})},
            {"Sight", ids({"S1"})},
            {"MinMaxValue", json::array({{{"id", "Precision"}, {"min", "3"}, {"max", "90"}}, {{"id", "Precision"}, {"min", "7"}}}).dump()},
            {"Scenario", sceneries.dump()},
        };
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // half-read catalogue.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData(entries)) << ksPlayFabManager::titleDataMain()->lastParseError();
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    static ksPlayFabPlayerData& PlayerData() { return *ksPlayFabManager::playerDataMain(); }

    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_rules_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string m_File = (m_Dir / "prefs.json").string();
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
};
}

TEST_F(WeaponRangeRules, StatsWalkTheLadderBetweenTheWeaponsFirstAndLastRecord)
{
    const ksTDWeapon* w1 = WeaponUtils::GetTDWeapon("W1");
    ASSERT_NE(w1, nullptr);
    // The step is clamped to the ladder's two records: 5 ends on the last one, P3, and -1 on the
    // first, P2.
    const std::vector<std::pair<int, std::string>> steps = {{0, "P2"}, {1, "P3"}, {5, "P3"}, {-1, "P2"}};
    for (const auto& [step, expected] : steps)
        EXPECT_EQ(Id(WeaponUtils::GetPrecision(w1, step)), expected) << step;
    EXPECT_EQ(Id(WeaponUtils::GetMaxPrecision("W1")), "P2") << "a total step count of 0 gives the first record";
    EXPECT_EQ(Id(WeaponUtils::GetMinPrecision("W1")), "P2");
    EXPECT_EQ(Id(WeaponUtils::GetRange("W1", 0)), "null") << "a last id that names no record";
    EXPECT_EQ(Id(WeaponUtils::GetPrecision("W2", 0)), "null") << "a first id that names no record";
    // Without a step the player's own upgrade step is used, so a weapon that has not been given
    // yet has no precision record.
    EXPECT_EQ(Id(WeaponUtils::GetPrecision("W1")), "null") << "not owned";
    EXPECT_EQ(Id(WeaponUtils::GetPrecision("Nope", 0)), "null");
    EXPECT_EQ(Id(WeaponUtils::GetWeaponSight("W1")), "S1");
    EXPECT_EQ(WeaponUtils::precisionMin(), 3) << "the first interval of the id";
    EXPECT_EQ(WeaponUtils::precisionMax(), 90);
    EXPECT_EQ(WeaponUtils::zoomMax(), 0);

    WeaponUtils::GiveWeaponToPlayer("W1");
    ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon("W1");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->maintenance(), 20);
    // Wear and one upgrade move the weapon away from its starting state; if the second give
    // replaced or reset it, maintenance would be back at 20 and precision at P2.
    owned->SetMaintenance(3);
    WeaponUtils::UpgradePlayerWeapon("W1", "Precision");
    WeaponUtils::GiveWeaponToPlayer("W1");
    EXPECT_EQ(PlayerData().playerWeapons().weaponCount(), 1);
    EXPECT_EQ(owned->maintenance(), 3) << "giving an owned weapon changes nothing";
    EXPECT_EQ(Id(WeaponUtils::GetPrecision(*owned)), "P3");
    EXPECT_EQ(WeaponUtils::GetStatIds(*owned).precision, "P3");
    EXPECT_EQ(WeaponUtils::GetStatIds(*owned).range, "");

    WeaponUtils::UpgradePlayerWeapon("W1", "precision");
    EXPECT_EQ(owned->precisionStep(), 1) << "stat ids are case-sensitive";
    // The time is timemin plus timestep for each step, counted up to timetotstep: 10 + 0.5 * 4 =
    // 12, although the stored step goes on to 6.
    for (int i = 0; i < 6; ++i)
        WeaponUtils::UpgradePlayerWeapon("W1", "Time");
    EXPECT_EQ(owned->timeStep(), 6) << "no cap on the step";
    EXPECT_FLOAT_EQ(WeaponUtils::GetTime("W1"), 12.0f) << "the time itself stops at the total steps";
    WeaponUtils::RepairPlayerWeapon("W1");
    EXPECT_EQ(owned->maintenance(), 20);

    // Neither Nope nor Unknown is in the catalogue, and Unknown is put straight into the player's
    // list, past the give rule. The count of 2 is therefore W1 and W2.
    WeaponUtils::GiveWeaponToPlayer("Nope");
    PlayerData().playerWeapons().AddWeapon(std::make_unique<ksPDPlayerWeapon>("Unknown"));
    WeaponUtils::GiveWeaponToPlayer("W2");
    EXPECT_EQ(WeaponUtils::GetPlayerWeaponCount(GameCategory::All), 2) << "a weapon the catalogue lacks does not count";
    EXPECT_EQ(WeaponUtils::GetPlayerWeaponCount(GameCategory::Tele), 1);
    EXPECT_EQ(WeaponUtils::GetPlayerWeaponCount(GameCategory::Acog), 0);

    std::vector<std::string> events;
    PlayerData().equippedWeapon().onWeaponChangedEvent().Subscribe([&](const std::string& i_Id) { events.push_back(i_Id); });
    WeaponUtils::SetEquippedWeaponId("W2");
    // Equipping the weapon that is already equipped raises no second event.
    WeaponUtils::SetEquippedWeaponId("W2");
    EXPECT_EQ(events, std::vector<std::string>{"W2"});
    EXPECT_EQ(Id(WeaponUtils::equippedTDWeapon()), "W2");
    EXPECT_EQ(WeaponUtils::GetWeaponCategory("W2"), GameCategory::Tele);
}

TEST_F(WeaponRangeRules, RangesByCategoryAndPosition)
{
    struct Case
    {
        GameCategory category;
        int index;
        bool excludeTraining;
        std::string expected;
    };
    // Positions count only the records left after filtering. Excluding training drops
    // ScenarioTutorial as well as TrainIron, so Iron leaves Iron1 and Iron2, and position 2 gives
    // null. With training included, position 2 is ScenarioTutorial. All spans the categories, but
    // position 5 is past the five records.
    const std::vector<Case> cases = {
        {GameCategory::Iron, 0, true, "Iron1"},  {GameCategory::Iron, 0, false, "TrainIron"}, {GameCategory::Iron, 1, true, "Iron2"},
        {GameCategory::Iron, 2, false, "ScenarioTutorial"}, {GameCategory::All, 1, true, "Acog1"}, {GameCategory::Iron, 2, true, "null"},
        {GameCategory::None, 0, false, "null"}, {GameCategory::Acog, -1, false, "null"}, {GameCategory::All, 5, false, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Id(SceneryUtils::GetTDSceneryByIndex(c.category, c.index, c.excludeTraining)), c.expected)
            << static_cast<int>(c.category) << " " << c.index << " " << c.excludeTraining;
    EXPECT_EQ(Id(SceneryUtils::GetTrainingScenery(GameCategory::Iron)), "TrainIron");
    EXPECT_EQ(Id(SceneryUtils::GetTrainingScenery(GameCategory::All)), "null") << "All matches only ranges of category All";
    EXPECT_EQ(SceneryUtils::GetSceneryCategory("Iron2"), GameCategory::Iron);
    EXPECT_EQ(SceneryUtils::GetSceneryCategory("Nope"), GameCategory::None);
}

TEST_F(WeaponRangeRules, DistancesInMetresOrYards)
{
    EXPECT_TRUE(MeasuringUnit::useMeters()) << "no entry is metres";
    EXPECT_EQ(MeasuringUnit::AdaptTargetDistance("100-200-300"), "100-200-300");
    MeasuringUnit::SetUseYards(true);
    EXPECT_EQ(GameSettings::GetIntMain("Metri"), 1);
    EXPECT_EQ(MeasuringUnit::unitLabel(), "lbl_wea_txt_03_y");
    EXPECT_EQ(MeasuringUnit::optionLabel(), "btn_opt06_yard");
    // Each part between dashes is converted on its own and rounded to the nearest yard: 200 *
    // 1.09361 = 218.7 gives 219, and 25 gives 27.3, so 27. Commas are read as thousands
    // separators, unreadable text counts as 0, and a value too large for an int stops at its
    // maximum.
    const std::vector<std::pair<std::string, std::string>> distances = {
        {"100-200-300", "109-219-328"}, {"50", "55"}, {"25", "27"}, {"", "0"}, {"abc-10", "0-11"}, {"1e30", "2147483647"},
        {"1,000", "1094"}, {"1,000-2,000", "1094-2187"}};
    for (const auto& [text, yards] : distances)
        EXPECT_EQ(MeasuringUnit::AdaptTargetDistance(text), yards) << text;
    EXPECT_FLOAT_EQ(MeasuringUnit::Adapt(100.0f), 109.361f);
    EXPECT_FLOAT_EQ(MeasuringUnit::ToMeters(100.0f), 91.44f);

    GameSettings::SetIntMain("Metri", 2);
    EXPECT_TRUE(MeasuringUnit::useYards()) << "any value but 0 is yards";
    MeasuringUnit::SetUseMeters(true);
    EXPECT_EQ(GameSettings::GetIntMain("Metri"), 0);
    EXPECT_FLOAT_EQ(MeasuringUnit::Adapt(100.0f), 100.0f);
}
