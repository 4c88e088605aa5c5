/*
 * Checks the launch step that shows a privacy notice: when it is needed, which language it uses,
 * what its link may open and when the step completes. The fixture wires the step and a web page
 * from scene objects by hand, keeps preferences in a temporary file and records each address given
 * to the web view's launcher. A test stores preferences, executes the step, advances the engine by
 * frames and raises button events. It then reads the completion count, the visible content and the
 * stored version.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "platform/webview/WebViewObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class Privacy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        m_Dir = std::filesystem::temp_directory_path() / ("ks_privacy_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        KeyValueStore::Shared().DeleteAll();
        ::setenv("LC_ALL", "en_US.UTF-8", 1);
        // The launcher only records the address and reports success. It captures the fixture, so
        // TearDown has to unset it before the fixture is gone.
        WebViewObject::SetLauncher([this](const std::string& i_Url) {
            launched.push_back(i_Url);
            return true;
        });

        SceneObject* webObject = SceneObject::Create("webview");
        // The object stays inactive until its component has the root and close button, so
        // activation never meets unset fields. The step below is built in the same order.
        webObject->SetActive(false);
        SceneObject* webRoot = SceneObject::Create("root", webObject);
        webClose = SceneObject::Create("close", webRoot)->AddComponent<UIButton>();
        webView = webObject->AddComponent<ksUIWebView>();
        webView->m_Root = webRoot;
        webView->m_CloseButton = webClose;
        webObject->SetActive(true);

        content = SceneObject::Create("content");
        SceneObject* stepObject = SceneObject::Create("Privacy");
        stepObject->SetActive(false);
        step = stepObject->AddComponent<ksVogPrivacy>();
        step->m_WebView = webView;
        step->m_Content = content;
        step->m_TitleText = SceneObject::Create("title", content)->AddComponent<UILabel>();
        step->m_MessageText = SceneObject::Create("message", content)->AddComponent<UILabel>();
        step->m_LinkButton = link = SceneObject::Create("link", content)->AddComponent<UIButton>();
        step->m_AcceptButton = accept = SceneObject::Create("accept", content)->AddComponent<UIButton>();
        stepObject->SetActive(true);
        // A counter rather than a flag, because one test runs the step twice and expects a second
        // completion.
        step->Subscribe_onCompletedEvent([this] { ++completed; });
        engine.Step(kFrame);
    }
    void TearDown() override
    {
        WebViewObject::SetLauncher(nullptr);
        ::unsetenv("LC_ALL");
        // This switch is static and one test turns it off, so it is put back for the tests that
        // follow.
        ksVogPrivacy::s_NoticeCanShow = true;
        std::filesystem::remove_all(m_Dir);
    }

    // Writes only the given keys and leaves the others, so a test can replace PRIVACY_LINK alone
    // and keep the switch and version it stored before.
    void Store(const std::map<std::string, std::string>& i_Prefs)
    {
        for (const auto& [key, value] : i_Prefs)
            KeyValueStore::Shared().SetString(key, value);
    }
    void Run(int i_Frames = 2)
    {
        step->Execute();
        engine.RunFrames(i_Frames, kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path m_Dir;
    std::vector<std::string> launched;
    // The engine is given this clock's address, so the clock must be declared first: it is then
    // built before the engine and destroyed after it.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksUIWebView* webView = nullptr;
    UIButton* webClose = nullptr;
    SceneObject* content = nullptr;
    ksVogPrivacy* step = nullptr;
    UIButton* link = nullptr;
    UIButton* accept = nullptr;
    int completed = 0;
};
}

TEST(PrivacyRules, TheNoticeShowsForYesUntilTheRemoteVersionIsAccepted)
{
    struct Case
    {
        const char* show;
        const char* remote;
        const char* accepted;
        bool needed;
    };
    // The switch must be exactly YES: lower case, or a trailing carriage return, gives no notice.
    // Accepted 2 against remote 3 asks again, 3 against 3 does not. Two empty versions are equal,
    // yet the notice is still needed.
    const Case cases[] = {
        {"YES", "3", "3", false}, {"YES", "3", "2", true}, {"YES", "", "", true},  {"YES\r", "3", "", false},
        {"NO", "3", "", false},   {"yes", "3", "", false}, {"YES", "3", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ksVogPrivacy::IsNoticeNeeded(c.show, c.remote, c.accepted), c.needed) << c.show << "/" << c.remote << "/" << c.accepted;
    // The encoding is dropped and the underscore becomes a hyphen, giving the suffix used in keys
    // such as PRIVACY_TITLEPT-BR. French keeps no region, and an unsupported or empty locale falls
    // back to EN.
    EXPECT_EQ(ksVogPrivacy::FindLanguageCode("pt_BR.UTF-8"), "PT-BR");
    EXPECT_EQ(ksVogPrivacy::FindLanguageCode("fr_FR"), "FR");
    EXPECT_EQ(ksVogPrivacy::FindLanguageCode("zh_CN"), "EN");
    EXPECT_EQ(ksVogPrivacy::FindLanguageCode(""), "EN");
}

TEST_F(Privacy, WithoutTheSwitchTheStepCompletesAfterOneFrameAndShowsNothing)
{
    EXPECT_FALSE(content->activeSelf()) << "hidden at creation";
    Store({{"PRIVACY_REMOTE_VERSION", "1"}});
    step->Execute();
    EXPECT_EQ(completed, 0);
    engine.Step(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(Privacy, NoticeInThePhonesLanguageWaitsForAcceptAndStoresTheRemoteVersion)
{
    ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
    // An English title is stored as well, so finding the Portuguese one shows that the language
    // was chosen.
    Store({{"PRIVACY_SHOW", "YES"}, {"PRIVACY_REMOTE_VERSION", "3"}, {"PRIVACY_ACCEPTED_VERSION", "2"}, {"PRIVACY_TITLEPT-BR", "Privacidade"},
           {"PRIVACY_TEXTPT-BR", "Texto"}, {"PRIVACY_TITLEEN", "Privacy"}});
    // Without a notice the step completes after one frame, so ten frames with no completion show
    // that it is waiting.
    Run(10);
    EXPECT_EQ(completed, 0);
    ASSERT_TRUE(content->activeSelf());
    EXPECT_EQ(step->m_TitleText->text(), "Privacidade");
    EXPECT_EQ(step->m_MessageText->text(), "Texto");

    accept->onClick.Raise();
    engine.Step(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_ACCEPTED_VERSION"), "3");

    // The next launch skips it.
    Run();
    // Accepted and remote version are now both 3, so the count goes from 1 to 2 without another
    // accept.
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(content->activeSelf());
}

TEST_F(Privacy, TheLinkOpensOnlyWebAddressesAndAnAcceptWhileThePageIsOpenWaitsForItsClose)
{
    Store({{"PRIVACY_SHOW", "YES"}, {"PRIVACY_REMOTE_VERSION", "1"}, {"PRIVACY_LINK", "javascript:alert(1)"}});
    Run();
    link->onClick.Raise();
    engine.RunFrames(3, kFrame);
    EXPECT_FALSE(webView->bIsShowing());
    EXPECT_TRUE(launched.empty());

    // The link is read at the click, so storing a new address is enough and the step is not
    // executed again. A stored empty address opens nothing, unlike a missing key, which leads to
    // the default page.
    for (const char* address : {"file:///etc/passwd", "intent://x", ""})
    {
        Store({{"PRIVACY_LINK", address}});
        link->onClick.Raise();
        engine.RunFrames(3, kFrame);
        EXPECT_FALSE(webView->bIsShowing()) << address;
    }
    EXPECT_TRUE(launched.empty());

    Store({{"PRIVACY_LINK", "https://example.org/privacy"}});
    link->onClick.Raise();
    engine.RunFrames(3, kFrame);
    ASSERT_TRUE(webView->bIsShowing());
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/privacy"});

    accept->onClick.Raise();
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(completed, 0) << "the page is still open";
    webClose->onClick.Raise();
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(KeyValueStore::Shared().GetString("PRIVACY_ACCEPTED_VERSION"), "1");
}

TEST_F(Privacy, MissingLinkFallsBackToTheDefaultPolicyPage)
{
    Store({{"PRIVACY_SHOW", "YES"}, {"PRIVACY_REMOTE_VERSION", "1"}});
    Run();
    link->onClick.Raise();
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(launched, std::vector<std::string>{ksVogPrivacy::s_DefaultPrivacyLink});
}

TEST_F(Privacy, WithoutAScreenTheStepGoesOnAndRecordsNoAcceptance)
{
    ksVogPrivacy::s_NoticeCanShow = false;
    Store({{"PRIVACY_SHOW", "YES"}, {"PRIVACY_REMOTE_VERSION", "1"}});
    Run();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(content->activeSelf());
    // With no version recorded, the notice is still due on a later launch that can show it.
    EXPECT_FALSE(KeyValueStore::Shared().HasKey("PRIVACY_ACCEPTED_VERSION"));
}
