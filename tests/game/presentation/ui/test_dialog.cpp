/*
 * Tests the dialog panel from its configuration to the clicks on its buttons. A ksDialogConfig
 * gathers texts, entries and callbacks; Config hands it to the dialog, which fills its labels,
 * shows or hides the close button and copies a template once per entry. The fixture builds a
 * minimal dialog by hand, while the last two tests use the one ksPnlDialog::Create builds. Clicks
 * are injected at screen positions and handled in the next engine step, and callbacks append to a
 * shared list that the tests compare. A dialog stays open until ksUI closes it.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIPanel.h"
#include "game/core/text/TextManager.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class DialogTest : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksPnlDialog* dialog = nullptr;
    std::vector<std::string> calls;

    static constexpr Vector2 s_Close{1200, 800};
    // The grid starts at (960, 500) and goes down by its cell height of 100, so entry 2 is found
    // at (960, 300).
    static Vector2 EntryAt(int i_Index) { return {960, 500.0f - 100.0f * static_cast<float>(i_Index)}; }

    static SceneObject* Child(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_At = {})
    {
        SceneObject* o = SceneObject::Create(i_Name, i_Parent);
        o->transform().localPosition = i_At;
        return o;
    }

    // The dialog as the start-up builds it: title, message, close button and a vertical grid
    // of entries made from a template whose two layouts each carry a label.
    void SetUp() override
    {
        TextManager::InitializeMain();
        TextManager::SetMainLanguageMain("en");
        // The message carries colour markup so that tests can tell the raw text from the text with
        // the markup taken out.
        TextManager::AddSupportedLanguageMain(
            "en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                      {"lbl_title_error_connection", "Connection error"},
                      {"lbl_message_error_connection", "Check your [FF0000]network[-]"},
                      {"lbl_common_retry", "Retry"},
                      {"lbl_common_restart", "Restart"}}));

        SceneObject* templates = SceneObject::Create("templates");
        // The inactive parent keeps the template out of sight while its own active flag stays on,
        // so a copy placed under the open dialog is visible without further work.
        templates->SetActive(false);
        SceneObject* entryObject = Child("entry_template", templates);
        entryObject->AddComponent<UIWidget>()->SetDimensions(300, 80);
        auto* entry = entryObject->AddComponent<ksDialogEntry>();
        entry->m_Button = entryObject->AddComponent<UIButton>();
        SceneObject* withIcon = Child("icon_layout", entryObject);
        entry->m_Icon = Child("icon", withIcon)->AddComponent<UISprite>();
        // The order of this list matters: the picture layout's label comes first, the plain
        // layout's second. Both receive the entry's text, and the layout that is shown decides
        // which of them is seen.
        entry->m_Labels.push_back(Child("lbl_icon", withIcon)->AddComponent<UILabel>());
        SceneObject* noIcon = Child("no_icon_layout", entryObject);
        entry->m_Labels.push_back(Child("lbl", noIcon)->AddComponent<UILabel>());
        entry->m_IconLayout = withIcon;
        entry->m_NoIconLayout = noIcon;

        SceneObject* root = SceneObject::Create("pnl_dialog");
        // The panel is put together while inactive and appears only when a test opens it.
        root->SetActive(false);
        root->AddComponent<UIPanel>();
        dialog = root->AddComponent<ksPnlDialog>();
        dialog->m_Title = Child("lbl_title", root)->AddComponent<UILabel>();
        dialog->m_Message = Child("lbl_message", root)->AddComponent<UILabel>();
        SceneObject* close = Child("btn_close", root, {s_Close.x, s_Close.y, 0});
        close->AddComponent<UIWidget>()->SetDimensions(60, 60);
        dialog->m_CloseButton = close->AddComponent<UIButton>();
        SceneObject* entries = Child("entries", root, {960, 500, 0});
        UIGrid* grid = entries->AddComponent<UIGrid>();
        grid->arrangement = UIGrid::Arrangement::Vertical;
        grid->cellHeight = 100;
        // The dialog places the copies under this object, and the grid on it arranges them.
        dialog->m_EntryRoot = entries;
        dialog->m_EntryTemplate = entry;
    }

    // Injecting only queues the click; the step that follows lets the button under the position
    // react.
    void Click(Vector2 i_At)
    {
        Input::InjectClick(i_At);
        engine.Step(1.0f / 60.0f);
    }

    // Three entries chosen to be confused easily: the first and last share a text key but have
    // different callbacks, while the middle one has an icon and no callback. The callbacks capture
    // the fixture, so the configuration must not be used after the test ends.
    ksDialogConfig RetryConfig()
    {
        ksDialogConfig config("lbl_title_error_connection", "lbl_message_error_connection");
        config.SetLocalizeTitle(true);
        config.SetLocalizeMessage(true);
        config.AddEntry("lbl_common_retry", "", [this] { calls.push_back("retry"); });
        config.AddEntry("lbl_common_restart", "icon_restart", nullptr);
        config.AddEntry("lbl_common_retry", "", [this] { calls.push_back("second retry"); });
        return config;
    }
};

TEST_F(DialogTest, ConfigShowsTextsAndEntriesInOrderAndEachEntryRunsItsOwnCallback)
{
    const ksDialogConfig config = RetryConfig();
    dialog->Config(config);
    ksUI::Open(dialog);
    // Each entry object is renamed to its text key and lists a widget and a button, because it
    // carries both components. Below it only one layout appears: "lbl" for an entry without an
    // icon, the sprite and "lbl_icon" for one with it.
    EXPECT_EQ(UIDump::Visible(dialog->gameObject()),
              "Panel 'pnl_dialog'\n"
              "  Label 'lbl_title' text=\"Connection error\"\n"
              "  Label 'lbl_message' text=\"Check your [FF0000]network[-]\"\n"
              "  Widget 'lbl_common_retry'\n"
              "  Button 'lbl_common_retry'\n"
              "    Label 'lbl' text=\"Retry\"\n"
              "  Widget 'lbl_common_restart'\n"
              "  Button 'lbl_common_restart'\n"
              "    Sprite 'icon' sprite=\"icon_restart\"\n"
              "    Label 'lbl_icon' text=\"Restart\"\n"
              "  Widget 'lbl_common_retry'\n"
              "  Button 'lbl_common_retry'\n"
              "    Label 'lbl' text=\"Retry\"\n");
    EXPECT_EQ(dialog->entryCount(), 3);
    // Clicking the last entry before the first shows by the order of the calls that the two
    // entries of the same name keep their own callbacks.
    Click(EntryAt(1)); // no callback: nothing happens
    Click(EntryAt(2));
    Click(EntryAt(0));
    EXPECT_EQ(calls, (std::vector<std::string>{"second retry", "retry"}));
    EXPECT_TRUE(ksUI::IsOpened(dialog)) << "the dialog never closes itself";
}

TEST_F(DialogTest, CloseButtonExistsOnlyWithACloseCallbackAndLeavesTheDialogOpen)
{
    // Localisation is off unless asked for, so these strings are shown as they are and not looked
    // up as keys.
    ksDialogConfig config("Quit?", "Really?");
    dialog->Config(config);
    ksUI::Open(dialog);
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf());
    config.SetCloseCallback([this] { calls.push_back("close"); });
    // The dialog is already open; applying the configuration again has to update the close button
    // in place.
    dialog->Config(config);
    ASSERT_TRUE(dialog->m_CloseButton->gameObject()->activeSelf());
    Click(s_Close);
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(ksUI::IsOpened(dialog));
    EXPECT_EQ(dialog->m_Title->text(), "Quit?") << "plain text when not localised";
}

TEST_F(DialogTest, EmptyConfigAndMissingTemplateKeepTheTexts)
{
    ksDialogConfig config = RetryConfig();
    // The callback does nothing, yet the button must appear: what counts is that a callback is
    // set.
    config.SetCloseCallback([] {});
    dialog->Config(config);
    ksUI::Open(dialog);
    // A null configuration removes the entries and hides the close button, but leaves title and
    // message as they were.
    dialog->Config(nullptr);
    EXPECT_EQ(dialog->entryCount(), 0);
    EXPECT_FALSE(dialog->m_CloseButton->gameObject()->activeSelf());
    EXPECT_EQ(dialog->m_Title->text(), "Connection error");

    // Without a template no entries can be made from the three in the configuration. The rest is
    // still applied, so the close button comes back and the texts are set.
    dialog->m_EntryTemplate.Reset();
    dialog->Config(config);
    EXPECT_EQ(dialog->entryCount(), 0);
    EXPECT_TRUE(dialog->m_CloseButton->gameObject()->activeSelf());
    // The plain text leaves out the colour markers [FF0000] and [-].
    EXPECT_EQ(dialog->m_Message->plainText(), "Check your network");
}

TEST_F(DialogTest, HidingDestroysTheEntriesAndShowingAgainStartsWithoutThem)
{
    const ksDialogConfig config = RetryConfig();
    dialog->Config(config);
    ksUI::Open(dialog);
    ksDialogEntry* first = dialog->GetEntry(0);
    // The raw entry pointer cannot be asked whether its object still exists once that is
    // destroyed, so a weak reference is taken while the dialog is open.
    WeakRef<SceneObject> firstObject = first->gameObject();
    ksUI::Close(dialog);
    // Closing only marks the entries for destruction; they disappear when this frame ends.
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(firstObject) << "destroyed at the end of the frame";
    // Reopened without a new Config call: the texts are still there, the entries are not.
    ksUI::Open(dialog);
    EXPECT_EQ(dialog->entryCount(), 0);
    EXPECT_EQ(UIDump::Visible(dialog->gameObject()),
              "Panel 'pnl_dialog'\n"
              "  Label 'lbl_title' text=\"Connection error\"\n"
              "  Label 'lbl_message' text=\"Check your [FF0000]network[-]\"\n");
    // The first entry used to be here; a leftover button would still run its callback.
    Click(EntryAt(0));
    EXPECT_TRUE(calls.empty());
}
}

// The game's own dialog: an entry with a picture keeps its label, one without shows the plain layout.
TEST_F(DialogTest, TheGamesDialogLabelsEntriesWithAndWithoutAPicture)
{
    ksPnlDialog* built = ksPnlDialog::Create();
    ksUI::Open(built);
    // Entries can also be added one at a time to an open dialog, without a configuration. The
    // first argument is still looked up as a text key, giving "Retry" and "Restart".
    built->AddEntry("lbl_common_retry", "icon_coins", [] {});
    built->AddEntry("lbl_common_restart", "", [] {});
    ASSERT_EQ(built->entryCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        const ksDialogEntry* entry = built->GetEntry(i);
        const SceneObject* withIcon = entry->m_IconLayout.Get();
        const SceneObject* withoutIcon = entry->m_NoIconLayout.Get();
        ASSERT_TRUE(withIcon && withoutIcon);
        const SceneObject* shown = i == 0 ? withIcon : withoutIcon;
        EXPECT_TRUE(shown->activeSelf());
        // Exactly one of the two layouts may be active, otherwise both labels would be drawn over
        // each other.
        EXPECT_FALSE((i == 0 ? withoutIcon : withIcon)->activeSelf());
        // The picture layout's label comes first.
        const UILabel* label = entry->m_Labels.at(i == 0 ? 0 : 1).Get();
        ASSERT_NE(label, nullptr);
        // Checks the whole chain of parents, since a label with the right text is of no use inside
        // a hidden layout.
        EXPECT_TRUE(label->gameObject()->activeInHierarchy());
        EXPECT_EQ(label->text(), i == 0 ? "Retry" : "Restart");
    }
    EXPECT_EQ(built->GetEntry(0)->m_Icon->spriteName, "icon_coins");
}

// The game's own dialog on the screens the game supports: a box in the middle with every part
// inside it, the entries side by side under the message, and every button pressed at its
// centre by a click, over a screen whose own button lies under the box.
TEST_F(DialogTest, TheGamesDialogSitsCentredWithEveryButtonOnScreenAndPressable)
{
    // These texts are longer than the ones in the fixture, so the title, message and buttons have
    // to fit real sentences inside the box.
    TextManager::AddSupportedLanguageMain(
        "en", std::make_shared<TextManager::Dictionary>(TextManager::Dictionary{
                  {"lbl_title", "Play as a guest?"},
                  {"lbl_message", "A guest's progress stays on this device only. Sign in with Facebook to keep it safe and play on "
                                  "other devices, or go on as a guest."},
                  {"lbl_guest", "Play as guest"},
                  {"lbl_facebook", "Sign in with Facebook"}}));
    SceneObject* screenRoot = SceneObject::Create("UI Root");
    // Depth 40 against 100 for the dialog's parent below, so the dialog is drawn and pressed in
    // front of this screen.
    screenRoot->AddComponent<UIPanel>()->depth = 40;
    UIWidget* under = SceneObject::Create("under", screenRoot)->AddComponent<UIWidget>();
    // Larger than the widest screen tested, so a press that slipped through the dialog would reach
    // this button and record "under".
    under->SetDimensions(4000, 4000);
    under->gameObject()->AddComponent<UIButton>()->onClick.Subscribe([this] { calls.push_back("under"); });
    SceneObject* persistent = SceneObject::Create("persistent");
    persistent->AddComponent<UIPanel>()->depth = 100;
    ksPnlDialog* built = ksPnlDialog::Create(persistent);

    // At a height of 720 these widths are the ratios 4:3, 16:9 and 13:6, from a tablet to a long
    // phone.
    for (const int width : {960, 1280, 1560})
    {
        // Adds the width to failure messages, which would otherwise look the same for all three
        // passes.
        SCOPED_TRACE(width);
        Screen::SetSize(width, 720);
        ksDialogConfig config("lbl_title", "lbl_message");
        config.SetLocalizeTitle(true);
        config.SetLocalizeMessage(true);
        config.SetCloseCallback([this] { calls.push_back("close"); });
        config.AddEntry("lbl_guest", "", [this] { calls.push_back("guest"); });
        config.AddEntry("lbl_facebook", "", [this] { calls.push_back("facebook"); });
        built->Config(config);
        ksUI::Open(built);
        // One frame lets anchors and the grid settle before rectangles are read.
        engine.Step(1.0f / 60.0f);

        const Rect box = built->gameObject()->transform().Find("spr_background")->gameObject().GetComponent<UIWidget>()->screenRect();
        // The box's centre has to follow the screen: x is 480, 640 and 780 for the three widths,
        // while y stays at 360.
        EXPECT_FLOAT_EQ(box.x + box.width * 0.5f, width * 0.5f);
        EXPECT_FLOAT_EQ(box.y + box.height * 0.5f, 360.0f);
        // Rectangles start at their lower left corner and y grows upwards. Touching the edge of
        // the box still counts as inside.
        const auto inside = [&](const UIWidget* i_Widget) {
            const Rect r = i_Widget->screenRect();
            return r.x >= box.x && r.y >= box.y && r.x + r.width <= box.x + box.width && r.y + r.height <= box.y + box.height;
        };
        EXPECT_TRUE(inside(built->m_Title.Get()));
        EXPECT_TRUE(inside(built->m_Message.Get()));
        const Rect message = built->m_Message->screenRect();
        // The close button goes first and the entries follow in order, so indices 1 and 2 below
        // are the guest and the Facebook button.
        std::vector<std::pair<const UIWidget*, std::string>> buttons{{built->m_CloseButton->GetComponent<UIWidget>(), "close"}};
        for (int i = 0; i < built->entryCount(); ++i)
            buttons.emplace_back(built->GetEntry(i)->GetComponent<UIWidget>(), i == 0 ? "guest" : "facebook");
        for (const auto& [widget, call] : buttons)
        {
            EXPECT_TRUE(inside(widget)) << call;
            const Rect r = widget->screenRect();
            if (call != "close")
            {
                // An entry's top edge may reach the message's bottom edge but not pass it.
                EXPECT_LE(r.y + r.height, message.y) << call << " stands under the message";
            }
            calls.clear();
            Click({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            // Comparing the whole list shows that the press ran this button's callback once and
            // neither a neighbour's nor the one underneath.
            EXPECT_EQ(calls, std::vector<std::string>{call});
        }
        const Rect guest = buttons[1].first->screenRect();
        const Rect facebook = buttons[2].first->screenRect();
        EXPECT_LE(guest.x + guest.width, facebook.x) << "side by side";
        // The middle of the row lies between the first button's left edge and the last one's right
        // edge, which holds even when the two differ in width.
        EXPECT_FLOAT_EQ((guest.x + facebook.x + facebook.width) * 0.5f, width * 0.5f) << "the row is centred";
        calls.clear();
        // Near the screen's corner, outside the box, where only the dark backdrop can stop a press
        // from reaching the button below.
        Click({5, 5});
        EXPECT_TRUE(calls.empty()) << "the darkened screen takes the presses meant for what lies under";
        // Closing drops the entries, so the next width starts with a fresh layout and not with the
        // previous one's buttons.
        ksUI::Close(built);
    }
    // The screen size is static and would otherwise carry over into tests that run later in the
    // same process.
    Screen::SetSize(1920, 1080);
}
