/*
 * Drives the cloud-script queue end to end: a guest logs in, a function is called by name through
 * the manager's static entry point, and the engine runs frames until an answer lands. Answers are
 * collected in a struct owned by the test that counts successes and failures apart, because a
 * script error arrives as a success with a null result while a call without a session arrives as a
 * failure. Errors are also checked through the id of the first analytics event, so set-up clears
 * the event list.
 */
#include "game/backend/fixtures/BackendFixture.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/presentation/analytics/GA.h"

#include <gtest/gtest.h>
#include "BuildConfig.h"

using nlohmann::json;

namespace
{
// The call queue against the local service over loopback.
class CloudQueueService : public BackendFixture
{
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        AnalyticsSdk::Get().SetLogPath("");
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        ksPlayFabManager::InitializeMain();
        m_Manager = ksPlayFabManager::Instance();
    }

    struct Answer
    {
        int successes = 0;
        int failures = 0;
        json result;
        std::optional<BackendError> error;
    };
    // Both callbacks keep a reference to o_Answer, so it has to outlive the request. The tests
    // hold it on their own stack and wait for the answer.
    void Call(const std::string& i_Name, json i_Parameters, Answer& o_Answer)
    {
        ksPlayFabManager::ExecuteCloudScriptMain(
            i_Name, std::move(i_Parameters),
            [&o_Answer](const json& i_Result) {
                ++o_Answer.successes;
                o_Answer.result = i_Result;
            },
            [&o_Answer](const BackendError* i_Error) {
                ++o_Answer.failures;
                if (i_Error)
                    o_Answer.error = *i_Error;
            });
    }
    // Either outcome ends the wait, so a test still has to check which counter moved.
    bool WaitFor(const Answer& i_Answer) { return WaitFrames(m_Engine, [&] { return i_Answer.successes + i_Answer.failures > 0; }); }

    ksPlayFabManager* m_Manager = nullptr;
};
}

TEST_F(CloudQueueService, ALoggedInCallReachesTheFunctionWithItsParametersAndTheAppVersion)
{
    const std::string account = LoginGuest("queue-guest-1");
    Answer answer;
    Call("echo", json{{"scenery", "3"}, {"paid", "true"}}, answer);
    ASSERT_TRUE(WaitFor(answer));
    EXPECT_EQ(answer.successes, 1);
    EXPECT_EQ(answer.result["caller"], account);
    EXPECT_EQ(answer.result["parameters"], (json{{"scenery", "3"}, {"paid", "true"}, {"appVersion", KS_VERSION}}));
    EXPECT_EQ(m_Manager->FindBackoffGroup(ksPlayFabManager::s_DefaultBackoffGroup)->backoffIndex(), -1);
}

TEST_F(CloudQueueService, AFunctionThatThrowsBacksOffAndTheNextCallStillGoesThrough)
{
    LoginGuest("queue-guest-2");
    // One back-off step is configured, so the failure has a step to enter: index 0 below is that
    // step, while -1 in the test above means no back-off.
    m_Manager->titleData()->cloudScriptConfig().Parse(R"({"common":{"max_requests":"5","max_time":"10","backoff":["1"]}})");
    Answer failing;
    Answer next;
    Call("fail", json::object(), failing);
    Call("echo", json::object(), next);
    ASSERT_TRUE(WaitFor(failing));
    EXPECT_EQ(failing.successes, 1) << "a script error still answers success";
    EXPECT_TRUE(failing.result.is_null());
    // These frames give the queue turns in which it could have released the second call.
    m_Engine.RunFrames(2, 1.0f / 60.0f);
    const ksPlayFabManager::BackoffGroup* group = m_Manager->FindBackoffGroup("Default");
    EXPECT_EQ(group->backoffIndex(), 0);
    EXPECT_GT(group->timer(), 0.0f);
    EXPECT_EQ(next.successes, 0) << "the group's back-off holds the next call";

    ASSERT_TRUE(WaitFor(next));
    EXPECT_EQ(next.successes, 1);
    EXPECT_EQ(AnalyticsSdk::Get().events().at(0)["id"], "NEWERROR:PlayFab:ExecuteScript:fail:CloudScriptException");
}

TEST_F(CloudQueueService, ACallWithoutASessionFailsNotAuthenticated)
{
    Answer answer;
    // No guest login comes first, so the call has no session to run under.
    Call("echo", json::object(), answer);
    ASSERT_TRUE(WaitFor(answer));
    ASSERT_EQ(answer.failures, 1);
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, 1074);
    EXPECT_EQ(AnalyticsSdk::Get().events().at(0)["id"], "NEWERROR:PlayFab:ExecuteScript:echo:NotAuthenticated");
}
