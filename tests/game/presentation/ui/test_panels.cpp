/*
 * Exercises opening and closing of panels, safe-area layout, panel groups, the static panel
 * registry and the restart of the persistent panels. Fixture panels start hidden unless a test
 * asks otherwise, and count as shown when their own object is active. The layout tests set a
 * screen size and safe area, then read rectangles back at once, after reopening a panel or after
 * an engine frame. The group manager and the registry ignore calls made before their
 * initialisation, and their tests provoke that case first.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"
#include "game/gamedata/UIPanelId.h"
#include "game/presentation/ui/ksPanelManager.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/presentation/ui/ksUISafeAreaHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class PanelTest : public ::testing::Test
{
protected:
    // Declared ahead of the engine, which holds its address, so that it is destroyed after it.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    // The screen size is static and would carry over into later tests, so the usual 1920 by 1080
    // is put back after each one.
    ~PanelTest() override { Screen::SetSize(1920, 1080); }

    static ksUIPanel* MakePanel(const std::string& i_Name, bool i_Active = false)
    {
        SceneObject* o = SceneObject::Create(i_Name);
        o->SetActive(i_Active);
        return o->AddComponent<ksUIPanel>();
    }
    static bool Shown(const ksUIPanel* i_Panel) { return i_Panel->gameObject()->activeSelf(); }
};

// One input and its expected result: the safe area is given as x, y, width and height, the result
// as two opposite corners in pixels.
struct SafeAreaCase
{
    const char* name;
    Rect safeArea;
    Vector2 min, max;
};

// Only the horizontal sides are adjusted; the result spans the full height even when the safe area
// is 1000 high. A full-screen safe area gets no margin. Otherwise a side lying on the screen edge
// moves in by 42, so 0 becomes 42 and 2400 becomes 2358, while a side already inside stays: 80
// remains 80, and 80 + 2240 gives 2320.
TEST_F(PanelTest, SafeAreaOfA2400By1080Screen)
{
    // t = 0.0175 * 2400 = 42 pixels on each side that touches an edge.
    const std::vector<SafeAreaCase> cases = {
        {"whole screen", {0, 0, 2400, 1080}, {0, 0}, {2400, 1080}},
        {"cut-out on the right", {0, 0, 2300, 1080}, {42, 0}, {2300, 1080}},
        {"touches both sides, not the top", {0, 0, 2400, 1000}, {42, 0}, {2358, 1080}},
        {"touches neither side", {80, 0, 2240, 1080}, {80, 0}, {2320, 1080}},
    };
    Screen::SetSize(2400, 1080);
    for (const SafeAreaCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Screen::SetSafeArea(c.safeArea);
        Vector2 min, max;
        ksUI::SafeArea::ComputeScreenSafeArea(min, max);
        EXPECT_FLOAT_EQ(min.x, c.min.x);
        EXPECT_FLOAT_EQ(min.y, c.min.y);
        EXPECT_FLOAT_EQ(max.x, c.max.x);
        EXPECT_FLOAT_EQ(max.y, c.max.y);
    }
    Screen::SetSafeArea({0, 0, 2400, 1080});
    Vector2 min, max;
    ksUI::SafeArea::ComputeScreenSafeAreaNormalized(min, max);
    // The normalised form expresses the corners as fractions of the screen, so the whole screen
    // runs from 0 to 1 on both axes.
    EXPECT_EQ(min, Vector2(0, 0));
    EXPECT_EQ(max, Vector2(1, 1));
}

TEST_F(PanelTest, SafeAreaWidgetFollowsTheSafeAreaEachTimeThePanelIsShown)
{
    Screen::SetSize(2400, 1080);
    ksUIPanel* panel = MakePanel("pnl");
    panel->gameObject()->AddComponent<UIPanel>();
    SceneObject* content = SceneObject::Create("content", panel->gameObject());
    UIWidget* widget = content->AddComponent<UIWidget>();
    panel->SetSafeAreaWidget(widget);
    ksUI::Open(panel);
    EXPECT_EQ(widget->screenRect(), (Rect{0, 0, 2400, 1080}));
    // Changing the safe area alone does not move the widget; the panel fits it again on the next
    // opening.
    Screen::SetSafeArea({0, 0, 2300, 1080});
    EXPECT_EQ(widget->screenRect(), (Rect{0, 0, 2400, 1080})) << "refreshed only when shown";
    ksUI::Close(panel);
    ksUI::Open(panel);
    // The left edge touches the screen and moves to 42, the right edge stays at 2300, so the width
    // is 2300 - 42 = 2258.
    EXPECT_EQ(widget->screenRect(), (Rect{42, 0, 2258, 1080}));
    EXPECT_EQ(panel->rootPanel(), panel->GetComponent<UIPanel>());
}

TEST_F(PanelTest, SafeAreaHandlerFitsItsRectangleEveryFrame)
{
    Screen::SetSize(2400, 1080);
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->AddComponent<UIPanel>();
    SceneObject* group = SceneObject::Create("group", canvas);
    // This nested panel lies between the area and the canvas, so a search that stopped at the
    // nearest panel would return the wrong one.
    group->AddComponent<UIPanel>();
    SceneObject* area = SceneObject::Create("area", group);
    UIWidget* rect = area->AddComponent<UIWidget>();
    ksUISafeAreaHandler* handler = area->AddComponent<ksUISafeAreaHandler>();
    EXPECT_EQ(handler->canvas(), canvas->GetComponent<UIPanel>()) << "the outermost panel above it";
    EXPECT_EQ(handler->safeAreaRectTransform(), rect);

    // Unlike the panel's safe-area widget, the handler needs no reopening: one engine step is
    // enough for it to pick up the current safe area.
    engine.Step(0.1f);
    EXPECT_EQ(rect->screenRect(), (Rect{0, 0, 2400, 1080}));
    Screen::SetSafeArea({0, 0, 2300, 1080}); // a cut-out on the right
    engine.Step(0.1f);
    EXPECT_EQ(rect->screenRect(), (Rect{42, 0, 2258, 1080})) << "applied in the next frame, with the edge tolerance";

    // Without a rectangle of its own the handler does nothing.
    SceneObject* bare = SceneObject::Create("bare", canvas);
    bare->AddComponent<ksUISafeAreaHandler>();
    engine.Step(0.1f);
    EXPECT_FALSE(bare->GetComponent<ksUISafeAreaHandler>()->safeAreaRectTransform());
}

TEST_F(PanelTest, OpenCloseAndIsOpenedIgnoreAMissingPanel)
{
    // Null panels are accepted by all three calls, and a null panel counts as not opened.
    ksUI::Open(nullptr);
    ksUI::Close(nullptr);
    EXPECT_FALSE(ksUI::IsOpened(nullptr));
    ksUIPanel* panel = MakePanel("pnl");
    ksUI::Open(panel);
    EXPECT_TRUE(ksUI::IsOpened(panel));
    ksUI::Close(panel);
    EXPECT_TRUE(ksUI::IsClosed(panel));
}

TEST_F(PanelTest, SwitchPanelsMakesExactlyTheGivenPanelsVisible)
{
    ksPanelManager manager;
    ksUIPanel* first = MakePanel("first");
    ksUIPanel* second = MakePanel("second");
    ksUIPanel* third = MakePanel("third");
    manager.SwitchPanels(UIGroup::Group_0, first);
    EXPECT_FALSE(Shown(first)) << "ignored before Initialize";
    manager.Initialize();
    // Both panels join the group and are opened, which sets up one member to leave and one to stay
    // in the next switch.
    manager.SwitchPanels(UIGroup::Group_0, {third, first});
    // The first panel is closed behind the manager's back: as a member it is not touched.
    first->gameObject()->SetActive(false);
    // The group goes from third and first to first and second. Third leaves and is closed, second
    // joins and is opened, and first is in both sets, so it is left hidden as it was.
    manager.SwitchPanels(UIGroup::Group_0, first, second);
    EXPECT_FALSE(Shown(third));
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(second));
    EXPECT_EQ(manager.GetGroup(UIGroup::Group_0), (std::vector<ksUIPanel*>{first, second}));

    // Count is one past the last group, so the call is ignored and third stays hidden.
    manager.SwitchPanels(UIGroup::Count, third);
    EXPECT_FALSE(Shown(third));
    // Third now belongs to another group, so emptying Group_0 next does not affect it, and it is
    // still there for ClearAllGroups to close.
    manager.SwitchPanels(UIGroup::Group_1, third);
    manager.SwitchPanels(UIGroup::Group_0, static_cast<ksUIPanel*>(nullptr));
    EXPECT_FALSE(Shown(second)) << "only missing panels: the group is emptied";
    EXPECT_TRUE(manager.GetGroup(UIGroup::Group_0).empty());
    manager.SwitchPanels(UIGroup::Group_2, second);
    // Closes the members of every group as well as forgetting them: second was in Group_2 and
    // third in Group_1.
    manager.ClearAllGroups();
    EXPECT_FALSE(Shown(second));
    EXPECT_FALSE(Shown(third));
    for (int g = 0; g < 9; ++g)
        EXPECT_TRUE(manager.GetGroup(static_cast<UIGroup>(g)).empty());
}

// A panel type that is never registered here, used to show that a lookup with the wrong type gives
// null and not a miscast panel.
class OtherPanel : public ksUIPanel
{
};

TEST_F(PanelTest, StaticRegistryKeepsOnePanelPerId)
{
    using Kestrune::UIPanelId;
    ksUIPanel* early = MakePanel("early");
    ksStaticUI::RegisterPanelMain(UIPanelId::s_PnlId_Dialog, early);
    EXPECT_EQ(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Dialog), nullptr) << "not initialised";
    ksStaticUI::IntializeMain();
    ksUIPanel* first = MakePanel("first");
    ksUIPanel* second = MakePanel("second");
    ksStaticUI::RegisterPanelMain(UIPanelId::s_PnlId_Dialog, first);
    // A second registration under the same id replaces the first, so the lookup gives second and
    // the count stays at one.
    ksStaticUI::RegisterPanelMain(UIPanelId::s_PnlId_Dialog, second);
    // A null panel is not stored, so it adds nothing to the count either.
    ksStaticUI::RegisterPanelMain(UIPanelId::s_PnlId_Loading, static_cast<ksUIPanel*>(nullptr));
    EXPECT_EQ(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Dialog), second);
    EXPECT_EQ(ksStaticUI::GetPanelMain<OtherPanel>(UIPanelId::s_PnlId_Dialog), nullptr);
    EXPECT_EQ(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Loading), nullptr);
    EXPECT_EQ(ksStaticUI::panelCountMain(), 1);
}

TEST_F(PanelTest, RestartClosesThePersistentPanelsAndLeavesTheEffectsLayerOpen)
{
    using Kestrune::UIPanelId;
    ksStaticUI::IntializeMain();
    std::vector<std::string> ids = {UIPanelId::s_PnlId_Loading,      UIPanelId::s_PnlId_AchievementPopup,
                                    UIPanelId::s_PnlId_Dialog,       UIPanelId::s_PnlId_Effects,
                                    UIPanelId::s_PnlId_LoadingMatch, UIPanelId::s_PnlId_LoadingMenu};
    std::vector<ksUIPanel*> panels;
    for (const std::string& id : ids)
    {
        // The starting states are the reverse of the expected ones: the effects layer starts
        // closed and the others open. Restart therefore has to change every panel, and one that
        // did nothing would fail on each id.
        panels.push_back(MakePanel(id, id != UIPanelId::s_PnlId_Effects));
        ksStaticUI::RegisterPanelMain(id, panels.back());
    }
    ksUI::Restart();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ksUI::IsOpened(panels[i]), ids[i] == UIPanelId::s_PnlId_Effects) << ids[i];
}
}
