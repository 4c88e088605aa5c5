/*
 * Tests the web view panel from opening an address to closing it, the check on addresses handed to
 * the system browser, and the advertising id screen. OpenUrl sets the title and address and raises
 * the open event at once, while showing the view and launching the address wait for the next
 * engine step. Closing or hiding the panel before that step cancels both. A recording launcher
 * stands in for the real browser, and because it is static, each user removes it again at the end.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/presentation/advertisingid/IDFARequestPluginTestScript.h"
#include "game/presentation/ui/ksUIWebView.h"
#include "platform/webview/WebViewObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class WebViewPanel : public ::testing::Test
{
protected:
    // Declared before the engine: its shutdown closes the panel, which still records.
    std::vector<std::string> launched;
    std::vector<std::string> events;
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksUIWebView* panel = nullptr;
    UILabel* title = nullptr;
    UIButton* close = nullptr;

    void SetUp() override
    {
        // Records the address and reports success, so no real browser is started by these tests.
        WebViewObject::SetLauncher([this](const std::string& i_Url) {
            launched.push_back(i_Url);
            return true;
        });
        SceneObject* go = SceneObject::Create("webview");
        // Held inactive while the members are assigned, so the panel's first activation finds its
        // root, title and close button in place.
        go->SetActive(false);
        SceneObject* root = SceneObject::Create("root", go);
        title = SceneObject::Create("title", root)->AddComponent<UILabel>();
        close = SceneObject::Create("close", root)->AddComponent<UIButton>();
        panel = go->AddComponent<ksUIWebView>();
        panel->m_Root = root;
        panel->m_Title = title;
        panel->m_CloseButton = close;
        go->SetActive(true);
        // Both events go into one list, so tests can check their order as well as their number.
        panel->onOpenEvent().Subscribe([this](std::string i_Url) { events.push_back("open " + i_Url); });
        panel->onCloseEvent().Subscribe([this] { events.push_back("close"); });
        engine.Step(0.016f); // start
    }
    // The launcher captures the fixture and would otherwise be left pointing at a destroyed
    // object.
    void TearDown() override { WebViewObject::SetLauncher(nullptr); }

    WebViewObject& view() { return *panel->m_WebView.Get(); }
};
}

TEST_F(WebViewPanel, CreationMakesAWebViewAndStartsClosedWithoutBackNavigation)
{
    ASSERT_TRUE(panel->m_WebView);
    EXPECT_FALSE(panel->bIsShowing());
    EXPECT_FALSE(view().backButtonEnabled());
    EXPECT_FALSE(view().gesturesAllowed());
    EXPECT_TRUE(view().showSpinner());
    EXPECT_FALSE(view().resizable());
    // One setter governs both the back button and the gestures, so they change together.
    panel->SetBackButtonAllowed(true);
    EXPECT_TRUE(view().backButtonEnabled());
    EXPECT_TRUE(view().gesturesAllowed());
    panel->SetFrame({1, 2, 3, 4});
    EXPECT_EQ(view().frame(), (Rect{1, 2, 3, 4}));
}

TEST_F(WebViewPanel, OpeningLoadsAtOnceAndShowsTheNextFrame)
{
    panel->OpenUrl("https://example.org/privacy", "Privacy");
    EXPECT_TRUE(panel->bIsShowing());
    EXPECT_EQ(title->text(), "Privacy");
    EXPECT_EQ(view().url(), "https://example.org/privacy");
    // The address is already set but the view is not visible until the next step, which is also
    // when the launcher is called.
    EXPECT_FALSE(view().shown());
    EXPECT_EQ(events, (std::vector<std::string>{"open https://example.org/privacy"}));
    engine.Step(0.016f);
    EXPECT_TRUE(view().shown());
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/privacy"}));

    // The same address again: no open event, but reloaded and shown again.
    panel->OpenUrl("https://example.org/privacy");
    // OpenUrl was called without a title this time, so the address takes its place.
    EXPECT_EQ(title->text(), "https://example.org/privacy") << "the address is the title";
    engine.Step(0.016f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(view().loadCount(), 2);
    EXPECT_EQ(view().showCount(), 2);

    close->onClick.Raise();
    EXPECT_FALSE(panel->bIsShowing());
    // Closing also resets the remembered address, so a later OpenUrl compares with the empty
    // string and not with the last page.
    EXPECT_EQ(panel->currentUrl(), "");
    EXPECT_FALSE(view().shown());
    EXPECT_EQ(events.back(), "close");
    panel->Close();
    EXPECT_EQ(std::count(events.begin(), events.end(), "close"), 1) << "closing a closed panel raises nothing";
}

TEST_F(WebViewPanel, ASecondAddressWhileLoadingReplacesTheFirst)
{
    panel->OpenUrl("https://first.example/");
    // No frame has run since the first call, so its routine is still waiting when this one
    // replaces it.
    panel->OpenUrl("https://second.example/");
    // One frame would do for showing; the further ones give a first routine that was still alive
    // the chance to show itself and be counted.
    engine.RunFrames(3, 0.016f);
    EXPECT_EQ(view().showCount(), 1) << "the first load routine was stopped";
    EXPECT_EQ(launched, (std::vector<std::string>{"https://second.example/"}));

    // An empty address after another one: shown, loaded as "", announced.
    events.clear();
    panel->OpenUrl("");
    EXPECT_TRUE(panel->bIsShowing());
    EXPECT_EQ(view().url(), "");
    // The address changes from the second one to "", and that change is what raises the event,
    // even though the new address is empty.
    EXPECT_EQ(events, (std::vector<std::string>{"open "}));
    engine.Step(0.016f);
    EXPECT_EQ(launched.size(), 1u) << "an empty address opens nothing";
    // After closing, the shown address is "" already: no open event.
    panel->Close();
    events.clear();
    panel->OpenUrl("");
    EXPECT_TRUE(panel->bIsShowing());
    EXPECT_TRUE(events.empty());
}

TEST_F(WebViewPanel, HidingThePanelStopsTheLoadAndCloses)
{
    panel->OpenUrl("https://example.org/");
    // Deactivating the object directly, without calling Close, still raises the close event and
    // ends the pending load.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(events.back(), "close");
    engine.RunFrames(2, 0.016f);
    EXPECT_FALSE(view().shown());
    EXPECT_TRUE(launched.empty());
    panel->gameObject()->SetActive(true);
    close->onClick.Raise(); // handler attached again, panel already closed
    // The click reached a panel that was already closed, so the count stays at the one close from
    // hiding.
    EXPECT_EQ(std::count(events.begin(), events.end(), "close"), 1);
}

TEST(SystemBrowser, OnlyHttpAndHttpsAddressesAreHandedOver)
{
    std::vector<std::string> launched;
    WebViewObject::SetLauncher([&](const std::string& i_Url) {
        launched.push_back(i_Url);
        return true;
    });
    for (const char* url : {"https://example.org/a?b=c", "HTTP://example.org"})
        EXPECT_TRUE(WebViewObject::LaunchSystemBrowser(url)) << url;
    LogCapture log;
    // Each entry is refused for its form: another scheme or none, no host after the slashes, a
    // space or line break inside, a leading dash, or text before the scheme. A refused address
    // returns false and never reaches the launcher, so the count stays at two.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https:///x", "https://a b",
                            "https://example.org/\n--rm", "-h", "", "xdg-open https://x"})
        EXPECT_FALSE(WebViewObject::LaunchSystemBrowser(url)) << url;
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_TRUE(log.Contains("[WebViewObject] Not opening an address that is not http or https."));
    // The launcher refers to the local list by reference, so it is removed before that list goes
    // out of scope.
    WebViewObject::SetLauncher(nullptr);
}

TEST(IdfaTestScreen, ShowsPlaceholdersAndTheButtonDoesNothing)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* go = SceneObject::Create("idfa");
    go->SetActive(false);
    auto* screen = go->AddComponent<IDFARequestPluginTestScript>();
    auto* idfa = SceneObject::Create("idfa_label", go)->AddComponent<UILabel>();
    auto* status = SceneObject::Create("status_label", go)->AddComponent<UILabel>();
    auto* button = SceneObject::Create("request", go)->AddComponent<UIButton>();
    // The old text shows that the first step really writes the status, since an untouched label
    // would also be expected to be empty.
    status->SetText("old");
    screen->m_IdfaText = idfa;
    screen->m_TrackingAuthorizationStatusText = status;
    screen->m_RequestTrackingAuthorizationButton = button;
    go->SetActive(true);
    // Activating the screen attaches exactly one handler, and deactivating it below takes the
    // count back to zero.
    EXPECT_EQ(button->onClick.count(), 1u);
    engine.Step(0.016f);
    EXPECT_EQ(idfa->text(), "IDFA: ?");
    EXPECT_EQ(status->text(), "");
    button->onClick.Raise();
    EXPECT_EQ(idfa->text(), "IDFA: ?");

    LogCapture log;
    screen->TrackingAuthorizationRequestHandler(true);
    EXPECT_TRUE(log.Contains("IDFARequestPluginWrapper.TrackingAuthorizationRequestHandler accepted = True"));
    go->SetActive(false);
    EXPECT_EQ(button->onClick.count(), 0u);

    auto* bare = SceneObject::Create("bare")->AddComponent<IDFARequestPluginTestScript>();
    engine.Step(0.016f); // all three widgets missing: nothing to do
    // Nothing is compared here; the step and the call only have to get through without any widgets
    // assigned.
    bare->TrackingAuthorizationRequestHandler(false);
}
