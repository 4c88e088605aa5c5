/*
 * Tests the achievement popup: Play fills icon and label from an achievement's title data,
 * restarts the slide and raises a completed event when a forward run ends while the popup is
 * shown. Closing cuts a run short, and flags decide whether data and slide are reset on closing
 * and whether the slide starts on opening. The fixture adds two achievements and builds the popup
 * by hand, counting completed events. Time advances in quarter-second frames, so four of them make
 * up the one-second slide.
 */
#include "game/presentation/fixtures/IconTitleDataFixture.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksPnlAchievementPopup.h"
#include "game/presentation/ui/ksUI.h"

namespace
{
// A quarter is exact in binary, so frame times add up without rounding and half-way positions can
// be compared directly.
constexpr float kFrame = 0.25f;

class AchievementPopup : public IconTitleDataFixture
{
protected:
    void SetUp() override
    {
        IconTitleDataFixture::SetUp();
        AddAchievement("first_shot", "ach_first_shot", "lbl_achievement_first_shot_unlocked");
        AddAchievement("bullseye", "ach_bullseye", "lbl_achievement_bullseye_unlocked");
    }
    // Built hidden, as the persistent popup waits, with a one-second slide from y -100 to 0.
    ksPnlAchievementPopup* Make(bool i_WithTween = true)
    {
        SceneObject* root = SceneObject::Create("pnl_achievement_popup");
        // Hidden first, so that the popup's fields are all assigned before it is activated for the
        // first time.
        root->SetActive(false);
        auto* popup = root->AddComponent<ksPnlAchievementPopup>();
        SceneObject* body = SceneObject::Create("body", root);
        popup->m_Icon = body->AddComponent<UITexture>();
        popup->m_Label = SceneObject::Create("label", body)->AddComponent<UILabel>();
        if (i_WithTween)
        {
            auto* tween = body->AddComponent<TweenPosition>();
            tween->from = {0, -100, 0};
            tween->duration = 1.0f;
            popup->m_Tween = tween;
            // Stays null when no tween is asked for, so tests built that way must not touch it.
            m_Slide = tween;
        }
        popup->onAnimationCompletedEvent().Subscribe([this] { ++m_Completed; });
        return popup;
    }
    TweenPosition* m_Slide = nullptr;
    int m_Completed = 0;
};
}

TEST_F(AchievementPopup, RestsHiddenAndRaisesCompletedOncePerForwardPlay)
{
    ksPnlAchievementPopup* popup = Make();
    // Leaves the slide half-way on purpose; opening has to rewind it to -100 instead of showing
    // the popup in mid-flight.
    m_Slide->Sample(0.5f);
    ksUI::Open(popup);
    EXPECT_FALSE(m_Slide->enabled()) << "not playing until asked";
    EXPECT_EQ(m_Slide->value().y, -100.0f);

    popup->Play("first_shot");
    EXPECT_EQ(popup->m_Icon->mainTexture, Icon("ach_first_shot"));
    EXPECT_EQ(popup->m_Label->text(), "You fired your first shot!");
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(m_Completed, 0);
    // Three frames reach 0.75 s and five reach 1.25 s, so the end falls between the two checks.
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(m_Completed, 1);
    EXPECT_EQ(m_Slide->value().y, 0.0f);
    engine.RunFrames(8, kFrame);
    EXPECT_EQ(m_Completed, 1);

    // Replays keep the data: with no id, and with an id title data does not hold.
    for (const char* id : {"", "never_defined"})
    {
        popup->Play(id);
        EXPECT_EQ(m_Slide->value().y, -100.0f) << "from the beginning";
        engine.RunFrames(5, kFrame);
        EXPECT_EQ(popup->m_Label->text(), "You fired your first shot!");
        EXPECT_EQ(popup->m_Icon->mainTexture, Icon("ach_first_shot"));
    }
    // One completion from the first play and one from each of the two replays.
    EXPECT_EQ(m_Completed, 3);

    // The reverse run is started on the tween itself, whose finish would otherwise look the same
    // to the popup as a forward one.
    m_Slide->PlayReverse();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(m_Completed, 3) << "only forward plays count";
}

TEST_F(AchievementPopup, HidingBeforeTheEndDropsThatPlaysEvent)
{
    ksPnlAchievementPopup* popup = Make();
    ksUI::Open(popup);
    popup->Play("bullseye");
    // Half a second, so the run is still unfinished when the popup closes.
    engine.RunFrames(2, kFrame);
    ksUI::Close(popup);
    m_Slide->onFinished.Raise(); // a finish seen while hidden is not the popup's
    EXPECT_EQ(m_Completed, 0);

    // Shows the popup repeatedly before playing: a handler attached at each showing and never
    // removed would count one finish several times.
    ksUI::Open(popup);
    ksUI::Close(popup);
    ksUI::Open(popup);
    popup->Play("");
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(m_Completed, 1) << "attached once however often it was shown";
}

TEST_F(AchievementPopup, FlagsResetOnHidingAndPlayOnShowing)
{
    ksPnlAchievementPopup* popup = Make();
    ksUI::Open(popup);
    popup->Play("bullseye");
    engine.RunFrames(2, kFrame);
    ksUI::Close(popup);
    EXPECT_EQ(popup->m_Label->text(), "Bullseye! You hit the centre of a target.") << "kept without the flags";
    // Two of the four frames have run, so the slide stands half-way between -100 and 0 and stays
    // there after closing.
    EXPECT_EQ(m_Slide->value().y, -50.0f);

    // The flags take effect at the moment of closing, so the popup is opened and closed once more
    // to see them work.
    popup->SetClearDataOnClose(true);
    popup->SetResetAnimationOnClose(true);
    ksUI::Open(popup);
    ksUI::Close(popup);
    EXPECT_EQ(popup->m_Label->text(), "");
    EXPECT_FALSE(popup->m_Icon->hasTexture());
    EXPECT_EQ(m_Slide->value().y, -100.0f);

    // Data may be set while the popup is hidden. The clear flag is still on but acts only on
    // closing, so the text survives this opening.
    popup->SetData("first_shot");
    popup->SetPlayAnimationOnOpen(true);
    ksUI::Open(popup);
    engine.RunFrames(5, kFrame);
    // The count is 1 because the earlier play was cut off half-way and never completed.
    EXPECT_EQ(m_Completed, 1) << "showing replays with the current data";
    EXPECT_EQ(popup->m_Label->text(), "You fired your first shot!");
}

TEST_F(AchievementPopup, WithoutATweenPlaySetsDataOnly)
{
    // Opening, playing and resetting all have to cope with the missing tween. With no slide there
    // is no end to report, so the completed event stays silent.
    ksPnlAchievementPopup* popup = Make(false);
    popup->SetPlayAnimationOnOpen(true);
    ksUI::Open(popup);
    popup->Play("bullseye");
    popup->ResetAnimation();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(popup->m_Icon->mainTexture, Icon("ach_bullseye"));
    EXPECT_EQ(m_Completed, 0);
}
