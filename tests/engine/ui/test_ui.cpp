/*
 * Drives the widget interface the way a player would: tests build objects, inject mouse, touch,
 * key or text input, run a frame and look at the result. Injected input is only queued and is
 * taken in when the frame starts, so a check placed before the frame sees the old state. Buttons
 * made by the fixture append their names to its log, which shows both who was clicked and who was
 * not. Layout, hit tests, draw order and text dumps are often checked directly, without a frame.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class UITest : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::vector<std::string> log;

    // A frame of 0.1 s; the tween tests count on the same length for their arithmetic.
    void Frame() { engine.Step(0.1f); }

    // Builds a button of 100 by 50 centred on i_At, so one at {500, 500} spans 450 to 550 across
    // and 475 to 525 up. The handler copies the name, because the argument is gone by the time of
    // a click. The scene keeps the object; the returned pointer is only for use.
    UIButton* MakeButton(const std::string& i_Name, Vector2 i_At, int i_Depth, SceneObject* i_Parent = nullptr)
    {
        SceneObject* o = SceneObject::Create(i_Name, i_Parent);
        o->transform().localPosition = i_At;
        UIWidget* w = o->AddComponent<UIWidget>();
        w->SetDimensions(100, 50);
        w->depth = i_Depth;
        UIButton* b = o->AddComponent<UIButton>();
        b->onClick.Subscribe([this, i_Name] { log.push_back(i_Name); });
        return b;
    }
};

TEST(UILabelMarkup, PlainTextDropsOnlyWellFormedTags)
{
    // A tag is six hex digits or a dash in brackets. Tags nest, and a dash too many is dropped as
    // well; whatever does not fit the pattern stays in the text as typed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Score [FFCC00]42[-] pts", "Score 42 pts"},
        {"[ff0000]red[00FF00]green[-]back[-]", "redgreenback"},
        {"[-]unbalanced[-]", "unbalanced"},
        {"[GG0000]not a colour", "[GG0000]not a colour"},
        {"[FF00]short and [b] other", "[FF00]short and [b] other"},
        {"trailing [", "trailing ["},
    };
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(UILabel::StripMarkup(text), plain) << text;
    // Three runs: a in the base colour, b in red, and c back in the base colour, because the dash
    // ends the innermost tag.
    const auto runs = UILabel::ParseMarkup("a[FF0000]b[-]c", Color::white());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].color, Color::white());
}

TEST_F(UITest, ClickGoesToTheTopmostEnabledButtonUnderThePointer)
{
    // The first two overlap between 470 and 550, so the clicks at 510 and 530 fall inside both and
    // depth has to decide.
    MakeButton("below", {500, 500}, 1);
    UIButton* above = MakeButton("above", {520, 500}, 5);
    MakeButton("apart", {900, 500}, 0);
    Input::InjectClick({510, 500}); // inside both
    Frame();
    Input::InjectClick({900, 500});
    Frame();
    above->SetIsEnabled(false);
    Input::InjectClick({530, 500}); // a disabled button still covers what lies below
    Frame();
    Input::InjectClick({200, 200}); // nothing there
    Frame();
    // Two entries for four clicks: the disabled button swallowed the third, and "below" did not
    // get it in its place.
    EXPECT_EQ(log, (std::vector<std::string>{"above", "apart"}));
}

TEST_F(UITest, PressAndReleaseMustMeetOnOneButtonWithoutADrag)
{
    UIButton* button = MakeButton("btn", {500, 500}, 0);
    std::vector<bool> presses;
    button->onPress.Subscribe([&](bool p) { presses.push_back(p); });
    Input::InjectMouseButton(0, true, {500, 500});
    Frame();
    EXPECT_TRUE(button->isPressed());
    Input::InjectMouseButton(0, false, {800, 500}); // released elsewhere
    Frame();
    Input::InjectTouch(3, TouchPhase::Began, {500, 500});
    Input::InjectTouch(3, TouchPhase::Moved, {530, 500}); // dragged past the threshold
    // Coming back to the starting point does not help: once the finger has moved 30 pixels the
    // touch is a drag and can no longer click.
    Input::InjectTouch(3, TouchPhase::Ended, {500, 500});
    Frame();
    EXPECT_TRUE(log.empty());
    // A release is reported even when it makes no click, so both failed attempts leave a complete
    // true and false pair.
    EXPECT_EQ(presses, (std::vector<bool>{true, false, true, false}));
    Input::InjectTouch(4, TouchPhase::Began, {500, 500});
    // Off by only 4 and 2 pixels, which is within the threshold and still a click.
    Input::InjectTouch(4, TouchPhase::Ended, {504, 502});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"btn"}));
}

TEST_F(UITest, InputKeepsPressesAndKeysForTheFrameTheyArrive)
{
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectMouseButton(0, true, {10, 20});
    EXPECT_FALSE(Input::backKeyDown()) << "taken in at the start of the next frame";
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    // In the second frame without new input the "down" answers end, while the held state lasts
    // until a release arrives.
    Frame();
    EXPECT_FALSE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(UITest, TweensPlayOnceLoopOrPingPongDrivenByFrames)
{
    SceneObject* o = SceneObject::Create("fade");
    o->AddComponent<UIWidget>();
    auto* fade = o->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.4f;
    int finished = 0;
    fade->onFinished.Subscribe([&] { ++finished; });
    fade->ResetToBeginning();
    fade->PlayForward();
    // Two frames are 0.2 of 0.4 s, so half the way.
    engine.RunFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(o->GetComponent<UIWidget>()->alpha, 0.5f);
    // 0.5 s in all is more than the duration: the value stops at 1 and the end is reported once.
    engine.RunFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(o->GetComponent<UIWidget>()->alpha, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fade->enabled()) << "a finished once-tween stops";
    // Runs back from where the tween stands and switches it on again: one frame takes off 0.1 /
    // 0.4, which leaves 0.75. The remaining three frames pass during the run of the second tween
    // below.
    fade->PlayReverse();
    engine.RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(fade->tweenFactor(), 0.75f);

    auto* move = SceneObject::Create("move")->AddComponent<TweenPosition>();
    move->to = {100, 0, 0};
    move->style = UITweener::Style::PingPong;
    move->duration = 1.0f;
    move->PlayForward();
    engine.RunFrames(13, 0.1f); // 1.3 s: back to 0.7 of the way
    EXPECT_NEAR(move->transform().localPosition.x, 70.0f, 1e-3f);
    EXPECT_EQ(move->direction(), UITweener::Direction::Reverse);
    // Changing the style and direction does not reset the progress, so the loop goes on from 0.7.
    move->style = UITweener::Style::Loop;
    move->PlayForward();
    engine.RunFrames(5, 0.1f); // 0.7 + 0.5 wraps to 0.2
    EXPECT_NEAR(move->tweenFactor(), 0.2f, 1e-4f);
    EXPECT_EQ(finished, 2) << "the backward play of the fade has ended meanwhile";
    EXPECT_FLOAT_EQ(o->GetComponent<UIWidget>()->alpha, 0.0f);
}

TEST_F(UITest, ScrollViewDragsItsGridThroughTheClipRegionAndCentresOnAChild)
{
    SceneObject* viewObject = SceneObject::Create("view");
    viewObject->transform().localPosition = {500, 500, 0};
    UIPanel* panel = viewObject->AddComponent<UIPanel>();
    panel->clipping = true;
    // Relative to the panel, so around {500, 500} the visible part runs from 350 to 650 across and
    // 450 to 550 up.
    panel->baseClipRegion = {-150, -50, 300, 100};
    UIScrollView* view = viewObject->AddComponent<UIScrollView>();
    SceneObject* bar = SceneObject::Create("bar");
    view->horizontalScrollBar = bar->AddComponent<UIScrollBar>();
    SceneObject* gridObject = SceneObject::Create("grid", viewObject);
    gridObject->transform().localPosition = {-100, 0, 0};
    UIGrid* grid = gridObject->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    std::vector<UIButton*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(MakeButton("item" + std::to_string(i), {}, 0, gridObject));
    // The items were all made at the same place; this sets them 100 apart at once, without waiting
    // for a frame. Item 0 is centred at 400 on the screen, item 3 at 700.
    grid->Reposition();
    UICenterOnChild* centre = gridObject->AddComponent<UICenterOnChild>();
    EXPECT_EQ(items[3]->transform().localPosition, (Vector3{300, 0, 0}));
    // Item 4 is centred exactly there, so only the clipping can keep it from being hit.
    EXPECT_EQ(UIEventSystem::Raycast({800, 500}), nullptr) << "outside the clip region";
    Frame(); // starts the centring helper

    // Drag left by 120 pixels: content and clip offset move opposite ways; the region stays.
    Input::InjectTouch(1, TouchPhase::Began, {500, 500});
    Input::InjectTouch(1, TouchPhase::Moved, {440, 500});
    // The two moves add up to 120 pixels left. The 10 pixels upward are ignored, as the view keeps
    // its height.
    Input::InjectTouch(1, TouchPhase::Moved, {380, 510});
    Frame();
    EXPECT_EQ(viewObject->transform().localPosition, (Vector3{380, 500, 0}));
    EXPECT_EQ(panel->clipOffset, Vector2(120, 0));
    // The offset cancels the movement: 380 - 150 + 120 is 350 again.
    EXPECT_EQ(panel->clipRect(), (Rect{350, 450, 300, 100}));
    EXPECT_TRUE(view->isDragging());
    std::vector<std::string> centred;
    centre->onCenter.Subscribe([&](SceneObject* o) { centred.push_back(o->name()); });
    Input::InjectTouch(1, TouchPhase::Ended, {380, 510});
    Frame();
    EXPECT_TRUE(log.empty()) << "a drag is no click";
    // After the drag item 1 is centred at 380, item 2 at 480 and item 3 at 580. Item 2 is nearest
    // to the middle at 500 and is pulled the last 20 pixels, which leaves 100 scrolled.
    EXPECT_EQ(centred, (std::vector<std::string>{"item2"}));
    EXPECT_EQ(items[2]->GetComponent<UIWidget>()->screenRect().x + 50, 500.0f);
    const float scrolled = 100.0f / 300.0f; // item 2 in the middle: 100 of the 300 hidden pixels passed
    EXPECT_NEAR(view->horizontalScrollBar->value(), scrolled, 1e-5f);
    // Six cells of 100 make 600 pixels of content, of which 300 are visible.
    EXPECT_NEAR(view->horizontalScrollBar->barSize, 0.5f, 1e-5f);
    view->ResetPosition();
    // Back at the start, the left edge of item 0 meets the left edge of the region.
    EXPECT_EQ(items[0]->GetComponent<UIWidget>()->screenRect().x, 350.0f);
}

TEST_F(UITest, TogglesOfAGroupAreExclusiveAndTextInputTakesTypedText)
{
    std::vector<UIToggle*> toggles;
    for (int i = 0; i < 3; ++i)
    {
        SceneObject* o = SceneObject::Create("tgl" + std::to_string(i));
        o->transform().localPosition = {100.0f + 200.0f * static_cast<float>(i), 100, 0};
        o->AddComponent<UIWidget>();
        toggles.push_back(o->AddComponent<UIToggle>());
        toggles.back()->group = 1;
    }
    // Switched on by code, so that the click on the second toggle has one to turn off.
    toggles[0]->Set(true);
    Input::InjectClick({300, 100});
    Frame();
    Input::InjectClick({300, 100}); // clicking the one that is on keeps it on
    Frame();
    EXPECT_EQ((std::vector<bool>{toggles[0]->value(), toggles[1]->value(), toggles[2]->value()}),
              (std::vector<bool>{false, true, false}));

    SceneObject* field = SceneObject::Create("input");
    field->transform().localPosition = {800, 800, 0};
    field->AddComponent<UIWidget>()->SetDimensions(300, 60);
    UIInput* input = field->AddComponent<UIInput>();
    input->label = SceneObject::Create("lbl", field)->AddComponent<UILabel>();
    input->characterLimit = 6;
    int submits = 0;
    input->onSubmit.Subscribe([&] { ++submits; });
    // Typed before the field has been clicked, so it must not reach the value.
    Input::InjectText("ignored");
    Frame();
    Input::InjectClick({800, 800});
    Frame();
    // The two backspaces take away ë and o, each as a whole character, and the newline submits and
    // is not stored.
    Input::InjectText("Zoë\b\bé wins\n");
    Frame();
    // The limit of 6 counts UTF-8 bytes: é takes two, so these five characters fill it and the
    // final "ns" is dropped.
    EXPECT_EQ(input->value(), "Zé wi");
    EXPECT_EQ(input->label->text(), "Zé wi");
    EXPECT_EQ(submits, 1);
}

TEST_F(UITest, DumpShowsOnlyVisibleWidgetsIndentedByLevel)
{
    Screen::SetSize(1280, 720);
    SceneObject* root = SceneObject::Create("pnl_shop");
    root->AddComponent<UIPanel>();
    UILabel* title = SceneObject::Create("lbl_title", root)->AddComponent<UILabel>();
    title->SetText("[FFCC00]Shop[-]");
    SceneObject* group = SceneObject::Create("group", root);
    auto* coin = SceneObject::Create("spr_coin", group)->AddComponent<UISprite>();
    coin->spriteName = "coin";
    coin->SetFillAmount(0.25f);
    // Two ways of being hidden: this object is inactive, the next one is active but fully
    // transparent. Neither may appear.
    SceneObject::Create("hidden", root)->SetActive(false);
    SceneObject::Create("hidden", root)->AddComponent<UILabel>()->alpha = 0;
    UIButton* buy = MakeButton("btn_buy", {}, 0, root);
    buy->SetIsEnabled(false);
    // The group has nothing to draw, so it gets no line and adds no indent to the sprite inside
    // it. The button object gets two lines, one for its widget and one for its button, and label
    // text keeps its markup.
    EXPECT_EQ(UIDump::Visible(root), "Panel 'pnl_shop'\n"
                                     "  Label 'lbl_title' text=\"[FFCC00]Shop[-]\"\n"
                                     "  Sprite 'spr_coin' sprite=\"coin\" fill=0.25\n"
                                     "  Widget 'btn_buy'\n"
                                     "  Button 'btn_buy' disabled\n");

    // Anchors: a widget spanning the middle half of the screen, 10 pixels in from the top.
    UIWidget* band = SceneObject::Create("band", root)->AddComponent<UIWidget>();
    // Left, bottom, right and top as fractions of 1280 by 720: the edges are 320 and 960, so the
    // width is 640, and the top is 720 - 10.
    band->SetAnchor(root, 0.25f, 0, 0.75f, 1);
    band->topAnchor.absolute = -10;
    EXPECT_EQ(band->screenRect(), (Rect{320, 0, 640, 710}));
    // Back to the size that the full-screen modal layer of the key test is laid out for.
    Screen::SetSize(1920, 1080);
}
}

TEST_F(UITest, DumpLeavesOutWhatAFadedParentHidesHoweverDeep)
{
    SceneObject* root = SceneObject::Create("pnl_root");
    root->AddComponent<UIPanel>();
    UIWidget* faded = SceneObject::Create("faded", root)->AddComponent<UIWidget>();
    SceneObject* parent = faded->gameObject();
    // Ends with parent at the innermost of three plain objects, so the fade has to be found past
    // ancestors without a widget.
    for (int i = 0; i < 3; ++i)
        parent = SceneObject::Create("link", parent);
    SceneObject::Create("lbl_deep", parent)->AddComponent<UILabel>()->SetText("deep");
    SceneObject::Create("lbl_beside", root)->AddComponent<UILabel>()->SetText("beside");

    faded->alpha = 0;
    EXPECT_EQ(UIDump::Visible(root), "Panel 'pnl_root'\n"
                                     "  Label 'lbl_beside' text=\"beside\"\n");
    // Dumped from below the faded widget, its fade still counts.
    EXPECT_EQ(UIDump::Visible(parent), "");
    faded->alpha = 0.5f;
    // Half transparent still counts as visible. The line has no indent because the dump starts at
    // this object and the links print nothing.
    EXPECT_EQ(UIDump::Visible(parent), "Label 'lbl_deep' text=\"deep\"\n");
}

TEST_F(UITest, ACharacterLimitCutsBetweenCharactersAndKeepsOneThatEndsAtTheLimit)
{
    UIInput* input = SceneObject::Create("input")->AddComponent<UIInput>();
    input->characterLimit = 3;
    // The limit is in bytes: a and the two bytes of é make exactly 3, so only z is cut.
    input->SetValue("a\xC3\xA9z");
    EXPECT_EQ(input->value(), "a\xC3\xA9");
    // Here é would end at byte 4, so it is left out whole and the value is shorter than the limit.
    input->SetValue("ab\xC3\xA9");
    EXPECT_EQ(input->value(), "ab") << "never half a character";
}

TEST_F(UITest, TheHitTestSeesLiveWidgetsOnlyAndTheNewestWinsATie)
{
    std::vector<UIWidget*> widgets;
    for (int i = 0; i < 40; ++i)
    {
        SceneObject* o = SceneObject::Create("w" + std::to_string(i));
        o->transform().localPosition = {200, 200};
        UIWidget* w = o->AddComponent<UIWidget>();
        w->SetDimensions(100, 100);
        // These widgets carry no button; this is what makes them count for the hit test.
        w->blocksInput = true;
        widgets.push_back(w);
    }
    // A button without a widget has no area and must not raise the count.
    SceneObject::Create("not a widget")->AddComponent<UIButton>();
    EXPECT_EQ(engine.uiEvents().widgetCount(), 40u);
    EXPECT_EQ(UIEventSystem::Raycast({200, 200}), widgets[39]);

    // Destroys only the widget component; its object stays.
    Object::Destroy(widgets[39]);
    EXPECT_EQ(UIEventSystem::Raycast({200, 200}), widgets[38]) << "waiting for its destruction: not hit";
    for (int i = 1; i < 39; i += 2)
        Object::Destroy(widgets[static_cast<size_t>(i)]->gameObject()); // more holes than the list keeps
    Frame();
    // 19 objects with odd numbers from 1 to 37 and the widget of number 39 are gone, which leaves
    // the 20 even ones.
    EXPECT_EQ(engine.uiEvents().widgetCount(), 20u);
    EXPECT_EQ(UIEventSystem::Raycast({200, 200}), widgets[38]);
    widgets[38]->SetEnabled(false);
    // A disabled widget is passed over, and 37 is destroyed, so 36 is the newest one left.
    EXPECT_EQ(UIEventSystem::Raycast({200, 200}), widgets[36]);
    widgets[0]->depth = 5;
    EXPECT_EQ(UIEventSystem::Raycast({200, 200}), widgets[0]) << "the higher draw order wins";
}

TEST_F(UITest, TheOutermostPanelOrdersWholeInterfacesForDrawingAndPresses)
{
    // A scene's interface whose screen panel is deep inside it, and a second interface whose
    // root panel is deeper than any of the scene's, holding a panel of depth 0.
    SceneObject* sceneRoot = SceneObject::Create("scene root");
    sceneRoot->AddComponent<UIPanel>();
    SceneObject* screen = SceneObject::Create("screen", sceneRoot);
    // Judged by the nearest panel alone, this 40 would beat the dialog's 0. The outermost panels
    // are compared first, and there the second interface has 100.
    screen->AddComponent<UIPanel>()->depth = 40;
    UIButton* screenButton = MakeButton("screen button", {500, 500}, 9, screen);
    SceneObject* overRoot = SceneObject::Create("over root");
    overRoot->AddComponent<UIPanel>()->depth = 100;
    SceneObject* dialog = SceneObject::Create("dialog", overRoot);
    dialog->AddComponent<UIPanel>();
    UIButton* dialogButton = MakeButton("dialog button", {500, 500}, 0, dialog);

    const UIWidget* below = screenButton->GetComponent<UIWidget>();
    const UIWidget* above = dialogButton->GetComponent<UIWidget>();
    EXPECT_GT(above->drawOrder(), below->drawOrder());
    Input::InjectClick({500, 500});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog button"}));

    // Inside one interface the nearest panel still orders the groups, then the widget's depth.
    SceneObject* lower = SceneObject::Create("lower", sceneRoot);
    lower->AddComponent<UIPanel>()->depth = 10;
    // A widget depth of 500 does not help against the other button's 9, because panel 10 lies
    // below panel 40 and the widget's own depth is compared last.
    const UIWidget* lowerButton = MakeButton("lower button", {500, 500}, 500, lower)->GetComponent<UIWidget>();
    EXPECT_LT(lowerButton->drawOrder(), below->drawOrder());
    EXPECT_LT(below->drawOrder(), above->drawOrder());
}

TEST_F(UITest, ABoundKeyPressesTheTopmostNamedButtonThePlayerCanReach)
{
    engine.uiEvents().BindKey(KeyCode::Escape, {"btn_back", "btn_close"});
    // What the scene's own flow reads of the key, after the binding had its turn.
    struct KeyReader : Component
    {
        // Has to be set before the first frame, since Update writes through it without a check.
        bool* seen = nullptr;
        void Update() override { *seen = Input::backKeyDown(); }
    };
    bool flowSaw = false;
    SceneObject::Create("flow")->AddComponent<KeyReader>()->seen = &flowSaw;
    const auto escape = [&] {
        log.clear();
        // Press and release arrive in the same frame, and the press must still count. The log is
        // emptied first, so each call shows only its own result.
        Input::InjectKey(KeyCode::Escape, true);
        Input::InjectKey(KeyCode::Escape, false);
        Frame();
    };

    UIButton* back = MakeButton("btn_back", {300, 300}, 1);
    MakeButton("btn_other", {700, 300}, 1);
    escape();
    EXPECT_EQ(log, (std::vector<std::string>{"btn_back"}));
    EXPECT_FALSE(flowSaw) << "a key that pressed a button is used up";

    // A card over the screen with its close button: the close button, not the back button.
    UIButton* close = MakeButton("btn_close", {700, 600}, 5);
    // The two named buttons do not overlap. The close button wins by its depth of 5 against 1,
    // although the back button is named first in the binding.
    escape();
    EXPECT_EQ(log, (std::vector<std::string>{"btn_close"}));

    // A modal layer over both: nothing the player could press, so the flow gets the key.
    SceneObject* layer = SceneObject::Create("modal");
    // Centred on a screen of 1920 by 1080, so it covers all of it, and its depth of 10 puts it
    // above both buttons.
    layer->transform().localPosition = {960, 540};
    UIWidget* dim = layer->AddComponent<UIWidget>();
    dim->SetDimensions(1920, 1080);
    dim->depth = 10;
    dim->blocksInput = true;
    escape();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(flowSaw);
    // Taken away again, so that the checks below fail or pass for their own reasons and not
    // because of the layer.
    layer->SetActive(false);

    // Hidden, disabled or off the screen: not pressed either.
    close->gameObject()->SetActive(false);
    back->SetIsEnabled(false);
    escape();
    EXPECT_TRUE(log.empty());
    back->SetIsEnabled(true);
    // The button now spans -350 to -250, entirely left of the screen, while being enabled and
    // active.
    back->transform().localPosition = {-300, 300};
    escape();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(flowSaw);
}
