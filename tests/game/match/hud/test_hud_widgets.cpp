/*
 * Checks the small HUD widgets: experience bar, time bar, score table, target inspector, pause
 * menu and player plate. Each test builds the widget's labels, sprites and templates in code,
 * calls its setters and reads back what would be drawn. The score table and the inspector copy an
 * inactive template for each row or hole, so these tests also look at the copies and at the number
 * of children. A frame is stepped where rows or holes have been added or removed before children
 * are counted, and in long runs where a tween has to settle.
 */
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "game/match/hud/widgets/ksUIPauseMenu.h"
#include "game/match/hud/widgets/ksUIPlayer.h"
#include "game/match/hud/widgets/ksUIScore.h"
#include "game/match/hud/widgets/ksUITargetInspector.h"
#include "game/match/hud/widgets/ksUITimebar.h"
#include "game/match/hud/widgets/ksUIXPBar.h"

#include <gtest/gtest.h>

namespace
{
class HudWidgetTest : public ::testing::Test
{
protected:
    // Comes before engine so that the clock passed by address is built first and destroyed last.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    template <typename T>
    T* Part(const std::string& i_Name, SceneObject* i_Parent)
    {
        return SceneObject::Create(i_Name, i_Parent)->AddComponent<T>();
    }
    // Steps 0.02 s, so a run of 100 frames lasts 2 s.
    void Frame() { engine.Step(0.02f); }
};

// The fill is current / max, limited to 1: 250 / 1000 gives 0.25 and 1200 / 1000 gives 1. A max of
// 0 means that there is no next level and shows a full bar instead of dividing by zero, while the
// label still prints both raw numbers.
TEST_F(HudWidgetTest, ExperienceBarReadsCurrentOverMaxAndIsFullWithoutANextLevel)
{
    SceneObject* root = SceneObject::Create("xp");
    ksUIXPBar* bar = root->AddComponent<ksUIXPBar>();
    bar->m_XP = Part<UILabel>("lbl_xp", root);
    bar->m_Level = Part<UILabel>("lbl_level", root);
    bar->m_Bar = Part<UISprite>("spr_bar", root);
    bar->SetData(4, 250, 1000);
    EXPECT_EQ(bar->m_Level->text(), "4");
    EXPECT_EQ(bar->m_XP->text(), "250 / 1000");
    EXPECT_FLOAT_EQ(bar->m_Bar->fillAmount(), 0.25f);
    bar->SetXP(7, 0);
    EXPECT_EQ(bar->m_XP->text(), "7 / 0");
    EXPECT_FLOAT_EQ(bar->m_Bar->fillAmount(), 1.0f);
    bar->SetXP(1200, 1000);
    EXPECT_FLOAT_EQ(bar->m_Bar->fillAmount(), 1.0f);
}

// The fill is time / duration held between 0 and 1, so -0.4 of 10 gives 0 and 12 of 10 gives 1. In
// contrast to the experience bar, a missing duration leaves the bar empty.
TEST_F(HudWidgetTest, TimeBarFillsTimeOverDurationAndNothingForNoDuration)
{
    SceneObject* root = SceneObject::Create("time");
    ksUITimebar* bar = root->AddComponent<ksUITimebar>();
    bar->m_Bar = Part<UISprite>("spr_bar", root);
    const struct
    {
        // The last case shows that a tiny positive duration counts as none: 1 / 0.00009 would
        // otherwise be clamped to a full bar.
        float time, duration, fill;
    } cases[] = {{5, 10, 0.5f}, {5, 0, 0}, {-0.4f, 10, 0}, {12, 10, 1}, {1, 0.00009f, 0}};
    for (const auto& c : cases)
    {
        bar->SetTime(c.time, c.duration);
        EXPECT_FLOAT_EQ(bar->m_Bar->fillAmount(), c.fill) << c.time << "/" << c.duration;
    }
}

// Supplies a score table with one row template. The template sits beside the grid and not in it,
// so the grid's children are the copied rows alone.
class ScoreTableTest : public HudWidgetTest
{
protected:
    ksUIScore* score = nullptr;
    SceneObject* grid = nullptr;

    void SetUp() override
    {
        SceneObject* root = SceneObject::Create("score");
        score = root->AddComponent<ksUIScore>();
        grid = SceneObject::Create("grid", root);
        score->m_Grid = grid->AddComponent<UIGrid>();
        score->m_Total = Part<UILabel>("lbl_total", root);
        SceneObject* row = SceneObject::Create("row", root);
        ksUIShotResultEntry* entry = row->AddComponent<ksUIShotResultEntry>();
        entry->m_Icon_TargetHit = "icon_hit";
        entry->m_Icon_TargetMissed = "icon_miss";
        entry->m_Score = Part<UILabel>("lbl_score", row);
        entry->m_Icon = Part<UISprite>("spr_icon", row);
        entry->m_AlphaAnimation = row->AddComponent<TweenAlpha>();
        // Switched off so that no row fades by itself; the alpha should move only when the
        // highlight changes.
        entry->m_AlphaAnimation->SetEnabled(false);
        // The template stays hidden and serves only as the source of copies, so it must never
        // receive a score itself.
        row->SetActive(false);
        score->m_ShotResultEntryTemplate = entry;
    }
};

// The icon follows the raw score and the text follows the rounded one. A score of 0.04 therefore
// prints as 0.0 yet shows the hit icon, and only an exact 0 counts as a miss.
TEST_F(ScoreTableTest, RowsShowOneDecimalWithHitOrMissIcons)
{
    score->Setup(3);
    Frame();
    ASSERT_EQ(score->entryCount(), 3u);
    EXPECT_EQ(grid->transform().childCount(), 3);
    const struct
    {
        float score;
        const char* text;
        // 10.75 has an exact binary value, so its rounding to 10.8 does not depend on a
        // representation error.
        const char* icon;
    } cases[] = {{0.0f, "0.0", "icon_miss"}, {0.04f, "0.0", "icon_hit"}, {10.75f, "10.8", "icon_hit"}};
    for (int i = 0; i < 3; ++i)
    {
        score->SetScore(i, cases[i].score);
        ksUIShotResultEntry* entry = score->GetEntry(i);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_Score->text(), cases[i].text);
        EXPECT_EQ(entry->m_Icon->spriteName, cases[i].icon);
        // The copy's parts are its own, not the template's.
        EXPECT_EQ(entry->m_Score->gameObject()->parent(), entry->gameObject());
    }
    score->SetScore(3, 5.0f); // outside the rows: ignored
    score->SetScore(-1, 5.0f);
    EXPECT_EQ(score->GetEntry(3), nullptr);
    score->SetTotalScore(20.2f);
    EXPECT_EQ(score->m_Total->text(), "20.2");
    // Still blank after all the calls above, which shows that the scores went to the copies and
    // left the template untouched for the next Setup.
    EXPECT_EQ(score->m_ShotResultEntryTemplate->m_Score->text(), "");

    // Setup starts over instead of adding to the old rows: two rows remain, not five, and the
    // first has no text left from the earlier match.
    score->Setup(2); // a new match replaces the rows
    Frame();
    EXPECT_EQ(score->entryCount(), 2u);
    EXPECT_EQ(grid->transform().childCount(), 2);
    EXPECT_EQ(score->GetEntry(0)->m_Score->text(), "");
}

// A highlighted row fades to alpha 1 and a row that loses the highlight fades to 0.5. The fade
// takes time, so each change is followed by 2 s of frames before the alpha is read.
TEST_F(ScoreTableTest, OneRowAtATimeIsHighlighted)
{
    score->Setup(2);
    Frame();
    score->SetEntryHighlighted(0);
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_FLOAT_EQ(score->GetEntry(0)->m_AlphaAnimation->value(), 1.0f);
    score->SetEntryHighlighted(1);
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_FLOAT_EQ(score->GetEntry(0)->m_AlphaAnimation->value(), 0.5f);
    EXPECT_FLOAT_EQ(score->GetEntry(1)->m_AlphaAnimation->value(), 1.0f);
    // An index outside the rows still removes the current highlight, which makes it a way to
    // highlight nothing.
    score->SetEntryHighlighted(7); // outside: no row stays highlighted
    for (int i = 0; i < 100; ++i)
        Frame();
    EXPECT_FLOAT_EQ(score->GetEntry(1)->m_AlphaAnimation->value(), 0.5f);
}

// Supplies an inspector whose face texture and holes share one anchor, so moving the anchor moves
// them together. The hole template stays inactive under the root, outside the anchor.
class InspectorTest : public HudWidgetTest
{
protected:
    ksUITargetInspector* inspector = nullptr;
    SceneObject* anchor = nullptr;

    void SetUp() override
    {
        SceneObject* root = SceneObject::Create("inspector");
        inspector = root->AddComponent<ksUITargetInspector>();
        anchor = SceneObject::Create("anchor", root);
        inspector->m_Anchor = anchor;
        // The face is the anchor's first child, so in the tests holes start at child index 1 and
        // the child count is one more than the number of holes.
        inspector->m_Target = Part<UITexture>("tex_face", anchor);
        SceneObject* hole = SceneObject::Create("hole", root);
        ksUITargetHole* h = hole->AddComponent<ksUITargetHole>();
        h->m_Sparks = Part<UISprite>("spr_sparks", hole);
        h->m_Animation = hole->AddComponent<TweenAlpha>();
        hole->SetActive(false);
        inspector->m_HoleTemplate = h;
    }
    // Makes a new sprite and texture on each call, so two faces differ both as objects and by
    // texture name.
    static std::shared_ptr<Sprite> Face(const char* i_Name)
    {
        auto texture = std::make_shared<Texture>(8, 8);
        texture->name = i_Name;
        return Sprite::Create(texture);
    }
};

// A hole's position is measured from the middle of the mask, half the reference size. Pixel 512
// lies at 512 - 1024 / 2 = 0 for a reference of 1024, and at 512 - 512 / 2 = 256 for a reference
// of 512.
TEST_F(InspectorTest, HolesSitAtMaskPixelsScaledByTheReferenceSize)
{
    inspector->SetSprite(Face("face"));
    inspector->SetReferenceSize(1024);
    inspector->AddHole(512, 512, true);
    // The new size applies to later holes only. The first hole stays at 0, although pixel 512
    // would now map to 256.
    inspector->SetReferenceSize(512);
    inspector->AddHole(512, 512, false);
    ASSERT_EQ(anchor->transform().childCount(), 3);
    const Transform* centre = anchor->transform().GetChild(1);
    const Transform* corner = anchor->transform().GetChild(2);
    EXPECT_EQ(centre->gameObject().name(), "Hole");
    EXPECT_EQ(centre->localPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(corner->localPosition, (Vector3{256, 256, 0}));
    // The third argument of AddHole decides whether the sparks of that hole show. The search
    // passes true to include inactive objects, so the sprite is found in any case.
    EXPECT_TRUE(centre->gameObject().GetComponentInChildren<UISprite>(true)->enabled());
    EXPECT_FALSE(corner->gameObject().GetComponentInChildren<UISprite>(true)->enabled());
    // Centring on a hole brings it to the inspector's centre.
    inspector->SetCenter(512, 512);
    // SetCenter moves the anchor by the negated position of the given pixel, here to (-256, -256),
    // which cancels the offset of the hole at (256, 256).
    EXPECT_EQ(anchor->transform().localPosition + corner->localPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(inspector->m_Target->width, 512);
}

// Setting the same sprite again has to be harmless, because the holes already shot belong to that
// face. A different face removes them.
TEST_F(InspectorTest, TheSameFaceKeepsItsHolesAnotherClearsThem)
{
    auto face = Face("a");
    inspector->SetReferenceSize(1024);
    inspector->SetSprite(face);
    inspector->AddHole(100, 100, false);
    inspector->SetSprite(face);
    EXPECT_EQ(inspector->holeCount(), 1u);
    inspector->SetSprite(Face("b"));
    // The count drops at once, while the child objects are counted after a frame. The one child
    // that remains is the face texture.
    EXPECT_EQ(inspector->holeCount(), 0u);
    Frame();
    EXPECT_EQ(anchor->transform().childCount(), 1);
    // Without a reference size there is no mapping: no hole is placed.
    inspector->SetReferenceSize(0);
    inspector->AddHole(1, 1, false);
    inspector->SetCenter(1, 1);
    EXPECT_EQ(inspector->holeCount(), 0u);
}

// The buttons are assigned while the menu is inactive, because it connects to them when it is
// shown.
TEST_F(HudWidgetTest, PauseMenuRaisesItsEventsOnlyWhileShown)
{
    SceneObject* root = SceneObject::Create("menu");
    root->SetActive(false);
    ksUIPauseMenu* menu = root->AddComponent<ksUIPauseMenu>();
    menu->m_ResumeButton = Part<UIButton>("btn_resume", root);
    menu->m_QuitButton = Part<UIButton>("btn_quit", root);
    int resumed = 0, quit = 0;
    menu->onResumeSelectedEvent().Subscribe([&] { ++resumed; });
    menu->onQuitSelectedEvent().Subscribe([&] { ++quit; });
    root->SetActive(true);
    menu->m_ResumeButton->OnClick();
    menu->m_QuitButton->OnClick();
    root->SetActive(false);
    // Showing the menu a second time must not connect the buttons twice. One click on quit then
    // brings the count to 2; a doubled connection would give 3.
    root->SetActive(true);
    menu->m_QuitButton->OnClick();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(quit, 2);
}

// Supplies a player plate that is still inactive, so a test can set a picture before the plate is
// first shown. Its default icon is kept by the fixture for comparison.
class PlateTest : public HudWidgetTest
{
protected:
    ksUIPlayer* plate = nullptr;
    SceneObject* loading = nullptr;
    std::shared_ptr<Sprite> defaultIcon = Sprite::Create(std::make_shared<Texture>(4, 4));

    void SetUp() override
    {
        SceneObject* root = SceneObject::Create("plate");
        root->SetActive(false);
        plate = root->AddComponent<ksUIPlayer>();
        plate->m_DefaultIcon = defaultIcon;
        plate->m_ProfilePicture = Part<UITexture>("tex_picture", root);
        loading = SceneObject::Create("loading", root);
        loading->SetActive(false);
        plate->m_ProfilePictureLoading = loading;
        plate->m_PlayerName = Part<UILabel>("lbl_name", root);
    }
};

// The plate remembers an address and downloads only while it is active, with the default icon and
// the loading sign shown meanwhile. The reserved .invalid domain never resolves, so the test looks
// at the state of the download and not at a received picture.
TEST_F(PlateTest, AnAddressDownloadsOnlyWhileShownAndALocalPictureStopsIt)
{
    plate->SetProfilePicture(std::string("https://img.invalid/a.png"));
    EXPECT_FALSE(plate->isDownloadingImage()); // closed: nothing starts
    plate->gameObject()->SetActive(true);
    EXPECT_TRUE(plate->isDownloadingImage());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(plate->shownPicture(), defaultIcon);
    plate->gameObject()->SetActive(false);
    EXPECT_FALSE(plate->isDownloadingImage());
    plate->gameObject()->SetActive(true); // shown again: the download starts again
    EXPECT_TRUE(plate->isDownloadingImage());

    auto local = Sprite::Create(std::make_shared<Texture>(2, 2));
    // A local picture replaces the address as well as the download. With the address forgotten,
    // setting the same one later counts as a change and starts again.
    plate->SetProfilePicture(local);
    EXPECT_FALSE(plate->isDownloadingImage());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(plate->shownPicture(), local);
    EXPECT_EQ(plate->profileImageUrl(), "");
    // The same address after a local picture downloads again.
    plate->SetProfilePicture(std::string("https://img.invalid/a.png"));
    EXPECT_TRUE(plate->isDownloadingImage());
    // Clearing the address stops the running download and brings back the default icon, not the
    // local picture shown earlier.
    plate->SetProfilePicture(std::string(""));
    EXPECT_FALSE(plate->isDownloadingImage());
    EXPECT_EQ(plate->shownPicture(), defaultIcon);
}
}
