/*
 * Registered writers draw their controls through the shared DebugGUI when GUI::Repaint() runs, and
 * the tests read the result from the recorded areas and draw list. Order matters: initialise with
 * a skin, then register, then repaint.
 */
#include "engine/core/Engine.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "game/devtools/DebugGUI.h"

#include <gtest/gtest.h>

namespace
{
// One call adds five controls in a fixed order, and the tests pick them from the draw list by
// index.
class CountingWriter : public IDebugGUIWriter
{
public:
    int writes = 0;
    void Write(DebugGUI& i_GUI) override
    {
        ++writes;
        i_GUI.Button("Button");
        i_GUI.Label("Label");
        i_GUI.Label("Red", {1, 0, 0, 1});
        i_GUI.Toggle(false, "Toggle");
        i_GUI.TextField("Text");
    }
};

class DebugGUITest : public ::testing::Test
{
protected:
    void SetUp() override { Screen::SetSize(1920, 1080); }
    // Declared before engine, which is given its address, so the clock is also destroyed after it.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    GUISkin skin;
};
}

TEST_F(DebugGUITest, SizesAreFractionsOfTheScreen)
{
    DebugGUI::InitializeMain(&skin);
    CountingWriter writer;
    DebugGUI::RegisterAsWriterMain(&writer);
    GUI::Repaint();
    ASSERT_EQ(GUI::areas().size(), 1u);
    // The margin is a twentieth of each side: 1920 / 20 = 96 and 1080 / 20 = 54. The area runs on
    // to the right and bottom edges, as 96 + 1824 = 1920.
    EXPECT_EQ(GUI::areas()[0], (Rect{96, 54, 1824, 1026}));
    const auto& drawn = GUI::drawList();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].rect, (Rect{96, 54, 480, 67}));
    EXPECT_EQ(drawn[0].style.fontSize, 22);
    // The label starts where the button ends, 54 + 67 = 121, and is twice as wide.
    EXPECT_EQ(drawn[1].rect, (Rect{96, 121, 960, 67}));
    EXPECT_EQ(drawn[1].style.fontSize, 33);
    EXPECT_EQ(drawn[1].style.normalTextColor, DebugGUI::s_GUI_Label_Color);
    EXPECT_EQ(drawn[2].style.normalTextColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn[3].rect.width, 480);
    EXPECT_EQ(drawn[4].style.fontSize, 22);
    // The overlay draws with its own copy: the template is left as it was.
    EXPECT_EQ(skin.button.fontSize, 0);
}

TEST_F(DebugGUITest, OnlyWritersRegisteredAfterInitialisationAreDrawnOncePerRegistration)
{
    CountingWriter early;
    CountingWriter late;
    DebugGUI::RegisterAsWriterMain(&early);
    // Not initialised: nothing is drawn and the controls answer neutrally.
    GUI::Repaint();
    EXPECT_EQ(early.writes, 0);
    EXPECT_FALSE(DebugGUI::ButtonMain("x"));
    EXPECT_EQ(DebugGUI::TextFieldMain("x"), "");
    EXPECT_EQ(DebugGUI::Instance()->ComputeArea(), Rect{});

    DebugGUI::InitializeMain(nullptr);
    // Without a skin the call leaves the overlay uninitialised.
    EXPECT_FALSE(DebugGUI::Instance()->isInitialized());
    DebugGUI::InitializeMain(&skin);
    GUI::Repaint();
    EXPECT_EQ(early.writes, 0); // dropped by the initialisation
    EXPECT_TRUE(GUI::areas().empty()); // no writers, no area

    DebugGUI::RegisterAsWriterMain(&late);
    DebugGUI::RegisterAsWriterMain(&late);
    GUI::Repaint();
    EXPECT_EQ(late.writes, 2);
    DebugGUI::UnregisterAsWriterMain(&late);
    GUI::Repaint();
    // Two registrations gave two writes. One unregistering removes one of them, so this repaint
    // adds a single write: 2 + 1 = 3.
    EXPECT_EQ(late.writes, 3);

    DebugGUI::UninitializeMain();
    GUI::Repaint();
    EXPECT_EQ(late.writes, 3);
    EXPECT_TRUE(GUI::drawList().empty());
}
