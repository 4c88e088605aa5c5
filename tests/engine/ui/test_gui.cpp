#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Input is injected bottom-up, as devices give it; the interface's rectangles are top-down.
Vector2 AtTopLeft(float i_X, float i_Y) { return {i_X, static_cast<float>(Screen::height()) - i_Y}; }
}

TEST(ImmediateGUI, ControlsStackInTheirAreaAndAnswerThisFramesClicksAndTyping)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Screen::SetSize(800, 600);
    bool toggle = false;
    std::string text = "ab";
    int clicks = 0;
    ScopedConnection drawer = GUI::AddDrawer([&] {
        GUI::BeginArea({100, 50, 400, 500});
        if (GUI::Button("Go", {GUILayout::Width(200), GUILayout::Height(40)}))
            ++clicks;
        GUI::Label("Plain", {GUILayout::Height(20)});
        toggle = GUI::Toggle(toggle, "Switch", {GUILayout::Height(40)});
        text = GUI::TextField(text, {GUILayout::Height(40)});
        GUI::EndArea();
    });

    engine.Step(0.1f);
    GUI::Repaint();
    const auto& drawn = GUI::drawList();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].rect, (Rect{100, 50, 200, 40}));
    EXPECT_EQ(drawn[1].rect, (Rect{100, 90, 400, 20}));
    EXPECT_EQ(drawn[2].rect, (Rect{100, 110, 400, 40}));
    EXPECT_EQ(drawn[3].rect, (Rect{100, 150, 400, 40}));
    EXPECT_EQ(GUI::areas().size(), 1u);

    // A click counts once however many passes the frame draws; one beside the button not at all.
    Input::InjectClick(AtTopLeft(150, 60));
    Input::InjectClick(AtTopLeft(350, 60));
    Input::InjectClick(AtTopLeft(120, 120));
    engine.Step(0.1f);
    GUI::Repaint();
    GUI::Repaint();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(toggle);

    // A press on the field gives it the typing; a backspace removes a whole character.
    Input::InjectClick(AtTopLeft(120, 160));
    engine.Step(0.1f);
    GUI::Repaint();
    Input::InjectText("c\xC3\xA9\b\bd");
    engine.Step(0.1f);
    GUI::Repaint();
    EXPECT_EQ(text, "abd");
    EXPECT_TRUE(GUI::drawList()[3].focused);
    Input::InjectClick(AtTopLeft(700, 500));
    engine.Step(0.1f);
    GUI::Repaint();
    Input::InjectText("zz");
    engine.Step(0.1f);
    GUI::Repaint();
    EXPECT_EQ(text, "abd");

    drawer.Disconnect();
    GUI::Repaint();
    EXPECT_TRUE(GUI::drawList().empty());
    Screen::SetSize(1920, 1080);
}
