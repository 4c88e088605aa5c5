/*
 * Checks that ksGameData loads its category, currency and event picture records, and what the
 * lookups answer when a record is absent or malformed. One test reads the engine's default data
 * folder; the other writes its own JSON into a temporary folder handed to the engine.
 * InitializeMain reads the records, so the files must be written before it, and lookups made
 * earlier find nothing.
 */
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "game/gamedata/resources/ksGameData.h"
#include "game/gamedata/constants/GameCategoryUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "BuildConfig.h"

using Kestrune::CurrencyType;
using Kestrune::GameCategory;
using Kestrune::GameCategoryUtils;

namespace
{
// An engine over a data folder of the test's own, holding the records it writes.
class ResourceDatabases : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so m_Dir is ready when m_Engine needs it. The
    // comma expression creates the folder first and then yields its path, so the folder exists
    // when the engine receives it.
    ResourceDatabases()
        : m_Dir(std::filesystem::temp_directory_path() / ("ks_resources_" + std::to_string(::getpid()))),
          m_Engine(Engine::Config{&m_Clock, (std::filesystem::create_directories(m_Dir), m_Dir.string())})
    {
        // One real picture for every entry that names it.
        std::filesystem::copy_file(std::filesystem::path(KS_DATA_DIR) / "Data/Game/GameCategory/icon_category_iron.png", m_Dir / "icon.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~ResourceDatabases() override { std::filesystem::remove_all(m_Dir); }

    // Takes a path relative to the test folder, without its extension. Parent folders are created
    // first because ofstream does not make them.
    void Write(const std::string& i_Path, const std::string& i_Text)
    {
        const std::filesystem::path file = m_Dir / (i_Path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before InitializeMain reads it.
        std::ofstream(file) << i_Text;
    }

    std::filesystem::path m_Dir;
    ManualClock m_Clock;
    Engine m_Engine;
};
}

TEST(ShippedResourceDatabases, GiveEveryCategoryAndCurrencyAPictureAndTheEventsADefault)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksGameData::InitializeMain();
    EXPECT_EQ(ksGameData::gameCategoryCountMain(), 3);
    EXPECT_EQ(ksGameData::currencyCountMain(), 2);
    for (GameCategory category : {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele})
    {
        ASSERT_NE(GameCategoryUtils::GetGameCategoryIcon(category), nullptr) << static_cast<int>(category);
        // White is also the answer for a missing category or an unreadable colour, so a different
        // colour shows that a real one was read.
        EXPECT_NE(GameCategoryUtils::GetGameCategoryColor(category), Color::white()) << static_cast<int>(category);
    }
    for (CurrencyType currency : {CurrencyType::Coins, CurrencyType::Bucks})
        EXPECT_NE(ksGameData::GetCurrencyDataMain(currency)->icon(), nullptr) << static_cast<int>(currency);
    const std::shared_ptr<Texture> icon = ksGameData::premiumTournamentsDefaultEventIconMain();
    ASSERT_NE(icon, nullptr);
    EXPECT_GT(icon->width(), 0);
    EXPECT_EQ(icon->width(), icon->height());
}

TEST_F(ResourceDatabases, TablesSkipEntriesWithoutACategoryCurrencyOrDescriptor)
{
    // Two of the six entries survive, the first Iron and Tele. The second Iron finds its category
    // taken, and Tele stays despite its bad colour because only the category decides.
    Write("Data/Game/GameCategory/GameCategoryDatabase", R"({"entries": [
        {"category": "None", "color": "FF0000"}, {"category": "Iron", "color": "#102030", "icon": "icon.png"}, null,
        {"category": "All", "color": "00FF00"}, {"category": "Tele", "color": "bad"}, {"category": "Iron", "color": "FFFFFF"}]})");
    // Coins alone has both a real currency and a descriptor, so the count below is 1.
    Write("Data/Game/Currency/CurrencyDatabase", R"({"entries": [{"currency": "Coins", "descriptor": {"icon": "icon.png"}},
        {"currency": "Bucks"}, {"currency": "None", "descriptor": {}}]})");

    // Starts as null and is filled only by the lookup after initialisation.
    const ksGameCategoryData* found = nullptr;
    EXPECT_FALSE(ksGameData::TryGetGameCategoryDataMain(GameCategory::Iron, found)) << "before initialisation";
    EXPECT_EQ(ksGameData::currencyCountMain(), 0);
    EXPECT_EQ(GameCategoryUtils::GetGameCategoryColor(GameCategory::Iron), Color::white());

    ksGameData::InitializeMain();
    EXPECT_EQ(ksGameData::gameCategoryCountMain(), 2);
    ASSERT_TRUE(ksGameData::TryGetGameCategoryDataMain(GameCategory::Iron, found));
    // The green part of #102030 is hexadecimal 20, which is 32, and colours are held as fractions
    // of 255. The leading # is accepted.
    EXPECT_FLOAT_EQ(found->color().g, 32.0f / 255.0f) << "the first entry of a category is kept";
    EXPECT_NE(found->icon(), nullptr);
    EXPECT_EQ(GameCategoryUtils::GetGameCategoryColor(GameCategory::Tele), Color::white()) << "a colour that does not read";
    EXPECT_EQ(GameCategoryUtils::GetGameCategoryIcon(GameCategory::Tele), nullptr);
    EXPECT_EQ(ksGameData::GetGameCategoryDataMain(GameCategory::Acog), nullptr);
    EXPECT_EQ(ksGameData::GetGameCategoryDataMain(GameCategory::All), nullptr);

    EXPECT_EQ(ksGameData::currencyCountMain(), 1);
    EXPECT_NE(ksGameData::GetCurrencyDataMain(CurrencyType::Coins)->icon(), nullptr);
    // A failed lookup must leave this null, so a caller cannot mistake it for a record.
    const ksCurrencyData* bucks = nullptr;
    EXPECT_FALSE(ksGameData::TryGetCurrencyDataMain(CurrencyType::Bucks, bucks));
    EXPECT_EQ(bucks, nullptr);
    EXPECT_TRUE(ksGameData::initializedMain());
    EXPECT_EQ(ksGameData::premiumTournamentsDefaultEventIconMain(), nullptr) << "no descriptor in this data folder";
}
