/*
 * Checks the static accessors of the game options in three states: before the service exists,
 * after it starts without a record, and after it copies one. Starting the service again replaces
 * its values with those of the record passed in. The engine fixture gives each test a fresh start.
 */
#include "engine/core/Engine.h"
#include "game/gamedata/state/ksGameOptions.h"

#include <gtest/gtest.h>

namespace
{
class GameOptions : public ::testing::Test
{
protected:
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
};
}

TEST_F(GameOptions, TwinsAreNeutralBeforeTheServiceExists)
{
    EXPECT_FALSE(ksGameOptions::debugModeMain());
    EXPECT_EQ(ksGameOptions::localServerAddressMain(), "");
    ksGameOptions::sendGAEventsMain(true);
    // A null record is accepted and leaves the service on its own defaults, where debug mode is
    // off; a default-constructed record has it on.
    ksGameOptions::InitializeMain(nullptr);
    EXPECT_FALSE(ksGameOptions::sendGAEventsMain()) << "a write before the service existed is dropped";
    EXPECT_EQ(ksGameOptions::localServerAddressMain(), "127.0.0.1") << "the service's own defaults without a record";
    EXPECT_FALSE(ksGameOptions::debugModeMain());
    EXPECT_EQ(ksGameOptions::localServerPortMain(), "");
}

TEST_F(GameOptions, TheRecordIsCopiedOnEveryInitialisation)
{
    ksGameOptionsConfig config;
    EXPECT_TRUE(config.debugMode()) << "the record's default";
    config.SetForceCustomId(true);
    config.SetForcedCustomId("tester-7");
    config.SetLocalServerPort("8080");
    ksGameOptions::InitializeMain(&config);
    EXPECT_TRUE(ksGameOptions::debugModeMain());
    EXPECT_TRUE(ksGameOptions::forceCustomIdMain());
    EXPECT_EQ(ksGameOptions::forcedCustomIdMain(), "tester-7");
    // This write reaches only the service's copy, not the record, so the second initialisation
    // below undoes it.
    ksGameOptions::printAdjustEventsMain(true);
    EXPECT_TRUE(ksGameOptions::printAdjustEventsMain());
    // Changing the record has no effect on the running service until it is initialised again.
    config.SetLocalServerPort("9090");
    ksGameOptions::InitializeMain(&config);
    EXPECT_EQ(ksGameOptions::localServerPortMain(), "9090");
    EXPECT_FALSE(ksGameOptions::printAdjustEventsMain()) << "copied again from the record";
}

TEST_F(GameOptions, TheShippedRecordLoadsAndAMissingOneGivesNothing)
{
    const std::optional<ksGameOptionsConfig> shipped = ksGameOptionsConfig::Load(ksGameOptionsConfig::s_ResourcePath);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->localServerAddress(), "127.0.0.1");
    EXPECT_FALSE(ksGameOptionsConfig::Load("Config/NoSuchRecord"));
}
