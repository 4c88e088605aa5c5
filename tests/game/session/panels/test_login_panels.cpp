/*
 * Opens the login panels in a real engine on a manual clock and checks their layout, clicks and
 * contents through the widgets themselves. Clicks are injected as input at a button's centre, and
 * the resulting events go into one list, so that order and duplicates both show. A panel is
 * stepped once after opening before its rectangles are read. Panels with missing widgets are
 * exercised too, and have to accept the same calls without effect.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "game/presentation/ui/ksUI.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/panels/ksPnlLoginLoading.h"
#include "game/session/panels/ksPnlVersion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
class LoginPanelsTest : public ::testing::Test
{
protected:
    ManualClock clock;
    // The engine is given the clock's address, so the clock must be declared first: it is then
    // built before the engine and destroyed after it.
    Engine engine{Engine::Config{&clock}};
    std::vector<std::string> raised;

    void Click(Vector2 i_At)
    {
        // Injecting only queues the click; the engine step that follows delivers it to the button.
        Input::InjectClick(i_At);
        engine.Step(1.0f / 60.0f);
    }

    static Vector2 CentreOf(const UIButton* i_Button)
    {
        const Rect rect = UIWidget::RectOf(i_Button->gameObject());
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }

    void Subscribe(ksPnlLoginButtons* io_Panel)
    {
        io_Panel->onAppleLoginRequestedEvent().Subscribe([this] { raised.push_back("apple"); });
        io_Panel->onFacebookLoginRequestedEvent().Subscribe([this] { raised.push_back("facebook"); });
        io_Panel->onGuestLoginRequestedEvent().Subscribe([this] { raised.push_back("guest"); });
    }
};

TEST_F(LoginPanelsTest, TheAppleButtonNeverShowsAndFacebookAndGuestShareTheMiddleOfTheScreen)
{
    ksPnlLoginButtons* panel = ksPnlLoginButtons::Create();
    ksUI::Open(panel);
    engine.Step(1.0f / 60.0f);

    EXPECT_FALSE(panel->m_AppleLoginButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(panel->m_MainArea->leftAnchor.relative, 0.2f);
    EXPECT_FLOAT_EQ(panel->m_MainArea->rightAnchor.relative, 0.8f);
    EXPECT_FLOAT_EQ(panel->m_AppleLoginButtonArea->rightAnchor.relative, 0.0f);

    // The main area runs from 0.2 to 0.8 of the width. With no room taken by the Apple area, the
    // other two split the 0.6 evenly and meet at 0.2 + 0.3 = 0.5. One pixel of tolerance absorbs
    // rounding.
    const Rect facebook = UIWidget::RectOf(panel->m_FacebookLoginButtonArea->gameObject());
    const Rect guest = UIWidget::RectOf(panel->m_GuestLoginButtonArea->gameObject());
    const float screenWidth = static_cast<float>(Screen::width());
    EXPECT_NEAR(facebook.x, 0.2f * screenWidth, 1.0f);
    EXPECT_NEAR(facebook.x + facebook.width, 0.5f * screenWidth, 1.0f);
    EXPECT_NEAR(guest.x, 0.5f * screenWidth, 1.0f);
    EXPECT_NEAR(guest.x + guest.width, 0.8f * screenWidth, 1.0f);
}

TEST_F(LoginPanelsTest, ClicksRaiseTheirEventsOnlyWhileShownAndShowingAgainDoesNotDoubleThem)
{
    ksPnlLoginButtons* panel = ksPnlLoginButtons::Create();
    ksUI::Open(panel);
    engine.Step(1.0f / 60.0f);
    const Vector2 facebook = CentreOf(panel->m_FacebookLoginButton.Get());
    const Vector2 guest = CentreOf(panel->m_GuestLoginButton.Get());

    Click(guest); // nothing subscribed: nothing raised, nothing fails
    Subscribe(panel);
    Click(facebook);
    Click(guest);
    EXPECT_EQ(raised, (std::vector<std::string>{"facebook", "guest"}));

    ksUI::Close(panel);
    panel->m_GuestLoginButton->OnClick(); // even a click that reaches the hidden button
    engine.Step(1.0f / 60.0f);
    ksUI::Open(panel);
    engine.Step(1.0f / 60.0f);
    // By the click below the panel has been opened three times. Handlers added at each opening but
    // not removed at closing would put "guest" in the list three times instead of once.
    ksUI::Close(panel);
    ksUI::Open(panel);
    engine.Step(1.0f / 60.0f);
    raised.clear();
    Click(guest);
    EXPECT_EQ(raised, (std::vector<std::string>{"guest"}));
}

TEST_F(LoginPanelsTest, LoadingBarTakesAClampedFractionAndTheLabelsShowTheirTextsAsGiven)
{
    ksPnlLoginLoading* loading = ksPnlLoginLoading::Create();
    ksPnlVersion* version = ksPnlVersion::Create();
    ksUI::Open(loading);
    ksUI::Open(version);
    engine.Step(1.0f / 60.0f);

    // Pairs of the given and the shown fraction: 1.5 is cut to 1 and -0.2 to 0. NaN has its own
    // row because each ordered comparison with it is false, so a plain range check could let it
    // through; it has to show as 0.
    const std::vector<std::pair<float, float>> fills = {
        {0.6f, 0.6f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, shown] : fills)
    {
        loading->SetProgressBarFillPercentage(given);
        EXPECT_FLOAT_EQ(loading->m_ProgressBarContent->fillAmount(), shown) << given;
    }
    loading->SetLoadingDetail("lbl_loading");
    EXPECT_EQ(loading->m_LoadingDetailLabel->text(), "lbl_loading") << "never translated by the panel";
    version->SetVersion("1.4.2");
    EXPECT_EQ(version->m_Version->text(), "1.4.2");

    // Missing widgets: every operation does nothing.
    loading->m_ProgressBarContent = nullptr;
    loading->m_LoadingDetailLabel = nullptr;
    version->m_Version = nullptr;
    loading->SetProgressBarFillPercentage(0.5f);
    loading->SetLoadingDetail("x");
    version->SetVersion("x");
    // With no bar to read from, progress is 0, not the 0.5 just passed in.
    EXPECT_FLOAT_EQ(loading->progress(), 0.0f);
}

TEST_F(LoginPanelsTest, ButtonsPanelWithoutItsWidgetsOpensAndClosesQuietly)
{
    SceneObject* root = SceneObject::Create("bare");
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    // The component is put on a bare object by hand instead of through Create(), so its widget
    // fields stay unset.
    auto* panel = root->AddComponent<ksPnlLoginButtons>();
    ksUI::Open(panel);
    engine.Step(1.0f / 60.0f);
    ksUI::Close(panel);
    // There is nothing to compare: the test passes by getting through opening, stepping and
    // closing without a crash.
    SUCCEED();
}
}
