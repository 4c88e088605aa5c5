/*
 * Drives the synchronised clock with a device clock set by hand and scripted answers, so that
 * corrections can be worked out exactly. SyncTimeMain sends a request, a later frame delivers the
 * answer, and a success adds a key point from which UTCNowMain corrects the device time. The
 * fixture's flags decide whether a request is held, fails or receives the service time. The
 * timeout test uses a real loopback socket instead, because there real time has to pass.
 */
#include "game/backend/fixtures/ScriptedBackend.h"
#include "engine/time/Clock.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using nlohmann::json;

namespace
{
DateTime At(int i_Hour, int i_Minute, int i_Second, int i_Millisecond, int i_Day = 1)
{
    return DateTime::FromCivil(2026, 3, i_Day, i_Hour, i_Minute, i_Second, i_Millisecond);
}

class ServerClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Frames must not move this clock: a 0.1 second frame would otherwise lengthen the round
        // trip and shift the expected midpoints.
        m_Clock.SetFollowFrames(false);
        m_Clock.SetUtcNow(At(12, 0, 0, 0));
        PlayFabTime::InitializeMain();
        // Reads the fields when it is asked, so a test can change them after sending. No value
        // means "not answered yet": the request stays open and is answered on a later frame once
        // m_Hold is cleared. Holding takes precedence over failing.
        m_Backend.SetResponder([this](const ScriptedBackend::Sent&) -> std::optional<WebResponse> {
            if (m_Hold)
                return std::nullopt;
            if (m_Fail)
                return ScriptedBackend::Error(1123, "ServiceUnavailable", 503);
            return ScriptedBackend::Ok({{"Time", m_ServiceTime}});
        });
    }

    // One synchronisation sent at the clock's time and answered after the round trip.
    bool Sync(double i_RoundTrip)
    {
        bool ok = false;
        PlayFabTime::SyncTimeMain([&] { ok = true; }, {});
        // The clock moves between sending and the frame that delivers the answer; moved before the
        // send, the round trip would measure zero.
        m_Clock.SetUtcNow(m_Clock.UtcNow().AddSeconds(i_RoundTrip));
        m_Engine.RunFrames(1, 0.1f);
        return ok;
    }

    // The engine is given the clock's address and the backend is built on the engine, so this
    // order of declaration matters for construction and, in reverse, for destruction.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ScriptedBackend m_Backend{m_Engine};
    std::string m_ServiceTime = "2026-03-01T12:00:05.000Z";
    bool m_Hold = false;
    bool m_Fail = false;
};
}

TEST_F(ServerClock, CorrectsTheDeviceClockFromTheMidpointOfTheRoundTrip)
{
    EXPECT_EQ(PlayFabTime::UTCNowMain(), m_Clock.UtcNow()) << "before any synchronisation";
    ASSERT_TRUE(Sync(0.4));
    // Sent at 12:00:00.000 and answered at .400, the request has its midpoint at .200. The service
    // said 12:00:05, a correction of 4.8 seconds, so 12:00:01.200 reads as 12:00:06.
    m_Clock.SetUtcNow(At(12, 0, 1, 200));
    EXPECT_EQ(PlayFabTime::UTCNowMain(), At(12, 0, 6, 0));
    m_Clock.SetLocalOffsetMinutes(90);
    const DateTime local = PlayFabTime::nowMain();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local.ticks, At(13, 30, 6, 0).ticks);
    // A change of the device clock moves the corrected time by the same amount.
    m_Clock.ShiftUtc(3600);
    EXPECT_EQ(PlayFabTime::UTCNowMain(), At(13, 0, 6, 0));
}

TEST_F(ServerClock, KeepsTheTenNewestPointsAndUsesTheNewest)
{
    // Eleven points for room of ten: the one for 18:00:00 drops out and index 0 becomes 18:00:01.
    // The device clock stands still, so the newest point gives exactly 18:00:10.
    for (int i = 0; i < 11; ++i)
    {
        m_ServiceTime = "2026-03-01T18:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".000Z";
        ASSERT_TRUE(Sync(0.0));
    }
    PlayFabTime* clock = PlayFabTime::Instance();
    ASSERT_EQ(clock->keyPointCount(), 10);
    EXPECT_EQ(clock->GetKeyPoint(0)->playFabTime(), At(18, 0, 1, 0));
    EXPECT_EQ(PlayFabTime::UTCNowMain(), At(18, 0, 10, 0));
}

TEST_F(ServerClock, OneSynchronisationAtATimeAndFailuresKeepTheOldPoints)
{
    ASSERT_TRUE(Sync(0.2));

    m_Hold = true;
    int firstSucceeded = 0;
    int secondRefused = 0;
    PlayFabTime::SyncTimeMain([&] { ++firstSucceeded; }, {});
    // Counts only a failure that arrives with a null error, which is how the clock turns down a
    // request itself, as opposed to an error from the service.
    PlayFabTime::SyncTimeMain({}, [&](const BackendError* i_Error) { secondRefused += i_Error == nullptr; });
    EXPECT_EQ(secondRefused, 1) << "refused at once, with no error";
    EXPECT_FALSE(PlayFabTime::Instance()->Clear()) << "no clearing while synchronising";
    m_Engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(PlayFabTime::isSynchingMain());
    m_Hold = false;
    // The held request is answered now and adds a second key point, which is why the count below
    // is 2 after the failed attempt.
    m_Engine.RunFrames(1, 0.1f);
    EXPECT_EQ(firstSucceeded, 1);
    const DateTime corrected = PlayFabTime::UTCNowMain();

    m_Fail = true;
    int failed = 0;
    PlayFabTime::SyncTimeMain({}, [&](const BackendError* i_Error) { failed += i_Error && i_Error->code == 1123; });
    m_Engine.RunFrames(1, 0.1f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(PlayFabTime::Instance()->keyPointCount(), 2);
    EXPECT_EQ(PlayFabTime::UTCNowMain(), corrected);

    // An answer without a readable time is a failure, not a clock set to year 1.
    m_Fail = false;
    // The request itself succeeds but the text is no date, so the clock reports a malformed answer
    // and keeps its points.
    m_ServiceTime = "soon";
    PlayFabTime::SyncTimeMain({}, [&](const BackendError* i_Error) { failed += i_Error && i_Error->code == BackendError::kMalformedAnswer; });
    m_Engine.RunFrames(1, 0.1f);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(PlayFabTime::UTCNowMain(), corrected);
    EXPECT_TRUE(PlayFabTime::Instance()->Clear());
    EXPECT_FALSE(PlayFabTime::isSyncedMain());
}

TEST(ServerClockTimeout, ASynchronisationThatIsNeverAnsweredEndsWithTheClientTimeout)
{
    // A loopback listener that accepts connections and never answers.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays zero so that the system picks a free one; getsockname reads it back, in
    // network byte order, for the service address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // There is no accept call: the kernel completes the connection from the backlog, so the client
    // connects and then waits for an answer.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    Engine engine;
    BackendClient::SetServiceAddress("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    BackendClient::SetTimeoutSeconds(0.3);
    PlayFabTime::InitializeMain();
    int timedOut = 0;
    PlayFabTime::SyncTimeMain({}, [&](const BackendError* i_Error) { timedOut += i_Error && i_Error->code == BackendError::kRequestTimeout; });
    EXPECT_TRUE(PlayFabTime::isSynchingMain());
    // The sleep lets real time pass between steps. At 2 ms or more each, 2000 steps leave about
    // four seconds for a timeout of 0.3.
    const bool ended = engine.StepUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return !PlayFabTime::isSynchingMain();
        },
        2000, 1.0f / 60.0f);
    // Restored before the assertion below, which leaves the test on failure and would pass the
    // short timeout on to later tests.
    BackendClient::SetTimeoutSeconds(BackendClient::kDefaultTimeoutSeconds);
    ::close(listener);
    ASSERT_TRUE(ended);
    EXPECT_EQ(timedOut, 1);
    EXPECT_TRUE(PlayFabTime::Instance()->Clear()) << "the clock takes requests again";
}

TEST_F(ServerClock, ARestartForgetsTheSynchronisationItStopped)
{
    m_Hold = true;
    int lostCalls = 0;
    // Both callbacks add to one counter, so its final 0 shows that neither success nor failure is
    // reported for a request stopped by the restart.
    PlayFabTime::SyncTimeMain([&] { ++lostCalls; }, [&](const BackendError*) { ++lostCalls; });
    ASSERT_TRUE(PlayFabTime::isSynchingMain());
    PlayFabManager::RestartMain(); // stops every transfer: the answer will never come
    EXPECT_FALSE(PlayFabTime::isSynchingMain());
    EXPECT_TRUE(PlayFabTime::Instance()->Clear());

    m_Hold = false;
    ASSERT_TRUE(Sync(0.2)) << "the next synchronisation runs instead of being refused";
    EXPECT_EQ(PlayFabTime::Instance()->keyPointCount(), 1);
    EXPECT_EQ(lostCalls, 0);
}
