// The layout rules over small widget lists made by hand, one fault each: what the real screens
// break is the layout check's business (tests/app/layout_sdl); this shows each rule finds its
// fault, and only it.
#include "game/devtools/gallery/ksLayoutCheck.h"
#include "game/devtools/gallery/ksWidgetList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Has to match the "1280x720" label that Found passes along with it.
constexpr Rect kScreen{0, 0, 1280, 720};

// A seen widget of the given kind at a rectangle, drawn in list order.
ksWidgetRecord Widget(std::string i_Path, Rect i_Rect, std::string i_Type = "Widget")
{
    // The rectangle is used for rect, clipped and shown alike, meaning nothing cuts the widget
    // off. Cases that need a clipped or hidden widget change the record afterwards.
    ksWidgetRecord r;
    r.path = std::move(i_Path);
    r.type = std::move(i_Type);
    r.rect = r.clipped = r.shown = i_Rect;
    r.active = true;
    return r;
}
ksWidgetRecord Button(std::string i_Path, Rect i_Rect)
{
    // The path is copied, not moved, because it is needed again for hitAtCentre. Naming itself
    // there means a press at the centre reaches this button. It has no face of its own, so a case
    // that adds none gets a no-face finding.
    ksWidgetRecord r = Widget(i_Path, i_Rect);
    r.pressable = true;
    r.hitAtCentre = i_Path;
    return r;
}
// A button drawn as the atlas's stand-in for its sprite name.
ksWidgetRecord StandInButton(std::string i_Path, Rect i_Rect)
{
    ksWidgetRecord r = Button(std::move(i_Path), i_Rect);
    r.type = "Sprite";
    r.picture = "btn_green";
    r.draws = r.opaque = true;
    return r;
}
// A label whose text takes i_TextWidth by i_Lines lines of 24 pixels, centred on its box.
ksWidgetRecord Label(std::string i_Path, Rect i_Box, std::string i_Text, float i_TextWidth, int i_Lines = 1)
{
    ksWidgetRecord r = Widget(std::move(i_Path), i_Box, "Label");
    r.text = std::move(i_Text);
    // Five lines make 120 pixels, which overflows a box 100 high. A single line of 24 in a box 20
    // high is accepted, as the case with "12" shows.
    const float h = 24.0f * static_cast<float>(i_Lines);
    // "Play", 50 wide in the box {100, 100, 200, 60}, gets the text rectangle {175, 118, 50, 24}.
    // A text wider than its box sticks out on both sides: 280 in a box of 200 at x 100 starts at
    // 60.
    r.textRect = {i_Box.x + (i_Box.width - i_TextWidth) / 2, i_Box.y + (i_Box.height - h) / 2, i_TextWidth, h};
    r.textLines = i_Lines;
    r.draws = true;
    return r;
}

struct Case
{
    const char* what;
    // A function instead of a list, so that a case can adjust single records in a lambda body
    // before returning them.
    std::function<std::vector<ksWidgetRecord>()> widgets;
    // The findings, "kind | widget", in the order the check gives them.
    std::vector<std::string> expected;
};

std::vector<std::string> Found(std::vector<ksWidgetRecord> i_Widgets)
{
    ksWidgetList list;
    for (size_t i = 0; i < i_Widgets.size(); ++i)
    {
        // The place in the list becomes the draw order, so a widget listed later lies over the
        // earlier ones.
        i_Widgets[i].order = static_cast<int>(i);
        list.widgets().push_back(i_Widgets[i]);
    }
    std::vector<std::string> found;
    for (const ksLayoutFinding& finding : ksLayoutCheck::Check(list, "screen", "1280x720", kScreen))
    {
        // Checked for every finding of every case, which pins the key format without a test of its
        // own.
        EXPECT_EQ(finding.key(), "screen | 1280x720 | " + finding.kind + " | " + finding.widget);
        found.push_back(finding.kind + " | " + finding.widget);
    }
    return found;
}
}

TEST(LayoutRules, EachRuleFindsItsFaultAndNoOther)
{
    // Findings are compared as whole lists, so an extra one fails a case just as a missing one
    // does. The text cases turn on glyphs, not boxes: "Daily bonus" has a box across the whole
    // screen, but its glyphs run from x 570 to 710 and miss the button at 100 to 300. In the
    // overlap case the glyphs span 190 to 310 and 225 to 275, and the pair is reported as "a ~ z"
    // although z is listed first.
    const std::vector<Case> cases = {
        {"a labelled button on screen", [] { return std::vector{Button("b", {100, 100, 200, 60}), Label("b/lbl", {100, 100, 200, 60}, "Play", 50)}; }, {}},
        {"a button past the right edge",
         [] { return std::vector{Button("b", {1200, 100, 200, 60}), Label("b/lbl", {1200, 100, 200, 60}, "Play", 50)}; },
         {"off-screen | b"}},
        {"a list entry its list clips away entirely is out of play",
         [] {
             // The rectangle lies wholly above the screen, yet no off-screen finding is expected,
             // because the empty clipped and shown areas take the button out of play.
             ksWidgetRecord b = Button("b", {100, -300, 200, 60});
             b.clipped = b.shown = {};
             return std::vector{b};
         },
         {}},
        {"the hit test finds another button at its centre",
         [] {
             ksWidgetRecord b = Button("b", {100, 100, 200, 60});
             b.hitAtCentre = "cover";
             return std::vector{b, Label("b/lbl", {100, 100, 200, 60}, "Play", 50)};
         },
         {"covered | b"}},
        {"an opaque panel drawn over its centre",
         [] {
             // The card spans x 500 to 900 and y 50 to 350 and is listed last, so it hides the
             // button's centre at (700, 130). hitAtCentre still names the button, so the finding
             // has to come from what is drawn.
             ksWidgetRecord card = Widget("card", {500, 50, 400, 300}, "Sprite");
             card.draws = card.opaque = true;
             return std::vector{Button("b", {600, 100, 200, 60}), Label("b/lbl", {600, 100, 200, 60}, "Play", 50), card};
         },
         {"covered | b"}},
        {"an opaque icon inside the button is its face, not a cover",
         [] {
             // This icon also lies over the centre (700, 130), but it fits entirely within the
             // button's rectangle, so it counts as the button's face.
             ksWidgetRecord icon = Widget("icon", {680, 110, 40, 40}, "Sprite");
             icon.draws = icon.opaque = icon.isPicture = true;
             return std::vector{Button("b", {600, 100, 200, 60}), icon};
         },
         {}},
        {"a button wholly behind a modal layer is not checked",
         [] {
             // The button has two faults, no label and a foreign hitAtCentre. Neither may be
             // reported, since the blocking backdrop drawn after it fills the screen.
             ksWidgetRecord backdrop = Widget("dialog/back", kScreen);
             backdrop.blocks = true;
             ksWidgetRecord b = StandInButton("b", {100, 100, 90, 90});
             b.hitAtCentre = "dialog/back";
             return std::vector{b, backdrop};
         },
         {}},
        {"a stand-in sprite without a label", [] { return std::vector{StandInButton("b", {100, 100, 90, 90})}; }, {"no-face | b"}},
        {"a stand-in sprite with a label drawn over it, inside it",
         [] { return std::vector{StandInButton("b", {100, 100, 200, 60}), Label("lbl", {100, 100, 200, 60}, "Buy", 40)}; },
         {}},
        {"a stand-in sprite under a text that only passes over it",
         [] { return std::vector{StandInButton("b", {100, 100, 200, 60}), Label("title", {0, 100, 1280, 60}, "Daily bonus", 140)}; },
         {"no-face | b"}},
        {"a button showing a real picture",
         [] {
             ksWidgetRecord b = StandInButton("b", {100, 100, 90, 90});
             b.isPicture = true;
             return std::vector{b};
         },
         {}},
        {"an invisible press area over a text takes it for its face",
         [] { return std::vector{Label("card/lbl", {100, 100, 300, 300}, "Iron sights", 110), Button("card/tap", {100, 100, 300, 300})}; },
         {}},
        {"an invisible press area over nothing", [] { return std::vector{Button("tap", kScreen)}; }, {"no-face | tap"}},
        {"two texts whose glyphs overlap",
         [] { return std::vector{Label("z", {100, 100, 300, 40}, "18.9 - 14.7", 120), Label("a", {150, 110, 200, 40}, "1500", 50)}; },
         {"overlap | a ~ z"}},
        {"two texts whose boxes overlap but not their glyphs",
         [] { return std::vector{Label("a", {100, 100, 400, 40}, "Left", 40), Label("b", {300, 100, 400, 40}, "Right", 50)}; },
         {}},
        {"a text under an opaque panel is not seen",
         [] {
             // The glyphs of the two labels would overlap, at x 220 to 280 and 210 to 290 on the
             // same line. Only the hidden flag keeps the pair from being reported.
             ksWidgetRecord label = Label("a", {100, 100, 300, 40}, "behind", 60);
             label.hidden = true;
             return std::vector{label, Label("b", {100, 100, 300, 40}, "in front", 80)};
         },
         {}},
        {"a text wider than its label", [] { return std::vector{Label("name", {100, 100, 200, 30}, "Guest-DDDDDDDDDDDDDDDD", 280)}; }, {"overflow | name"}},
        {"a text wrapped into more lines than its label holds",
         [] { return std::vector{Label("msg", {100, 100, 100, 100}, "Do you really want to leave Kestrune?", 100, 5)}; },
         {"overflow | msg"}},
        {"one line in a label lower than the font", [] { return std::vector{Label("lvl", {100, 100, 40, 20}, "12", 26)}; }, {}},
        {"a key of the texts' table",
         [] {
             // Here the flag marks the text as a key. The last case gets the same finding without
             // setting it, from the look of the text alone.
             ksWidgetRecord label = Label("card", {100, 100, 300, 40}, "btn_NoCur1", 120);
             label.textIsKey = true;
             return std::vector{label};
         },
         {"text-id | card"}},
        {"a text that looks like an id", [] { return std::vector{Label("card", {100, 100, 300, 40}, "tut_instructions", 160)}; }, {"text-id | card"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(c.widgets()), c.expected) << c.what;
}

TEST(LayoutRules, TextIdsAreLowerCaseWordsJoinedByUnderscores)
{
    // Digits are accepted inside a word, as in rate1, and a word may be a single letter.
    for (const char* id : {"tut_instructions", "lbl_rate1_btn2", "a_b"})
        EXPECT_TRUE(ksLayoutCheck::LooksLikeTextId(id)) << id;
    // Among the rejected are texts with spaces, a capital or a hyphen, a lone word without an
    // underscore, underscores at either end or doubled, and a number grouped with an underscore.
    for (const char* text : {"Iron sights", "Guest_12", "tutorial", "_lbl", "lbl_", "lbl__x", "6d 12h", "1_000", "x-y_z"})
        EXPECT_FALSE(ksLayoutCheck::LooksLikeTextId(text)) << text;
}
