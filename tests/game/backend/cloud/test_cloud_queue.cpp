/*
 * Checks how cloud calls leave the queue: one at a time, within a limit per time window, with a
 * pause between calls and growing waits after failures. Most tests set the rules by parsing a
 * small configuration, queue named calls and compare the game times at which the scripted back end
 * saw them. Times are exact multiples of the 0.25 s frame, so a gap is usually the configured wait
 * plus one frame. The later tests cover cancelling, restarting and late answers, and the last two
 * check the history, back-off and context types without an engine.
 */
#include "game/backend/fixtures/QueueFixture.h"

#include <gtest/gtest.h>
#include "BuildConfig.h"

using nlohmann::json;

namespace
{
class CloudQueue : public QueueFixture
{
protected:
    // Fails every call whose name starts with "bad", answers a script error for "script".
    void FailBadCalls()
    {
        // The prefix of the name picks the answer, so a test scripts its outcomes just by naming
        // its calls.
        m_Backend.SetResponder([](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
            const std::string name = i_Sent.body.value("FunctionName", "");
            if (name.starts_with("bad"))
                return ScriptedBackend::Error(1123, "ServiceUnavailable", 503);
            if (name.starts_with("script"))
                return ScriptedBackend::CloudResult(nullptr, "CloudScriptException");
            return ScriptedBackend::CloudResult({{"ok", true}});
        });
    }
    // Valid only once the call was sent, since the lookup is null before that. It finds the first
    // call of the name, so names should not repeat within a test.
    double SentAt(const std::string& i_Name) { return m_Backend.FindCall(i_Name)->gameTime; }
};
}

TEST_F(CloudQueue, SixCallsInOneWindowSendFiveThenWaitForTheOldestToLeave)
{
    for (int i = 1; i <= 6; ++i)
        Queue("f" + std::to_string(i));
    ASSERT_TRUE(StepUntilSent("f5"));
    // One at a time: each call goes out only after the previous answer came back.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"f1:ok", "f2:ok", "f3:ok", "f4:ok"}));
    const auto& sent = m_Backend.sent();
    // Sent in frame n, answered at the start of n + 1, so the next call leaves in n + 2 at the
    // earliest.
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_GT(sent[i].frame, sent[i - 1].frame + 1) << "the answer arrives a frame after sending";

    ASSERT_TRUE(StepUntilSent("f6"));
    const auto& history = m_Manager->cloudScriptHistory();
    ASSERT_EQ(history.entryCount(), 6);
    // A stamp exactly 10 s old still counts, so the sixth leaves one frame after that.
    const TimeSpan sinceFirst = history.GetEntry(5)->timestamp() - history.GetEntry(0)->timestamp();
    // The sixth call leaves 10.25 s after the first: at 10.0 s the first stamp still fills the
    // window.
    EXPECT_EQ(sinceFirst, TimeSpan::FromSeconds(10.0 + kDt));
    EXPECT_EQ(m_Backend.functionsCalled(), (std::vector<std::string>{"f1", "f2", "f3", "f4", "f5", "f6"}));
}

TEST_F(CloudQueue, AMaximumBelowOneStillLetsOneCallPerWindowThrough)
{
    // A maximum of 0 is treated as 1, otherwise nothing could ever leave. "a" still counts at 4.0
    // s, so "b" goes at 4.25 s.
    config().Parse(R"({"common":{"max_requests":"0","max_time":"4"}})");
    Queue("a");
    Queue("b");
    ASSERT_TRUE(StepUntilSent("b", 100));
    EXPECT_EQ(SentAt("b") - SentAt("a"), 4.0 + kDt);
}

TEST_F(CloudQueue, FailuresBackOffByTheGroupListAndASuccessStartsItAgain)
{
    FailBadCalls();
    // A maximum of 100 keeps the rate window out of the way, so the gaps below come from back-off
    // and pause alone.
    config().Parse(R"({"common":{"max_requests":"100","max_time":"10","backoff":["2","5","30"]}})");
    for (const char* name : {"bad1", "bad2", "bad3", "bad4", "ok5", "bad6", "ok7"})
        Queue(name);
    ASSERT_TRUE(StepUntilSent("ok7", 2000));

    // Waits run in game time: the gap is the wait plus the frame that answered; a call after
    // a success waits for its answer and the pause only.
    const double answerAndPause = 2 * kDt;
    EXPECT_EQ(SentAt("bad2") - SentAt("bad1"), 2.0 + kDt);
    EXPECT_EQ(SentAt("bad3") - SentAt("bad2"), 5.0 + kDt);
    EXPECT_EQ(SentAt("bad4") - SentAt("bad3"), 30.0 + kDt);
    EXPECT_EQ(SentAt("ok5") - SentAt("bad4"), 30.0 + kDt) << "past the end of the list the last wait repeats";
    EXPECT_EQ(SentAt("bad6") - SentAt("ok5"), answerAndPause);
    EXPECT_EQ(SentAt("ok7") - SentAt("bad6"), 2.0 + kDt) << "one success brings the next failure back to the first wait";
    // ok7 is missing from the log because stepping stopped when it was sent, before its answer.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"bad1:fail", "bad2:fail", "bad3:fail", "bad4:fail", "ok5:ok", "bad6:fail"}));
}

TEST_F(CloudQueue, BackOffGroupComesFromTheMethodDetailsWhenTheCallIsQueued)
{
    // Each row gives a configuration, the function to call, the group its failure should land in
    // and the first wait expected there.
    struct Case
    {
        const char* document;
        const char* function;
        const char* group;
        float firstWait;
    };
    // The first two rows differ only in a record for the default group: its own list, 7 s, wins
    // over the common 3 s.
    const std::vector<Case> cases = {
        {R"({"common":{"max_requests":"9","max_time":"10","backoff":["3"]}})", "bad", "Default", 3.0f},
        {R"({"common":{"max_requests":"9","max_time":"10","backoff":["3"]},"groups":[{"group_name":"Default","backoff":["7"]}]})", "bad",
         "Default", 7.0f},
        {R"({"common":{"max_requests":"9","max_time":"10","backoff":["3"]},"groups":[{"group_name":"Shop","backoff":["6"]}],
             "method_details":[{"method_name":"bad","group":"Shop"}]})",
         "bad", "Shop", 6.0f},
        // A group without a record of its own takes the common waits.
        {R"({"common":{"max_requests":"9","max_time":"10","backoff":["3"]},"method_details":[{"method_name":"bad","group":"Lonely"}]})",
         "bad", "Lonely", 3.0f},
        // A detail naming no group keeps the call in the default group.
        {R"({"common":{"max_requests":"9","max_time":"10","backoff":["3"]},"method_details":[{"method_name":"bad","group":""}]})", "bad",
         "Default", 3.0f},
    };
    FailBadCalls();
    for (const Case& c : cases)
    {
        // Each case starts from fresh groups, so an index of 0 below means exactly one failure was
        // counted.
        ksPlayFabManager::RestartMain();
        m_Manager->ResetAllBackoffGroups();
        config().Parse(std::string(c.document));
        Queue(c.function);
        m_Engine.RunFrames(3, kDt);
        const ksPlayFabManager::BackoffGroup* group = m_Manager->FindBackoffGroup(c.group);
        ASSERT_NE(group, nullptr) << c.document;
        EXPECT_EQ(group->backoffIndex(), 0) << c.document;
        // After three frames the timer has lost one step: a 7 s wait shows 6.75, and adding the
        // 0.25 s frame gives the configured value back.
        EXPECT_FLOAT_EQ(group->timer() + kDt, c.firstWait) << c.document;
    }

    // Configuration arriving later does not move a call already queued.
    ksPlayFabManager::RestartMain();
    // ok2 is queued while no detail names it, and the detail that puts it in "Late" is parsed only
    // afterwards.
    config().Parse(std::string(R"({"common":{"max_requests":"1","max_time":"100"}})"));
    Queue("ok1");
    Queue("ok2");
    config().Parse(std::string(R"({"common":{"max_requests":"1","max_time":"100"},"method_details":[{"method_name":"ok2","group":"Late"}]})"));
    ksPlayFabManager::CancelCloudScriptRequestMain("");
    m_Engine.RunFrames(2, kDt);
    ASSERT_NE(m_Manager->currentProcessedRequest(), nullptr);
    EXPECT_EQ(m_Manager->currentProcessedRequest()->backoffGroup(), "Default");
}

TEST_F(CloudQueue, ASuccessResetsItsOwnGroupOrEveryGroupWhenResetAllIsOn)
{
    FailBadCalls();
    // The same two calls run with the switch off and then on: bad_b puts group B into a 20 s wait,
    // then ok_a succeeds in group A. That ok_a leaves within six frames shows that a wait holds
    // back only its own group.
    for (bool resetAll : {false, true})
    {
        ksPlayFabManager::RestartMain();
        m_Manager->ResetAllBackoffGroups();
        config().Parse(std::string(R"({"common":{"reset_all_backoff_on_success":")") + (resetAll ? "TRUE" : "false") +
                       R"(","max_requests":"9","max_time":"10","backoff":["20"]},
            "method_details":[{"method_name":"bad_b","group":"B"},{"method_name":"ok_a","group":"A"}]})");
        Queue("bad_b");
        Queue("ok_a");
        m_Engine.RunFrames(6, kDt);
        ASSERT_EQ(m_Manager->cloudScriptHistory().entryCount() % 2, 0) << "both calls went out";
        const ksPlayFabManager::BackoffGroup* b = m_Manager->FindBackoffGroup("B");
        ASSERT_NE(b, nullptr);
        if (resetAll)
        {
            // Index -1 with a zero timer is the state of a group with no failure counted.
            EXPECT_EQ(b->backoffIndex(), -1);
            EXPECT_EQ(b->timer(), 0.0f);
        }
        else
        {
            EXPECT_EQ(b->backoffIndex(), 0);
            // Six frames are 1.5 s, so an untouched 20 s wait is still well above 15.
            EXPECT_GT(b->timer(), 15.0f);
        }
    }
}

TEST_F(CloudQueue, AScriptErrorBacksOffAndStillAnswersSuccess)
{
    FailBadCalls();
    config().Parse(R"({"common":{"max_requests":"9","max_time":"10","backoff":["4"]}})");
    // The starting text proves the success callback ran: only the null result of the answer can
    // replace it.
    json result = "untouched";
    int failures = 0;
    ksPlayFabManager::ExecuteCloudScriptMain(
        "script_crate", json::object(), [&](const json& i_Result) { result = i_Result; }, [&](const BackendError*) { ++failures; }, "");
    Queue("bad_shop");
    ASSERT_TRUE(StepUntilSent("bad_shop"));
    // bad_shop was only just sent; its error, and the event for it, need a further frame to
    // arrive.
    m_Engine.RunFrames(2, kDt);

    EXPECT_TRUE(result.is_null()) << "the answer's result, as it came";
    EXPECT_EQ(failures, 0);
    // Both calls share the default group, so the script error's 4 s wait also delays the next
    // function, by 4.25 s with the answering frame.
    EXPECT_EQ(SentAt("bad_shop") - SentAt("script_crate"), 4.0 + kDt);
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"NEWERROR:PlayFab:ExecuteScript:script_crate:CloudScriptException",
                                                        "NEWERROR:PlayFab:ExecuteScript:bad_shop:ServiceUnavailable"}));
}

TEST_F(CloudQueue, OnlyTextKeyedParameterMapsCarryTheAppVersion)
{
    // The map's own appVersion of 0.0.1 is replaced by the build's version, the array goes out
    // unchanged and a null parameter leaves the field out of the body.
    Queue("map", json{{"appVersion", "0.0.1"}, {"id", "7"}});
    Queue("list", json::array({"a", "b"}));
    Queue("none", nullptr);
    ASSERT_TRUE(StepUntilSent("none"));
    EXPECT_EQ(m_Backend.FindCall("map")->body["FunctionParameter"], (json{{"appVersion", KS_VERSION}, {"id", "7"}}));
    EXPECT_EQ(m_Backend.FindCall("list")->body["FunctionParameter"], json::array({"a", "b"}));
    EXPECT_FALSE(m_Backend.FindCall("none")->body.contains("FunctionParameter"));
}

TEST_F(CloudQueue, ACallWithoutANameOrBeforeInitialisationFailsAtOnceAndIsNeverSent)
{
    int successes = 0;
    int failures = 0;
    const auto onSuccess = [&](const json&) { ++successes; };
    // These calls fail before anything reaches a server, so there is no error object to pass on.
    const auto onFail = [&](const BackendError* i_Error) {
        ++failures;
        EXPECT_EQ(i_Error, nullptr);
    };
    ksPlayFabManager::ExecuteCloudScriptMain("", json::object(), onSuccess, onFail);
    m_Manager->ExecuteCloudScript(std::make_shared<ksPlayFabCloudScriptExecutionRequest>("", json::object(), onSuccess, onFail, ""));
    m_Manager->ExecuteCloudScript(std::shared_ptr<ksPlayFabCloudScriptExecutionRequest>());
    // Three calls but two failures: the null request carries no callback to run. No frame has been
    // stepped yet, so the failures came during the calls themselves.
    EXPECT_EQ(failures, 2);

    // A manager that was never initialised cannot send either.
    SceneObject* other = SceneObject::Create("uninitialised");
    // The component is added without being initialised, and its call fails on the spot like the
    // nameless ones.
    auto* uninitialised = other->AddComponent<ksPlayFabManager>();
    uninitialised->ExecuteCloudScript("echo", json::object(), onSuccess, onFail, "");
    EXPECT_EQ(failures, 3);

    EXPECT_EQ(m_Manager->pendingRequestCount(), 0);
    // Stepping on shows that nothing was left in the queue to be sent or to fail a second time.
    m_Engine.RunFrames(4, kDt);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 3) << "each call fails once";
    EXPECT_TRUE(m_Backend.sent().empty());
}

TEST_F(CloudQueue, CancellingACallWaitingForTheWindowDropsItAndPauses)
{
    // One call per 10 s keeps "board" waiting as the current request after its 3 s pause, which is
    // the state the cancel has to hit.
    config().Parse(R"({"common":{"max_requests":"1","max_time":"10","wait_between_requests":"3"}})");
    Queue("first");
    Queue("board", json::object(), "Leaderboard_Refresh");
    Queue("after");
    ASSERT_TRUE(StepUntilSent("first"));
    // "board" becomes current after the pause and waits for the window.
    ASSERT_TRUE(m_Engine.StepUntil(
        [&] { return m_Manager->currentProcessedRequest() && m_Manager->currentProcessedRequest()->functionName() == "board"; }, 100, kDt));
    // Cancelling about 9 s after "first" puts the end of the 3 s pause near 12 s, past the 10.25 s
    // at which the window opens, so the pause shows in the result.
    m_Engine.StepUntil([&] { return m_Engine.time() >= SentAt("first") + 9.0; }, 100, kDt);
    const double cancelledAt = m_Engine.time();
    ksPlayFabManager::CancelCloudScriptRequestMain("Leaderboard_Refresh");
    ksPlayFabManager::CancelCloudScriptRequestMain(""); // an empty context cancels nothing

    ASSERT_TRUE(StepUntilSent("after"));
    EXPECT_EQ(m_Backend.FindCall("board"), nullptr);
    // Without the pause "after" would have left as soon as the window allowed (10 s after "first").
    EXPECT_GE(SentAt("after"), cancelledAt + 3.0);
    m_Engine.RunFrames(2, kDt);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first:ok", "after:ok"}));
}

TEST_F(CloudQueue, ACancelledQueuedCallIsDroppedWithoutAPause)
{
    config().Parse(R"({"common":{"max_requests":"9","max_time":"10","wait_between_requests":"3"}})");
    Queue("first");
    Queue("tournament", json{{"id", "t1"}}, "Tournament_Refresh");
    Queue("after");
    // No frame has run, so the cancelled call is still in the queue and has not become current.
    ksPlayFabManager::CancelCloudScriptRequestMain("Tournament_Refresh");
    ASSERT_TRUE(StepUntilSent("after"));
    EXPECT_EQ(m_Backend.FindCall("tournament"), nullptr);
    // One 3 s pause plus a few frames stays under 6 s; a second pause for the dropped call would
    // reach it.
    EXPECT_LT(SentAt("after") - SentAt("first"), 2 * 3.0) << "only the pause after the first call";
}

TEST_F(CloudQueue, ACallCancelledInFlightStillReportsItsErrorButCallsNobody)
{
    FailBadCalls();
    Queue("bad_refresh", json::object(), "PT_GetPosition");
    ASSERT_TRUE(StepUntilSent("bad_refresh"));
    // The request is already with the back end, so cancelling silences its callbacks but the
    // answer still comes in and is reported to analytics.
    ksPlayFabManager::CancelCloudScriptRequestMain("PT_GetPosition");
    m_Engine.RunFrames(3, kDt);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"NEWERROR:PlayFab:ExecuteScript:bad_refresh:ServiceUnavailable"});
}

TEST_F(CloudQueue, ARestartWhileACallIsInFlightStartsAgainWithAnEmptyQueue)
{
    // No answer for "slow" keeps it in flight, so the restart meets one call under way and one
    // queued.
    m_Backend.SetResponder([](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
        if (i_Sent.body.value("FunctionName", "") == "slow")
            return std::nullopt;
        return ScriptedBackend::CloudResult({{"ok", true}});
    });
    Queue("slow");
    Queue("queued");
    ASSERT_TRUE(StepUntilSent("slow"));
    // The limit is moved away from its default first, so that finding 5 after the restart proves a
    // reset.
    m_Manager->titleData()->cloudScriptConfig().SetRate(3, 10.0f);

    ksPlayFabManager::RestartMain();
    EXPECT_EQ(m_Manager->pendingRequestCount(), 0);
    EXPECT_EQ(m_Manager->currentProcessedRequest(), nullptr);
    EXPECT_EQ(m_Backend.inFlight(), 0u) << "the restart stops the transfer";
    EXPECT_EQ(m_Manager->titleData()->cloudScriptConfig().maxRequests(), 5) << "rate settings back to their defaults";

    Queue("fresh");
    ASSERT_TRUE(StepUntilSent("fresh"));
    m_Engine.RunFrames(2, kDt);
    // Neither "slow" nor "queued" reports anything: a restart drops calls without running their
    // callbacks.
    EXPECT_EQ(m_Log, std::vector<std::string>{"fresh:ok"});
    EXPECT_EQ(m_Backend.FindCall("queued"), nullptr);
}

TEST_F(CloudQueue, ALateAnswerAfterTheRoutineRestartedReachesNobody)
{
    // Holds the answer to "slow" back until the routine has restarted and moved on to another
    // call.
    bool release = false;
    m_Backend.SetResponder([&](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
        if (i_Sent.body.value("FunctionName", "") == "slow")
            return release ? std::optional<WebResponse>(ScriptedBackend::Error(1123, "ServiceUnavailable", 503)) : std::nullopt;
        return ScriptedBackend::CloudResult({{"ok", true}});
    });
    config().Parse(R"({"common":{"max_requests":"9","max_time":"10","backoff":["50"]}})");
    Queue("slow");
    ASSERT_TRUE(StepUntilSent("slow"));
    // Hiding and showing the layer's object restarts the routine; the call in flight is abandoned.
    m_Manager->gameObject()->SetActive(false);
    m_Manager->gameObject()->SetActive(true);
    Queue("next");
    ASSERT_TRUE(StepUntilSent("next"));
    // Unlike a full restart, hiding the object left the transfer pending, so its failure can still
    // arrive now.
    release = true;
    m_Engine.RunFrames(3, kDt);

    EXPECT_EQ(m_Log, std::vector<std::string>{"next:ok"});
    // The late failure still reaches analytics, but under UnknownFunction instead of "slow".
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"NEWERROR:PlayFab:ExecuteScript:UnknownFunction:ServiceUnavailable"});
    EXPECT_EQ(m_Manager->FindBackoffGroup("Default")->backoffIndex(), -1) << "the late failure changes no back-off";
}

TEST_F(CloudQueue, PauseRunsInRealTimeAndANegativePauseIsNone)
{
    struct Case
    {
        const char* wait;
        float timeScale;
        double gap; // game seconds between the two sends
    };
    // Without a pause the gap is two frames, 0.5 s. A 2 s pause gives 2.25 s, and at half speed
    // the same real time is only 1.125 s of game time.
    for (const Case& c : {Case{"-5", 1.0f, 2 * kDt}, Case{"0", 1.0f, 2 * kDt}, Case{"2", 1.0f, 2.0 + kDt}, Case{"2", 0.5f, (2.0 + kDt) / 2}})
    {
        ksPlayFabManager::RestartMain();
        // The list of sent requests grows across the cases, so each one looks only at the two
        // entries after this count.
        const size_t before = m_Backend.sent().size();
        config().Parse(std::string(R"({"common":{"max_requests":"99","max_time":"10","wait_between_requests":")") + c.wait + "\"}}");
        m_Engine.SetTimeScale(c.timeScale);
        Queue("one");
        Queue("two");
        m_Engine.StepUntil([&] { return m_Backend.sent().size() == before + 2; }, 100, kDt);
        ASSERT_EQ(m_Backend.sent().size(), before + 2) << c.wait;
        EXPECT_DOUBLE_EQ(m_Backend.sent()[before + 1].gameTime - m_Backend.sent()[before].gameTime, c.gap) << c.wait << " x" << c.timeScale;
    }
}

TEST_F(CloudQueue, BackOffWaitsInGameTime)
{
    FailBadCalls();
    config().Parse(R"({"common":{"max_requests":"99","max_time":"10","backoff":["2"]}})");
    m_Engine.SetTimeScale(0.5f);
    Queue("bad");
    Queue("ok");
    ASSERT_TRUE(StepUntilSent("ok"));
    // At half speed a frame is 0.125 s of game time, so the gap is 2.125 s: the 2 s wait does not
    // shrink as the real-time pause does.
    EXPECT_DOUBLE_EQ(SentAt("ok") - SentAt("bad"), 2.0 + kDt * 0.5);
}

TEST(CloudQueueData, HistoryCountsBothEndsAndPrunesStrictlyBefore)
{
    ksPlayFabManager::CloudScriptHistory history;
    const DateTime t0 = DateTime::FromCivil(2026, 3, 1, 12);
    for (int s : {0, 5, 10, 15})
        history.AddEntry(ksPlayFabManager::CloudScriptHistoryEntry("f" + std::to_string(s), t0.AddSeconds(s)));
    // An empty entry is ignored, so the count stays at four.
    history.AddEntry(std::nullopt);
    EXPECT_EQ(history.entryCount(), 4);
    // Both ends count, so 5 s and 10 s give two; with the ends swapped the range is empty.
    EXPECT_EQ(history.GetRequestCountBetween(t0.AddSeconds(5), t0.AddSeconds(10)), 2);
    EXPECT_EQ(history.GetRequestCountBetween(t0.AddSeconds(10), t0.AddSeconds(5)), 0);
    // Only the entry at 0 s goes; the one exactly at the limit stays and moves to index 0. Indexes
    // outside the list give null.
    history.DeleteHistoryBefore(t0.AddSeconds(5));
    ASSERT_EQ(history.entryCount(), 3);
    EXPECT_EQ(history.GetEntry(0)->functionName(), "f5");
    EXPECT_EQ(history.GetEntry(3), nullptr);
    EXPECT_EQ(history.GetEntry(-1), nullptr);

    ksPlayFabManager::BackoffGroup group("g");
    group.SetTimer(1.0f);
    group.Step(0.75f);
    EXPECT_FLOAT_EQ(group.timer(), 0.25f);
    // Stepping 1 s with 0.25 s left stops at zero, so the timer does not go negative.
    group.Step(1.0f);
    EXPECT_EQ(group.timer(), 0.0f);
}

TEST(CloudQueueData, ContextsMatchOnlyWhenNotEmpty)
{
    ksPlayFabCloudScriptExecutionRequest tagged("f", nullptr, {}, {}, "Leaderboard_Adding");
    ksPlayFabCloudScriptExecutionRequest untagged("f", nullptr, {}, {}, "");
    EXPECT_TRUE(tagged.CheckContext("Leaderboard_Adding"));
    // Contexts are compared with regard to case, and an empty one does not match even another
    // empty one, so cancelling with an empty context leaves untagged calls alone.
    EXPECT_FALSE(tagged.CheckContext("leaderboard_adding"));
    EXPECT_FALSE(untagged.CheckContext(""));
}
