/*
 * Tests how a premium tournament snapshot gets from the back end into the shared title data
 * configuration, and how event pictures are then filled in. The fixture's helpers run the request
 * and the picture download as coroutines and step until they end; the tests then read the outcome
 * from the configuration. Pictures hang on the records a snapshot brings, so a fetch has to come
 * before a picture pass, and a later fetch calls for another pass. Two derived fixtures differ
 * only in the picture name they supply.
 */
#include "game/screens/events/ksPremiumTournamentSnapshot.h"
#include "game/screens/events/EventsFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Utils = Kestrune::PremiumTournamentUtils;

namespace
{
class PremiumTournamentSnapshotTest : public EventsFixture
{
protected:
    ksTDPremiumTournamentsConfig& Config() { return ksPlayFabManager::titleDataMain()->premiumTournamentsConfig(); }

    // One call through the back end, as a routine would make it.
    bool Fetch(const std::string& i_Context = "Test_Snapshot")
    {
        // Starts false, so a routine that never finishes reads as a failed fetch. The flag is
        // shared because the routine may outlive this call if the wait gives up.
        auto succeeded = std::make_shared<bool>(false);
        CoroutineHandle routine = m_Runner->StartCoroutine(ksPremiumTournamentSnapshot::Request(i_Context, succeeded));
        EXPECT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
        return *succeeded;
    }

    void Pictures()
    {
        CoroutineHandle routine = m_Runner->StartCoroutine(ksPremiumTournamentSnapshot::DownloadEventPictures());
        // A fatal failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
    }
};

TEST_F(PremiumTournamentSnapshotTest, OnlyAnObjectHoldingAConfigurationObjectIsApplied)
{
    const nlohmann::json configuration = {{"tournaments", nlohmann::json::array({{{"tournament_id", "PT_X"}}})}};
    struct Case
    {
        const char* name;
        std::optional<nlohmann::json> answer;
        bool applied;
    };
    // Text is accepted only for the whole answer: the dumped outer object is applied, while an
    // object whose pt_title_data is itself dumped text is refused.
    const std::vector<Case> cases = {
        {"no answer", std::nullopt, false},
        {"null", nlohmann::json(), false},
        {"a number", nlohmann::json(3), false},
        {"an array", nlohmann::json::array({1}), false},
        {"text that is not JSON", nlohmann::json("{oops"), false},
        {"the text null", nlohmann::json("null"), false},
        {"no configuration", nlohmann::json{{"other", configuration}}, false},
        {"a configuration that is no object", nlohmann::json{{"pt_title_data", configuration.dump()}}, false},
        {"a configuration of the wrong kind inside", nlohmann::json{{"pt_title_data", {{"tournaments", "many"}}}}, false},
        {"an object", nlohmann::json{{"pt_title_data", configuration}}, true},
        {"the text of an object", nlohmann::json(nlohmann::json{{"pt_title_data", configuration}}.dump()), true},
    };
    for (const Case& c : cases)
    {
        Config().Clear();
        // A blank tournament stands in for old data. An applied answer must replace it: adding to
        // it would give a count of 2 instead of 1.
        Config().AddTournament(std::make_unique<ksTDPremiumTournament>());
        // An empty optional becomes a null pointer, whereas the "null" row passes a pointer to a
        // JSON null, so both paths are covered.
        const bool applied = ksPremiumTournamentSnapshot::ApplyAnswer(c.answer ? &*c.answer : nullptr);
        EXPECT_EQ(applied, c.applied) << c.name;
        if (c.applied)
        {
            ASSERT_EQ(Config().tournamentCount(), 1) << c.name;
            EXPECT_EQ(Config().GetTournament(0)->id(), "PT_X") << c.name;
        }
    }
}

TEST_F(PremiumTournamentSnapshotTest, TheCallBringsTheServiceCalendarAndItsInvalidationTime)
{
    // Empty at the start, so the two tournaments found below can only come from the fetch.
    EXPECT_EQ(Config().tournamentCount(), 0);
    ASSERT_TRUE(Fetch());
    ASSERT_EQ(Config().tournamentCount(), 2);
    const ksTDPremiumTournament* daily = Config().GetTournament("PT_Daily");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->runningEvent().id(), DailyEventId(0));
    EXPECT_EQ(daily->nextEvent().id(), DailyEventId(1));
    EXPECT_EQ(Utils::localSnapshotInvalidationTime(), DateTime::FromUnixMilliseconds(kMidnight + kDay));

    // The calendar rolls with the server's clock: a day later the next event is running.
    SetNow(kStart + kDay);
    ASSERT_TRUE(Fetch());
    EXPECT_EQ(Config().GetTournament("PT_Daily")->runningEvent().id(), DailyEventId(1));
    EXPECT_EQ(Utils::localSnapshotInvalidationTime(), DateTime::FromUnixMilliseconds(kMidnight + kDay)) << "the fixed calendar's running event";
}

TEST_F(PremiumTournamentSnapshotTest, ACancelledCallNeverArrives)
{
    // Holding the call keeps its arrived flag readable after the cancellation.
    std::shared_ptr<ksPremiumTournamentSnapshot::Call> call = ksPremiumTournamentSnapshot::Begin("Test_Cancelled");
    ksPlayFabManager::CancelCloudScriptRequestMain("Test_Cancelled");
    // The condition never holds, so this uses up the whole limit of 60 and gives a late answer the
    // chance to show itself.
    StepUntil([] { return false; }, 60);
    EXPECT_FALSE(call->arrived);
    EXPECT_EQ(Config().tournamentCount(), 0);
}

class PremiumTournamentPicturesTest : public PremiumTournamentSnapshotTest
{
protected:
    std::string PictureName() const override { return m_Picture; }
    std::string m_Picture = "cup";
};

TEST_F(PremiumTournamentPicturesTest, EveryEventGetsItsPictureOnceAndASnapshotFetchesThemAgain)
{
    ASSERT_TRUE(Fetch());
    Pictures();
    std::vector<const ksTDPremiumTournamentEvent*> events;
    const ksTDPremiumTournament* daily = Config().GetTournament("PT_Daily");
    // These point into the configuration's own records, so they must not be used once another
    // snapshot has replaced them.
    for (const ksTDPremiumTournamentEvent* event : {&daily->runningEvent(), &daily->nextEvent(), &daily->futureEvent()})
        events.push_back(event);
    for (const ksTDPremiumTournamentEvent* event : events)
    {
        ASSERT_NE(event->image(), nullptr) << event->id();
        // A failed download would leave the default icon, so a non-null image alone would not
        // prove that the picture came.
        EXPECT_NE(event->image(), ksGameData::premiumTournamentsDefaultEventIconMain()) << event->id();
        EXPECT_EQ(event->image()->width(), 2);
    }
    const int requests = m_PictureRequests;
    // Only a lower bound, as events with the same picture may share one request.
    EXPECT_GE(requests, 1);

    // Pictures already held are kept without a download.
    const std::shared_ptr<Texture> kept = daily->nextEvent().image();
    Pictures();
    EXPECT_EQ(m_PictureRequests, requests);
    EXPECT_EQ(daily->nextEvent().image(), kept);

    // A snapshot replaces the records: their pictures are fetched again (from the cache).
    ASSERT_TRUE(Fetch());
    // Looked up again because the fetch replaced the record the old pointer referred to.
    daily = Config().GetTournament("PT_Daily");
    EXPECT_EQ(daily->nextEvent().image(), nullptr);
    Pictures();
    EXPECT_NE(daily->nextEvent().image(), nullptr);
}

class PremiumTournamentMissingPicturesTest : public PremiumTournamentSnapshotTest
{
protected:
    std::string PictureName() const override { return "missing"; }
};

TEST_F(PremiumTournamentMissingPicturesTest, AFailedDownloadLeavesTheDefaultPictureAndIsTriedAgain)
{
    // Without this check, the comparisons below would also pass if both images were null.
    ASSERT_NE(ksGameData::premiumTournamentsDefaultEventIconMain(), nullptr);
    ASSERT_TRUE(Fetch());
    Pictures();
    const ksTDPremiumTournament* daily = Config().GetTournament("PT_Daily");
    EXPECT_EQ(daily->nextEvent().image(), ksGameData::premiumTournamentsDefaultEventIconMain());
    // The default icon does not count as a held picture, so a second pass must raise this count,
    // unlike the pass over downloaded pictures in the test above.
    const int requests = m_PictureRequests;
    Pictures();
    EXPECT_GT(m_PictureRequests, requests) << "the default picture asks again";
    EXPECT_EQ(daily->nextEvent().image(), ksGameData::premiumTournamentsDefaultEventIconMain());
}
}
