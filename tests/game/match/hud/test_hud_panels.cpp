/*
 * Checks the match HUD panels by wiring their labels, buttons and tweens in code, without loading
 * a layout. A panel is created inactive, given its parts and then activated, since activation is
 * when it connects to them and sets its starting look. The tests then call the panel as the match
 * flow would and read back label texts, fill amounts, active flags and tween states. Where time
 * matters, Frames advances the manual clock in steps of 0.1 s.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIPanel.h"
#include "game/match/hud/panels/ksPnlInput.h"
#include "game/match/hud/panels/ksPnlOverlay.h"
#include "game/match/hud/panels/ksPnlShotHelp.h"
#include "game/match/hud/panels/ksPnlShotTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class HudPanelTest : public ::testing::Test
{
protected:
    // Declared ahead of engine because the engine's config holds its address, and members are
    // built in this order and destroyed in reverse.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    // Returns the component on an object that is still inactive. The caller has to assign the
    // parts first and call SetActive(true) itself, otherwise the panel never reacts.
    template <typename T>
    T* Panel(const std::string& i_Name)
    {
        SceneObject* o = SceneObject::Create(i_Name);
        o->SetActive(false);
        o->AddComponent<UIPanel>();
        return o->AddComponent<T>();
    }
    // Creates an active child holding one component. Under an inactive panel it becomes active in
    // the scene only together with that panel.
    template <typename T>
    T* Part(const std::string& i_Name, SceneObject* i_Parent)
    {
        return SceneObject::Create(i_Name, i_Parent)->AddComponent<T>();
    }
    void Frames(int i_Count)
    {
        for (int i = 0; i < i_Count; ++i)
            engine.Step(0.1f);
    }
};

// A press counts when two conditions hold at that moment: notification is switched on and the
// panel is shown. Presses made while either is missing are lost, not queued.
TEST_F(HudPanelTest, FireButtonShootsOnThePressOnlyWhileTheFlowListens)
{
    ksPnlInput* input = Panel<ksPnlInput>("pnl_input");
    input->m_ShotTrigger = Part<UIButton>("btn_fire", input->gameObject());
    int shots = 0;
    input->onShotEvent().Subscribe([&] { ++shots; });
    input->gameObject()->SetActive(true);
    input->m_ShotTrigger->OnPress(true);
    input->SetNotifyEvents(true);
    EXPECT_EQ(shots, 0); // the earlier press is not remembered
    input->m_ShotTrigger->OnPress(false); // a release is no shot
    input->m_ShotTrigger->OnPress(true);
    EXPECT_EQ(shots, 1);
    input->gameObject()->SetActive(false);
    input->m_ShotTrigger->OnPress(true);
    EXPECT_EQ(shots, 1);
}

class OverlayTest : public HudPanelTest
{
protected:
    // These point into the scene built by SetUp, and the fixture does not delete them. Both
    // content nodes are children of root, so hiding root hides the banner whichever of them is
    // active.
    ksPnlOverlay* overlay = nullptr;
    SceneObject* root = nullptr;
    SceneObject* withAlert = nullptr;
    SceneObject* noAlert = nullptr;

    void SetUp() override
    {
        overlay = Panel<ksPnlOverlay>("pnl_overlay");
        root = SceneObject::Create("root", overlay->gameObject());
        withAlert = SceneObject::Create("with_alert", root);
        noAlert = SceneObject::Create("no_alert", root);
        overlay->m_Root = root;
        overlay->m_ContentWithAlertRoot = withAlert;
        overlay->m_ContentNoAlertRoot = noAlert;
        // The null last entry stands for an unassigned slot, so Play has to skip it while it
        // writes the message to the other labels.
        overlay->m_Labels = {Part<UILabel>("lbl_a", withAlert), Part<UILabel>("lbl_b", noAlert), nullptr};
        overlay->m_AlertLabel = Part<UILabel>("lbl_alert", withAlert);
        TweenPosition* tween = root->AddComponent<TweenPosition>();
        tween->duration = 1.0f;
        // The tween is off at first so that it does not run on activation; Play has to start it.
        // Its length of 1 s sets how long a message lasts in these tests.
        tween->SetEnabled(false);
        overlay->m_TweenPosition = tween;
        overlay->m_AutomaticallyHideEmptyAlerts = true;
        overlay->gameObject()->SetActive(true);
    }
};

// The alert text picks one of two content nodes, and exactly one is active after each call while
// the option is on. With the option off, an empty alert shows the alert content too.
TEST_F(OverlayTest, EmptyAlertsHideTheirContentWhenAsked)
{
    EXPECT_FALSE(root->activeSelf()); // hidden from the start
    overlay->SetAlert("");
    EXPECT_FALSE(withAlert->activeSelf());
    EXPECT_TRUE(noAlert->activeSelf());
    overlay->SetAlert("Zero range: -50 m");
    EXPECT_TRUE(withAlert->activeSelf());
    EXPECT_FALSE(noAlert->activeSelf());
    overlay->m_AutomaticallyHideEmptyAlerts = false;
    overlay->SetAlert("");
    EXPECT_TRUE(withAlert->activeSelf());
}

// The end of the tween finishes a message: it runs the callback and hides the root. A second Play
// replaces both text and callback and lets the banner run on for the new message.
TEST_F(OverlayTest, AMessagePlaysOnceAndANewOneDropsTheOldCallback)
{
    std::vector<std::string> calls;
    overlay->Play("first", [&] { calls.push_back("first"); });
    EXPECT_TRUE(root->activeSelf());
    Frames(3);
    overlay->Play("second", [&] { calls.push_back("second"); });
    EXPECT_EQ(overlay->m_Labels[0]->text(), "second");
    EXPECT_EQ(overlay->m_Labels[1]->text(), "second");
    // Half a second into the second message nothing may have been called. Ten more frames bring it
    // to 1.5 s, past the 1 s tween.
    Frames(5);
    EXPECT_TRUE(calls.empty());
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(overlay->isPlaying());
}

TEST_F(OverlayTest, HidingTheBannerDropsTheMessageAndWithoutATweenItEndsAtOnce)
{
    int calls = 0;
    overlay->Play("message", [&] { ++calls; });
    overlay->gameObject()->SetActive(false);
    overlay->gameObject()->SetActive(true);
    // Two seconds are twice the tween's length, so a callback that had survived hiding the panel
    // would have shown up by now.
    Frames(20);
    EXPECT_EQ(calls, 0);
    // With no tween there is no end to wait for, and the message has to finish by itself within
    // two frames instead of blocking its caller.
    overlay->m_TweenPosition.Reset();
    overlay->Play("message", [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(HudPanelTest, TurnTimerShowsTwoDecimalsAndWarnsFromTheThreshold)
{
    ksPnlShotTimer* timer = Panel<ksPnlShotTimer>("pnl_timer");
    timer->m_Time = Part<UILabel>("lbl_time", timer->gameObject());
    SceneObject* bar = SceneObject::Create("bar", timer->gameObject());
    timer->m_Timerbar = bar->AddComponent<ksUITimebar>();
    timer->m_Timerbar->m_Bar = Part<UISprite>("spr_bar", bar);
    TweenScale* warning = Part<TweenScale>("warning", timer->gameObject());
    // A ping-pong tween does not end by itself, so the panel has to switch the warning off when it
    // is hidden.
    warning->style = UITweener::Style::PingPong;
    warning->SetEnabled(false);
    timer->m_TimeRunningOutTween = warning;
    timer->m_LowTimeThreshold = 3.0f;
    timer->gameObject()->SetActive(true);

    timer->SetTime(7.25f, 10.0f);
    EXPECT_EQ(timer->m_Time->text(), "7.25 ");
    EXPECT_FALSE(warning->enabled());
    // The threshold is inclusive: 3.01 s is still quiet and 3.0 s starts the warning.
    timer->SetTime(3.01f, 10.0f);
    EXPECT_FALSE(warning->enabled());
    timer->SetTime(3.0f, 10.0f);
    EXPECT_TRUE(warning->enabled());
    // Negative time is clamped before it is shown, so the label reads zero and the bar is empty.
    // The trailing space is part of the expected text.
    timer->SetTime(-0.4f, 10.0f);
    EXPECT_EQ(timer->m_Time->text(), "0.00 ");
    EXPECT_FLOAT_EQ(timer->m_Timerbar->m_Bar->fillAmount(), 0.0f);
    timer->gameObject()->SetActive(false); // hiding stops the warning
    EXPECT_FALSE(warning->enabled());

    // A threshold of 0 disables the warning. A plain time <= threshold test would start it here,
    // since 0 <= 0.
    timer->m_LowTimeThreshold = 0.0f;
    timer->gameObject()->SetActive(true);
    timer->SetTime(0.0f, 10.0f);
    EXPECT_FALSE(warning->enabled());
}

TEST_F(HudPanelTest, OffTargetArrowIsHiddenWhenShownAndPointsItsUpAlongTheDirection)
{
    ksPnlShotHelp* help = Panel<ksPnlShotHelp>("pnl_shot_help");
    SceneObject* arrow = SceneObject::Create("arrow", help->gameObject());
    help->m_Root = arrow;
    help->gameObject()->SetActive(true);
    EXPECT_FALSE(arrow->activeSelf());
    help->SetVisible(true);
    // The z part of the direction has to be dropped so that the arrow turns only within the screen
    // plane. If 0.3 were kept, up.x would be -1 / sqrt(1.09), about -0.958, and forward would tilt
    // away from z.
    help->PointTo({-1.0f, 0.0f, 0.3f});
    const Vector3 up = arrow->transform().up();
    const Vector3 forward = arrow->transform().forward();
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
}
}
