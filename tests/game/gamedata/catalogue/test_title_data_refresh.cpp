/*
 * Runs RefreshData against a scripted back end and counts which of its two callbacks arrives. Each
 * test sets the title data or the failure flag on the fixture, and the responder turns that into
 * the answer while the engine steps through frames. The tests cover a good download, a failed
 * request, answers that arrive but cannot be parsed, and a catalogue destroyed while its request
 * is still open.
 */
#include "game/backend/fixtures/ScriptedBackend.h"
#include "engine/time/Clock.h"
#include "game/backend/data/PlayFabData.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace
{
class TitleDataRefresh : public ::testing::Test
{
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        PlayFabData::InitializeMain();
        // The responder captures the fixture and reads its members when a request is answered, so
        // a test can change m_TitleData or m_Fail after SetUp and before it refreshes.
        m_Backend.SetResponder([this](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
            // This comes ahead of the operation check, so with the flag set every request fails,
            // whatever it asks for.
            if (m_Fail)
                return ScriptedBackend::Error(1123, "ServiceUnavailable", 503);
            if (i_Sent.operation == "GetTitleData")
                return ScriptedBackend::Ok({{"Data", m_TitleData}});
            return ScriptedBackend::Ok(json::object());
        });
    }

    struct Outcome
    {
        int successes = 0;
        int failures = 0;
        std::optional<BackendError> error;
    };

    // Starts one refresh and steps the engine until a callback has run. The callbacks write to a
    // local through references, so they have to run before this function returns.
    Outcome Refresh(ksPlayFabTitleData& io_TitleData)
    {
        Outcome outcome;
        io_TitleData.RefreshData([&] { ++outcome.successes; },
                                 [&](const BackendError* i_Error) {
                                     ++outcome.failures;
                                     // The failure callback takes a pointer that may be null. The
                                     // error is copied, so the outcome does not depend on how long
                                     // the pointed-to object lives.
                                     if (i_Error)
                                         outcome.error = *i_Error;
                                 });
        // Stepping ends at the first callback or at the limit, so a refresh that stays silent
        // shows up as two zero counts instead of hanging the test.
        m_Engine.StepUntil([&] { return outcome.successes + outcome.failures > 0; }, 20, kDt);
        // The extra frames give a second callback the chance to arrive, which would push the
        // counts above one.
        m_Engine.RunFrames(2, kDt);
        return outcome;
    }

    // The order of these members matters: the engine holds the clock's address and the back end is
    // built on the engine, and members are destroyed in reverse order.
    ManualClock m_Clock;
    Engine m_Engine{Engine::Config{&m_Clock}};
    ScriptedBackend m_Backend{m_Engine};
    json m_TitleData = json::object();
    bool m_Fail = false;
};
}

TEST_F(TitleDataRefresh, ASuccessfulDownloadIsParsedBeforeTheSuccessCallback)
{
    ksPlayFabTitleData titleData;
    m_TitleData = {{"Weapons", R"([{"id":"W1"}])"}, {"Scenario", R"([{"id":"S1","targetset":"TS1"}])"}, {"TS1", R"({"targets":[{"targetid":"T"}]})"}};
    const Outcome outcome = Refresh(titleData);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(titleData.weapons().weaponCount(), 1);
    // The placement shows that the target set was downloaded and linked to its range, not just the
    // range itself.
    EXPECT_EQ(titleData.sceneries().GetScenery("S1")->sceneryTargetCount(), 1);
}

TEST_F(TitleDataRefresh, AFailedDownloadChangesNoStore)
{
    ksPlayFabTitleData titleData;
    ASSERT_TRUE(titleData.ParseTitleData({PlayFabEntry("Weapons", R"([{"id":"W1"}])")}));
    // The weapon above was parsed directly, without the back end, so the flag affects only the
    // refresh. The count of 1 at the end shows that the failed request left it in place.
    m_Fail = true;
    const Outcome outcome = Refresh(titleData);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->code, 1123);
    EXPECT_EQ(titleData.weapons().weaponCount(), 1);
}

// Every value kind a reader can meet malformed ends the refresh in its failure callback, so a
// loading flow that waits for one of the two callbacks never waits for ever.
TEST_F(TitleDataRefresh, AMalformedValueOfEachKindEndsInTheFailureCallback)
{
    // Each document travels as a text inside a successful answer, so the download itself works and
    // the failure can come only from parsing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Weapons", "[{\"id\":\"W\""},                                          // not JSON
         {"Weapons", R"({"id":"W"})"},                                          // wrong document shape
         {"Weapons", R"([{"id":"W"},"W2"])"},                                   // element not an object
         {"Weapons", R"([{"id":7}])"},                                          // text
         {"Scenario", R"([{"id":"S","bet":100}])"},                             // integer
         {"WeaponPrecision", R"([{"id":"P","percentage":{}}])"},                // number
         {"Rarity", R"([{"id":"R","color":"#12"}])"},                           // colour
         {"ApplicationCDN", R"({"usePlayFab":true})"},                          // boolean
         {"TapjoySettings", R"({"coins_visibility_segments":[{"action":3}]})"}, // name where a failure is the rule
         {"WeaponTrajectory", R"([{"id":"D","0":0}])"},                         // table value
         {"Localization", R"([{"tag":["x"],"en":"y"}])"},                       // localisation tag
         {"CloudScriptConfig", R"({"common":[]})"},                             // object member
         {"NewReplayConfig", R"([{"idscenario":"S_001","minscore":3}])"},       // a reader of another part
    };
    for (const auto& [key, document] : cases)
    {
        ksPlayFabTitleData titleData;
        m_TitleData = {{key, document}};
        const Outcome outcome = Refresh(titleData);
        EXPECT_EQ(outcome.successes, 0) << key << " " << document;
        ASSERT_EQ(outcome.failures, 1) << key << " " << document;
        ASSERT_TRUE(outcome.error);
        // The code tells a malformed answer from a failed request, which carries the back end's
        // own code, such as the 1123 in the test above.
        EXPECT_EQ(outcome.error->code, BackendError::kMalformedAnswer);
        EXPECT_EQ(outcome.error->errorName, ksPlayFabTitleData::s_ParseErrorName);
    }
}

TEST_F(TitleDataRefresh, ACatalogueGoneBeforeTheAnswerIsNotCalledInto)
{
    int calls = 0;
    {
        // The catalogue lives only in this inner scope and is destroyed before any frame runs,
        // while its request is open. The counter sits outside, so a late callback could still be
        // counted.
        ksPlayFabTitleData titleData;
        m_TitleData = {{"Weapons", R"([{"id":"W1"}])"}};
        titleData.RefreshData([&] { ++calls; }, [&](const BackendError*) { ++calls; });
    }
    // Frames run only now, which gives the pending answer its chance to arrive; neither callback
    // may follow.
    m_Engine.RunFrames(5, kDt);
    EXPECT_EQ(calls, 0);
}
