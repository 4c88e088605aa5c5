/*
 * Steps a small engine by hand and checks four developer test components through what they log or
 * show, first in separate tests and then together in the scene that places them. Components are
 * attached to fresh scene objects, given their fields and then run by Frame(), while a LogCapture
 * opened beforehand collects the lines the assertions look for. The sign-in tests raise the events
 * of AppleSignIn directly and read the rows that result, so no real login takes place.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/devtools/testscenes/AppleSignInTest.h"
#include "game/devtools/testscenes/ObjectPathTest.h"
#include "game/devtools/testscenes/ObjectPoolTest.h"
#include "game/devtools/testscenes/ksDevTestsScene.h"
#include "game/devtools/testscenes/ksReplayTester.h"
#include "game/presentation/apple/AppleSignIn.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class TestBehaviours : public ::testing::Test
{
protected:
    // Declared before the engine, because members are built in this order and the engine's
    // configuration takes the clock's address.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    void Frame() { engine.Step(0.1f); }

    // Compares the whole line and its level, so an "OK" inside a longer message does not raise the
    // count.
    int Count(const LogCapture& i_Log, const std::string& i_Text, LogLevel i_Level)
    {
        return static_cast<int>(std::count_if(i_Log.lines().begin(), i_Log.lines().end(),
            [&](const LogLine& i_Line) { return i_Line.text == i_Text && i_Line.level == i_Level; }));
    }
};
}

TEST_F(TestBehaviours, AppleSignInTestListsNoticesNewestFirstWithinItsLimit)
{
    SceneObject* holder = SceneObject::Create("AppleSignInTest");
    UILabel* text = holder->AddComponent<UILabel>();
    AppleSignInTest* test = holder->AddComponent<AppleSignInTest>();
    test->m_LogText = text;
    // Four events follow, so with a limit of 3 the oldest row, the quick login, drops out.
    test->m_MaxLogRows = 3;
    test->gameObject()->SetActive(false);
    test->gameObject()->SetActive(true); // shown again: the notices are subscribed
    Frame();
    AppleSignIn& apple = *AppleSignIn::Instance();
    auto password = std::make_shared<ApplePasswordCredential>();
    password->password = "hunter2";
    apple.onQuickLoginSuccessEvent.Raise("user.1", nullptr, password);
    apple.onLoginFailedEvent.Raise();
    apple.onGetCredentialStateResultEvent.Raise(AppleCredentialState::Transferred);
    apple.onCredentialsRevokedEvent.Raise("gone");
    // No frame is stepped after this, so one prefix fits the rows of both halves of the test.
    const std::string frame = "[" + std::to_string(engine.frameCount()) + "] ";
    EXPECT_EQ(test->m_LogRows,
        (std::vector<std::string>{frame + "Credentials Revoked: gone", frame + "Credential State: Transferred", frame + "Login failed"}));
    EXPECT_EQ(text->text(), test->m_LogRows[0] + "\n" + test->m_LogRows[1] + "\n" + test->m_LogRows[2]);

    // A limit of 0 means no limit: the 1 + 1 + 4 notices raised below all stay, giving six rows.
    test->m_MaxLogRows = 0;
    test->ClearLog();
    EXPECT_EQ(text->text(), "");
    apple.onQuickLoginSuccessEvent.Raise("user.1", nullptr, password);
    // With both credential arguments null the notice becomes the fallback text. It ends up at row
    // 4 because the four errors raised after it push it down.
    apple.onQuickLoginSuccessEvent.Raise("user.1", nullptr, nullptr);
    for (int i = 0; i < 4; ++i)
        apple.onGetCredentialStateErrorEvent.Raise();
    ASSERT_EQ(test->m_LogRows.size(), 6u);
    EXPECT_EQ(test->m_LogRows[4], frame + "THIS SHOULD NOT HAPPEN!");
    EXPECT_EQ(test->m_LogRows[5], frame + "Quick login success: user.1");
    // The notice for a password credential may show the user but must not put the password on
    // screen.
    EXPECT_EQ(text->text().find("hunter2"), std::string::npos);

    // Hidden, it hears nothing.
    test->gameObject()->SetActive(false);
    apple.onLoginFailedEvent.Raise();
    EXPECT_EQ(test->m_LogRows.size(), 6u);
}

// The prefix is optional but the blank after it is not, so a name without one starts with a blank.
// An empty middle name adds no second blank, the nickname goes last in brackets, and a null name
// gives an empty text.
TEST(AppleSignInTestName, FullNameKeepsTheBlankBeforeTheGivenName)
{
    ApplePersonName name;
    name.givenName = "Ada";
    name.familyName = "Crane";
    EXPECT_EQ(AppleSignInTest::FullName(&name), " Ada Crane");
    name.namePrefix = "Dr.";
    name.middleName = "";
    name.nickname = "Ace";
    EXPECT_EQ(AppleSignInTest::FullName(&name), "Dr. Ada Crane (Ace)");
    EXPECT_EQ(AppleSignInTest::FullName(nullptr), "");
}

TEST_F(TestBehaviours, ObjectPoolTestChecksBothKindsOfPool)
{
    SceneObject* recyclable = SceneObject::Create("Bullet");
    SceneObject* consumable = SceneObject::Create("Shell");
    {
        LogCapture log;
        ObjectPoolTest* test = SceneObject::Create("ObjectPoolTest")->AddComponent<ObjectPoolTest>();
        // Both templates must be set before the frame, since the component runs its checks during
        // it.
        test->template1 = recyclable;
        test->template2 = consumable;
        Frame();
        EXPECT_EQ(Count(log, "FAILED", LogLevel::Error), 0);
        // 19 rounds of two checks, then four in the first test; four in the second.
        EXPECT_EQ(Count(log, "OK", LogLevel::Info), 19 * 2 + 3 + 4);
        EXPECT_TRUE(log.Contains("[POOL TEST] Creating 20 instances of Bullet"));
    }
    LogCapture log;
    ObjectPoolTest* only = SceneObject::Create("ObjectPoolTest")->AddComponent<ObjectPoolTest>();
    // The first template stays unset, which must skip test 1 instead of failing it. The new
    // capture keeps the lines of the run above from counting here.
    only->template2 = SceneObject::Create("Casing");
    Frame();
    EXPECT_FALSE(log.Contains("[POOL TEST] Test 1"));
    EXPECT_TRUE(log.Contains("[POOL TEST] Test 2"));
    EXPECT_EQ(Count(log, "FAILED", LogLevel::Error), 0);
}

TEST_F(TestBehaviours, ReplayTesterCountsTheKeyPointsWithInformation)
{
    ksReplayTester* tester = SceneObject::Create("ReplayTester")->AddComponent<ksReplayTester>();
    ObjectPathTest* path = SceneObject::Create("ObjectPathTest")->AddComponent<ObjectPathTest>();
    // Set before the first frame, because that frame writes the path to the log. The same frame
    // gives the tester its replay.
    path->obj.m_Path = "Textures/Targets/Deer";
    LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains("PATH: Textures/Targets/Deer"));
    ASSERT_TRUE(tester->replay());
    ASSERT_EQ(tester->replay()->turnCount(), 5);
    // Turn 0 is the one with a score, 8.2; the other four must have timed out with 0. The number
    // of data points is held to a range, 72 to 78, not to one value.
    for (int k = 0; k < 5; ++k)
    {
        const ksTurnReplay* turn = tester->replay()->GetTurn(k);
        EXPECT_GE(turn->dataCount(), 72);
        EXPECT_LE(turn->dataCount(), 78);
        EXPECT_FLOAT_EQ(turn->score(), k == 0 ? 8.2f : 0.0f);
        EXPECT_EQ(turn->timedOut(), k != 0);
    }
    EXPECT_EQ(tester->replay()->weaponId(), "W_Hunter01");
    // A key is injected before the frame that is to see it. F is let go before A goes down, so the
    // second frame finds A pressed without F.
    Input::InjectKey(KeyCode::F, true);
    Frame();
    Input::InjectKey(KeyCode::F, false);
    Input::InjectKey(KeyCode::A, true);
    Frame();
    EXPECT_TRUE(log.Contains("Count: 6"));
    EXPECT_TRUE(log.Contains("Break Here"));
}

TEST_F(TestBehaviours, TheDevelopersTestScenePlacesTheFourBehaviours)
{
    // Registration comes first, so that the engine knows the scene by the name it is loaded with.
    ksDevTestsScene::Register(engine);
    LogCapture log;
    engine.LoadScene(ksDevTestsScene::s_SceneName);
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("PATH: " + ksDevTestsScene::s_ObjectPath));
    EXPECT_TRUE(log.Contains("[POOL TEST] Test 1"));
    EXPECT_TRUE(log.Contains("[POOL TEST] Test 2"));
    EXPECT_EQ(Count(log, "FAILED", LogLevel::Error), 0);
    const ksReplayTester* tester = engine.FindObjectOfType<ksReplayTester>();
    ASSERT_NE(tester, nullptr);
    ASSERT_NE(tester->replay(), nullptr);
    EXPECT_EQ(tester->replay()->turnCount(), 5);

    AppleSignInTest* apple = engine.FindObjectOfType<AppleSignInTest>();
    ASSERT_NE(apple, nullptr);
    // Weak references do not keep a widget alive, so each is resolved here before the steps below
    // rely on the screen.
    for (const WeakRef<UIButton>* button : {&apple->m_SignInButton, &apple->m_QuickSignInButton, &apple->m_GetStateButton, &apple->m_ClearLogButton})
        ASSERT_NE(button->Get(), nullptr);
    ASSERT_NE(apple->m_LogText.Get(), nullptr);
    // The screen is bound: an answer is listed, and its clear button empties the list.
    AppleSignIn::Instance()->onLoginFailedEvent.Raise();
    EXPECT_NE(apple->m_LogText.Get()->text().find("Login failed"), std::string::npos);
    apple->m_ClearLogButton.Get()->onClick.Raise();
    EXPECT_EQ(apple->m_LogText.Get()->text(), "");
}
