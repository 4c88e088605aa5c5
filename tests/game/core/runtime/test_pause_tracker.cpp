/*
 * Checks how the pause service freezes game time while the application is away and reports the
 * seconds spent away on return. Tests drive the engine's pause notifications and a manual UTC
 * clock, and a subscribed listener records what the service raises. The service must be
 * initialised before it reacts, so most tests do that first. Time scale and departure time are the
 * state that must survive odd sequences of notifications.
 */
#include "engine/core/Engine.h"
#include "game/core/runtime/ApplicationPauseManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Listener
{
    int paused = 0;
    // Holds one entry per return, in order, so tests can check both the value and how often the
    // event fired.
    std::vector<float> returns;
    void OnPaused() { ++paused; }
    void OnUnpaused(float i_Seconds) { returns.push_back(i_Seconds); }
};

class PauseTracker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Frames no longer move the clock, so the time away comes only from the changes a test
        // makes itself.
        clock.SetFollowFrames(false);
        clock.SetUtcNow(DateTime::FromCivil(2026, 3, 1, 10, 0, 0));
        // Fetching the instance creates the service but leaves it uninitialised, which one test
        // depends on.
        manager = ApplicationPauseManager::Instance();
        ApplicationPauseManager::onApplicationPausedEventMain().Subscribe(&listener, &Listener::OnPaused);
        ApplicationPauseManager::onApplicationUnpausedEventMain().Subscribe(&listener, &Listener::OnUnpaused);
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ApplicationPauseManager* manager = nullptr;
    Listener listener;
};
}

TEST_F(PauseTracker, TimeFreezesAwayAndSecondsAwayAreReportedOnReturn)
{
    ApplicationPauseManager::InitializeMain();
    engine.SetTimeScale(0.5f);
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(ApplicationPauseManager::isApplicationPausedMain());
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_EQ(listener.paused, 1);
    const double before = engine.time();
    // At scale 0 a one-second step adds nothing to the game time.
    engine.Step(1.0f);
    EXPECT_EQ(engine.time(), before);

    // From 10:00:00 to 10:05:30 is 5 x 60 + 30 = 330 seconds.
    clock.SetUtcNow(DateTime::FromCivil(2026, 3, 1, 10, 5, 30));
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(ApplicationPauseManager::isApplicationPausedMain());
    EXPECT_EQ(engine.timeScale(), 0.5f);
    EXPECT_EQ(listener.returns, std::vector<float>{330.0f});
}

TEST_F(PauseTracker, SecondsAwayFollowTheWallClockIncludingDeviceClockChanges)
{
    manager->Initialize();
    engine.SetApplicationPaused(true);
    clock.Advance(60.0);
    // The result is 60 - 3600 = -3540, so a negative time away reaches listeners unclamped.
    clock.ShiftUtc(-3600.0);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(listener.returns, std::vector<float>{-3540.0f});
}

TEST_F(PauseTracker, NotificationsBeforeInitialisationAreIgnored)
{
    engine.SetApplicationPaused(true);
    EXPECT_FALSE(manager->isApplicationPaused());
    EXPECT_EQ(engine.timeScale(), 1.0f);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(listener.paused, 0);
    EXPECT_TRUE(listener.returns.empty());
    EXPECT_FALSE(manager->initialized());
}

TEST_F(PauseTracker, UnpairedNotificationsNeverLeaveTheGameFrozen)
{
    manager->Initialize();
    engine.SetTimeScale(2.0f);
    // A return with no departure recorded keeps the scale and reports no time away.
    engine.SetApplicationPaused(false);
    EXPECT_EQ(engine.timeScale(), 2.0f);
    EXPECT_EQ(listener.returns, std::vector<float>{0.0f});

    // A second departure in a row keeps the first one's scale and time.
    engine.SetApplicationPaused(true);
    // The first departure stays the reference: 10 + 5 = 15 seconds, not 5. The stored scale stays
    // 2 and is not overwritten by the frozen 0.
    clock.Advance(10.0);
    engine.SetApplicationPaused(true);
    clock.Advance(5.0);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(engine.timeScale(), 2.0f);
    EXPECT_EQ(listener.returns.back(), 15.0f);
    EXPECT_EQ(listener.paused, 2);

    // And a second return in a row does not count from the old departure again.
    engine.SetApplicationPaused(false);
    EXPECT_EQ(engine.timeScale(), 2.0f);
    EXPECT_EQ(listener.returns.back(), 0.0f);
}

TEST_F(PauseTracker, UnsubscribeRestartAndTwinsWithoutTheService)
{
    manager->Initialize();
    manager->onApplicationPausedEvent().Unsubscribe(&listener, &Listener::OnPaused);
    // Raising by hand reaches subscribers without any real pause, so only the removed handler
    // stays silent.
    manager->RaiseApplicationPausedEvent();
    manager->RaiseApplicationUnpausedEvent(3.0f);
    EXPECT_EQ(listener.paused, 0);
    EXPECT_EQ(listener.returns, std::vector<float>{3.0f});
    manager->Restart();
    // Restart has dropped the subscribers, so the 4 is not delivered and the list keeps its single
    // entry.
    manager->RaiseApplicationUnpausedEvent(4.0f);
    EXPECT_EQ(listener.returns.size(), 1u);

    Object::Destroy(manager->gameObject());
    engine.Step(0.1f);
    EXPECT_FALSE(ApplicationPauseManager::initializedMain());
    EXPECT_FALSE(ApplicationPauseManager::isApplicationPausedMain());
    // With the service destroyed this creates no replacement, so the state stays uninitialised.
    ApplicationPauseManager::InitializeMain();
    EXPECT_FALSE(ApplicationPauseManager::initializedMain());
}
