/*
 * Checks the card that presents one shooting range, and the small button that picks a category. A
 * card is wired by hand, bound to a range id from title data, and then refreshed so that its lock,
 * distance and new-range dot follow the player's level, unit, weapons and matches. The event band
 * is instead updated from engine frames and a manual clock. Tests change that shared player data
 * first and call RefreshData() or run a frame afterwards, since the checks read only what the card
 * shows after that step.
 */
#include "game/screens/fixtures/RangesFixture.h"

#include "engine/scene/SceneObject.h"
#include "game/gamedata/constants/Countdown.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/screens/ranges/ksUICategoryButton.h"
#include "game/screens/ranges/ksUIScenery.h"

#include <string>
#include <vector>

namespace
{
// The four colours all differ, so a label's colour and shadow tell exactly which pair was applied.
constexpr Color kReduced{0.2f, 1.0f, 0.2f, 1.0f};
constexpr Color kReducedShadow{0.0f, 0.3f, 0.0f, 1.0f};
constexpr Color kDefault{1.0f, 1.0f, 0.8f, 1.0f};
constexpr Color kDefaultShadow{0.1f, 0.1f, 0.1f, 1.0f};

// Creates a child object under the parent and returns the new component on it, so each part gets
// an object of its own that can be shown, hidden or copied with the card.
template <typename T>
T* Part(const char* i_Name, SceneObject* i_Parent)
{
    return SceneObject::Create(i_Name, i_Parent)->AddComponent<T>();
}

// A card with every part, as the range list's template holds it.
ksUIScenery* MakeCard(SceneObject* i_Parent = nullptr)
{
    SceneObject* root = SceneObject::Create("card", i_Parent);
    root->SetActive(false); // wired first, then shown
    ksUIScenery* card = root->AddComponent<ksUIScenery>();
    card->m_SelectionButton = root->AddComponent<UIButton>();
    card->m_Thumbnail = Part<UITexture>("tex_thumbnail", root);
    card->m_CategoryIcon = Part<UITexture>("tex_category", root);
    // The labels sit one level down because a locked card hides this whole group at once; a
    // label's grandparent is therefore the card's root.
    SceneObject* info = SceneObject::Create("info", root);
    card->m_InfoContent = info;
    card->m_SceneryName = Part<UILabel>("lbl_name", info);
    card->m_Prize = Part<UILabel>("lbl_prize", info);
    card->m_Bet = Part<UILabel>("lbl_bet", info);
    card->m_Distance = Part<UILabel>("lbl_distance", info);
    SceneObject* discount = SceneObject::Create("discount", root);
    card->m_DiscountRoot = discount;
    card->m_Discount = Part<UILabel>("lbl_discount", discount);
    SceneObject* mask = SceneObject::Create("blocked", root);
    card->m_BlockedMask = mask;
    card->m_RequiredLevel = Part<UILabel>("lbl_required", mask);
    card->m_Notification = SceneObject::Create("dot", root);
    SceneObject* band = SceneObject::Create("band", root);
    card->m_EventBand = band;
    card->m_EventBandBack = band->AddComponent<UISprite>();
    // The alpha of 0.6 differs from the opaque colours above, which lets the band test see whose
    // alpha survives when an event's colour is applied.
    card->m_EventBandBack->color = {0.5f, 0.5f, 0.5f, 0.6f};
    card->m_EventBandLabel = Part<UILabel>("lbl_band", band);
    card->m_ReducedBetColor = kReduced;
    card->m_ReducedBetShadowColor = kReducedShadow;
    card->m_DefaultBetColor = kDefault;
    card->m_DefaultBetShadowColor = kDefaultShadow;
    root->SetActive(true);
    return card;
}

class RangeCard : public RangesFixture
{
protected:
    // Builds the expected fee from the same text id as the card, so the checks hold whatever
    // wording the text table has.
    std::string Fee(int i_Amount) const { return Text(ksUIScenery::s_TextId_EntryFee) + " " + std::to_string(i_Amount); }
};
}

TEST_F(RangeCard, BindShowsTheRangeFromTitleData)
{
    ksUIScenery* card = MakeCard();
    card->Bind("Scenario02");
    EXPECT_EQ(card->sceneryId(), "Scenario02");
    EXPECT_EQ(card->m_SceneryName->text(), Text("lbl_Scenario02"));
    // If a lookup handed back the key for a missing entry, the check above would still pass; this
    // one would not.
    EXPECT_NE(card->m_SceneryName->text(), "lbl_Scenario02") << "the range's name is in the text table";
    EXPECT_EQ(card->m_Prize->text(), "450");
    EXPECT_EQ(card->m_Bet->text(), Fee(250));
    EXPECT_EQ(card->m_RequiredLevel->text(), Text("lbl_level_required") + " 3");
    // Without this, a missing icon could make the next comparison pass with null on both sides.
    ASSERT_TRUE(Icon("scenery_quarry"));
    EXPECT_EQ(card->m_Thumbnail->mainTexture, Icon("scenery_quarry"));
    EXPECT_EQ(card->m_CategoryIcon->mainTexture, ksUIScenery::GetCategoryIcon(Kestrune::GameCategory::Iron));
    EXPECT_FALSE(card->m_DiscountRoot->activeSelf());

    card->Bind("NoSuchRange");
    EXPECT_EQ(card->sceneryId(), "Scenario02") << "an unknown range binds nothing";
    // The cast selects the overload that takes the range's data instead of its id. Null there must
    // also leave the earlier binding in place.
    card->Bind(static_cast<const ksTDScenery*>(nullptr));
    EXPECT_EQ(card->sceneryId(), "Scenario02");
}

TEST_F(RangeCard, TheDiscountLowersTheFeeRoundedDownAndHeldToAHundredPercent)
{
    struct Case
    {
        const char* range;
        int percent;
        int fee;
        bool badge;
        const char* badgeText;
        bool reduced;
    };
    // The discount is cut to a whole number before it is subtracted: 33 % of 99 is 32.67, so 32
    // comes off and 67 remains, where cutting the fee itself would give 66. Percentages are held
    // between 0 and 100, so 150 makes the fee 0 and -5 leaves 250 with no badge.
    const Case cases[] = {
        {"Scenario02", 20, 200, true, "-20%", true},   {"Scenario02", 150, 0, true, "-100%", true},
        {"Scenario02", -5, 250, false, nullptr, false}, {"Scenario03", 33, 67, true, "-33%", true},
        {"Scenario02", 0, 250, false, nullptr, false},
    };
    // One card serves all the rows, so a row without a discount also proves that the badge and
    // colours of the row before are undone.
    ksUIScenery* card = MakeCard();
    for (const Case& c : cases)
    {
        card->Bind(c.range);
        card->SetBetDiscountPercentage(c.percent);
        const std::string label = std::string(c.range) + " " + std::to_string(c.percent);
        EXPECT_EQ(card->m_Bet->text(), Fee(c.fee)) << label;
        EXPECT_EQ(card->m_DiscountRoot->activeSelf(), c.badge) << label;
        if (c.badgeText)
        {
            EXPECT_EQ(card->m_Discount->text(), c.badgeText) << label;
        }
        EXPECT_EQ(card->m_Bet->color, c.reduced ? kReduced : kDefault) << label;
        EXPECT_EQ(card->m_Bet->effectColor, c.reduced ? kReducedShadow : kDefaultShadow) << label;
        // Each new percentage starts from this kept fee; otherwise the 150 % row would work on the
        // 200 left by the 20 % row. The std::string makes the comparison go by text, as two char
        // pointers would compare addresses.
        EXPECT_EQ(card->currentBetCache(), c.range == std::string("Scenario03") ? 99 : 250) << "the undiscounted fee is kept";
    }
}

TEST_F(RangeCard, TheLockFollowsTheLevelAndALockedCardIgnoresPresses)
{
    ksUIScenery* card = MakeCard();
    card->Bind("Scenario02"); // entry level 3
    std::vector<std::string> picked;
    // Declared after picked, so the connection is dropped before the vector its handler writes to.
    ScopedConnection pick = card->onScenerySelectedEvent().Connect([&](const std::string& i_Id) { picked.push_back(i_Id); });

    // A level equal to the entry level is enough to open the range.
    Statistics().SetLevel(3);
    card->RefreshData();
    EXPECT_FALSE(card->locked());
    EXPECT_FALSE(card->m_BlockedMask->activeSelf());
    EXPECT_TRUE(card->m_InfoContent->activeSelf());
    card->m_SelectionButton->OnClick();
    EXPECT_EQ(picked, std::vector<std::string>{"Scenario02"});

    Statistics().SetLevel(2);
    card->RefreshData();
    EXPECT_TRUE(card->locked());
    EXPECT_TRUE(card->m_BlockedMask->activeSelf());
    EXPECT_FALSE(card->m_InfoContent->activeSelf());
    card->m_SelectionButton->OnClick();
    EXPECT_EQ(picked.size(), 1u) << "a locked card reports nothing";

    card->gameObject()->SetActive(false);
    // Level 9 would open the range, so the silence that follows comes from the card being hidden
    // and not from its lock.
    Statistics().SetLevel(9);
    card->RefreshData();
    card->m_SelectionButton->OnClick();
    EXPECT_EQ(picked.size(), 1u) << "a hidden card has let go of its button";
}

TEST_F(RangeCard, DistanceInThePlayersUnit)
{
    ksUIScenery* card = MakeCard();
    card->Bind("Scenario01");
    card->RefreshData();
    EXPECT_EQ(card->m_Distance->text(), "100-200 " + Kestrune::MeasuringUnit::localizedUnitLabel());
    Kestrune::MeasuringUnit::SetUseYards(true);
    card->RefreshData();
    // This expectation uses the same conversion as the card and so proves only that the card calls
    // it; the next check pins the numbers.
    EXPECT_EQ(card->m_Distance->text(), Kestrune::MeasuringUnit::AdaptTargetDistance("100-200") + " " +
                                            Text(Kestrune::MeasuringUnit::s_TextId_Yard));
    // 100 m is 109.36 yards and 200 m is 218.72, so each end of the span is rounded to the nearest
    // yard.
    EXPECT_EQ(Kestrune::MeasuringUnit::AdaptTargetDistance("100-200"), "109-219");
}

TEST_F(RangeCard, TheNewRangeDotNeedsAnUnplayedOpenRangeAndAWeaponOfItsCategory)
{
    ksUIScenery* card = MakeCard();
    // The level already opens Scenario02, which leaves the missing weapon as the one reason for
    // having no dot.
    Statistics().SetLevel(3);
    card->Bind("Scenario02");
    card->RefreshData();
    EXPECT_FALSE(card->m_Notification->activeSelf()) << "no weapon of the category";

    Own("Weap01_Iron");
    card->RefreshData();
    EXPECT_TRUE(card->m_Notification->activeSelf());

    PlayerData().victories().SetMatchForScenery("Scenario02", 1);
    card->RefreshData();
    EXPECT_FALSE(card->m_Notification->activeSelf()) << "played once already";

    // Scenario01 has no match recorded and its category's weapon is owned, so only its place as
    // the first range keeps the dot away.
    card->Bind("Scenario01");
    card->RefreshData();
    EXPECT_FALSE(card->m_Notification->activeSelf()) << "the first range never has a dot";

    // The weapon comes before the level here, the reverse of the Scenario02 steps, so each
    // condition is seen to block the dot alone.
    Own("Weap03_Acog");
    card->Bind("Scenario04"); // entry level 5
    card->RefreshData();
    EXPECT_FALSE(card->m_Notification->activeSelf()) << "not open yet";
    Statistics().SetLevel(5);
    card->RefreshData();
    EXPECT_TRUE(card->m_Notification->activeSelf());
}

TEST_F(RangeCard, TheBandFollowsTheRegisteredEventAndItsClock)
{
    ksUIScenery* card = MakeCard();
    card->m_BandUseEventColor = true;
    card->Bind("Scenario02");
    m_Engine.RunFrames(1, 0.02f);
    EXPECT_FALSE(card->m_EventBand->activeSelf()) << "no event";
    EXPECT_EQ(card->m_EventBandLabel->text(), "");
    // The colour has to be captured before any event paints the band, as it is what the band
    // returns to and where its alpha comes from.
    EXPECT_EQ(card->m_FixedEventBandColor, (Color{0.5f, 0.5f, 0.5f, 0.6f})) << "taken from the band's background at the first frame";

    AddRunningEvent();
    // Two seconds before the event ends at 12:00:00, hence the countdown text for 2.
    m_Clock.SetUtcNow(DateTime::FromCivil(2026, 5, 4, 11, 59, 58, 0));
    m_Engine.RunFrames(1, 0.02f);
    EXPECT_TRUE(card->m_EventBand->activeSelf());
    EXPECT_EQ(card->m_EventBandLabel->text(), Kestrune::Countdown::BuildString(2));
    EXPECT_EQ(card->m_EventBandBack->color, (Color{1.0f, 0.0f, 0.0f, 0.6f})) << "the event's colour with the background's own alpha";

    // With no time left the label switches from a countdown to a fixed text.
    m_Clock.SetUtcNow(DateTime::FromCivil(2026, 5, 4, 12, 0, 0, 0));
    m_Engine.RunFrames(1, 0.02f);
    EXPECT_EQ(card->m_EventBandLabel->text(), Text("lbl_event_ending"));

    // The same event is still running, so this shows the flag alone choosing between the event's
    // colour and the captured one.
    card->m_BandUseEventColor = false;
    card->UpdateEventBand();
    EXPECT_EQ(card->m_EventBandBack->color, (Color{0.5f, 0.5f, 0.5f, 0.6f}));

    card->Bind("Scenario01"); // not accepted by the event
    card->UpdateEventBand();
    EXPECT_FALSE(card->m_EventBand->activeSelf());
    Statistics().SetLevel(2);
    card->Bind("Scenario02"); // accepted, but above the player's level
    card->UpdateEventBand();
    EXPECT_FALSE(card->m_EventBand->activeSelf());
}

TEST_F(RangeCard, ACopyOfTheTemplateWorksOnItsOwnParts)
{
    SceneObject* list = SceneObject::Create("grid");
    ksUIScenery* cardTemplate = MakeCard();
    // The template is hidden before it is copied, so the copy gets its first showing only once it
    // is in the list.
    cardTemplate->gameObject()->SetActive(false);
    SceneObject* copyObject = SceneObject::Instantiate(*cardTemplate->gameObject(), list);
    copyObject->SetActive(true);
    ksUIScenery* copy = copyObject->GetComponent<ksUIScenery>();
    ASSERT_NE(copy, nullptr);
    copy->Bind("Scenario03");
    // The copy's field must point at its own label: up from the label to "info", then to the
    // copied root. A reference still aimed at the template would fail here and would change the
    // template's text below.
    EXPECT_EQ(copy->m_Prize->gameObject()->parent()->parent(), copyObject);
    EXPECT_EQ(copy->m_Prize->text(), "150");
    EXPECT_EQ(cardTemplate->m_Prize->text(), "") << "the template is untouched";
    std::string picked;
    ScopedConnection pick = copy->onScenerySelectedEvent().Connect([&](const std::string& i_Id) { picked = i_Id; });
    copy->RefreshData();
    copy->m_SelectionButton->OnClick();
    EXPECT_EQ(picked, "Scenario03");
}

TEST(CategoryButton, RaisesWhileShownAndSwitchesItsBadge)
{
    // There is no fixture here, so the test makes its own engine. The clock comes first because
    // the engine keeps its address and must be destroyed before it.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* root = SceneObject::Create("btn_iron");
    ksUICategoryButton* button = root->AddComponent<ksUICategoryButton>();
    button->m_Button = root->AddComponent<UIButton>();
    button->m_Notification = SceneObject::Create("badge", root);
    // The component was added to an active object before its button was set; switching off and on
    // gives it a showing with the button in place.
    root->SetActive(false);
    root->SetActive(true);
    int clicks = 0;
    ScopedConnection c = button->onButtonClickedEvent().Connect([&] { ++clicks; });
    button->m_Button->OnClick();
    EXPECT_EQ(clicks, 1);
    root->SetActive(false);
    button->m_Button->OnClick();
    root->SetActive(true);
    // A handler added again without the old one being removed would bring the count to 3 here.
    button->m_Button->OnClick();
    EXPECT_EQ(clicks, 2) << "no click while hidden, and one handler after showing again";
    button->SetNotificationVisible(false);
    EXPECT_FALSE(button->notificationVisible());
    button->SetNotificationVisible(true);
    EXPECT_TRUE(button->notificationVisible());
}
