/*
 * Checks the screens around the range cards: the scrolling list of ranges, the chooser of
 * categories and two navigation bars. The list makes one card per ranked range from a template,
 * puts it under its category's grid, and passes card presses on as its own event. Showing a
 * category switches grids and may scroll to a card, and the tests measure that in positions
 * relative to the visible region. Each panel is built inactive, wired, then activated. Levels,
 * weapons and match counts come from the shared player data, so they are set before the step that
 * reads them.
 */
#include "game/screens/fixtures/RangesFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/constants/Settings.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/ranges/ksPnlMainMenuNavbar.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/ranges/ksPnlScenerySelectionNavbar.h"
#include "game/screens/ranges/ksUIScenerySelector.h"

#include <cmath>
#include <string>
#include <vector>

using Kestrune::GameCategory;

namespace
{
class RangeSelection : public RangesFixture
{
protected:
    // A horizontal scroll view 400 wide centred at x 500 with one grid per given category;
    // each grid centres on its cards and highlights the centred one.
    ksPnlScenerySelection* Make(std::vector<GameCategory> i_GridCategories, bool i_AlwaysCenter = false)
    {
        SceneObject* root = SceneObject::Create("pnl_scenery_selection");
        // Kept inactive until the end, so that no component sees a showing while the template,
        // scroll view and grids are still unset.
        root->SetActive(false);
        root->AddComponent<UIPanel>();
        SceneObject* cardTemplate = SceneObject::Create("card_template", root);
        cardTemplate->SetActive(false);
        // Only the button and the prize are wired, which means a card must bind and refresh with
        // its other parts unset.
        ksUIScenery* card = cardTemplate->AddComponent<ksUIScenery>();
        card->m_SelectionButton = cardTemplate->AddComponent<UIButton>();
        cardTemplate->AddComponent<UIWidget>()->SetDimensions(180, 300);
        card->m_Prize = SceneObject::Create("lbl_prize", cardTemplate)->AddComponent<UILabel>();

        SceneObject* scroll = SceneObject::Create("scroll", root);
        // The clip region starts at the object's own position, so its middle is 300 + 400 / 2 =
        // 500.
        scroll->transform().localPosition = {300, 200, 0};
        UIPanel* clip = scroll->AddComponent<UIPanel>();
        clip->clipping = true;
        clip->baseClipRegion = {0, 0, 400, 300};
        m_ScrollView = scroll->AddComponent<UIScrollView>();
        m_ScrollView->movement = UIScrollView::Movement::Horizontal;

        ksPnlScenerySelection* panel = root->AddComponent<ksPnlScenerySelection>();
        panel->m_SceneryTemplate = card;
        panel->m_ScrollView = m_ScrollView;
        panel->m_AlwaysCenterOnLastClicked = i_AlwaysCenter;
        // The two paddings have opposite signs so that a swap of the top and bottom anchors would
        // show.
        panel->m_BottomPadding = 10;
        panel->m_TopPadding = -10;
        for (GameCategory category : i_GridCategories)
        {
            SceneObject* gridObject = SceneObject::Create("grid", scroll);
            gridObject->transform().localPosition = {0, 150, 0};
            UIGrid* grid = gridObject->AddComponent<UIGrid>();
            // Neighbouring cards are 200 apart, the distance the scrolling checks below count
            // with.
            grid->cellWidth = 200;
            gridObject->AddComponent<UICenterOnChild>();
            gridObject->AddComponent<ksUIScenerySelector>();
            // Grids start hidden; ShowCategory() is what turns one on and the others off.
            gridObject->SetActive(false);
            // A category may be given twice on purpose: the panel has to cope with a second grid
            // for it.
            panel->m_Grids.push_back({category, grid});
        }
        root->SetActive(true);
        return panel;
    }

    // Reads the cards by index up to the count, so a comparison checks their order as well as
    // which ranges are present.
    static std::vector<std::string> Ids(const ksPnlScenerySelection& i_Panel, GameCategory i_Category)
    {
        std::vector<std::string> ids;
        for (int i = 0; i < i_Panel.GetSceneryCount(i_Category); ++i)
            ids.push_back(i_Panel.GetScenery(i_Category, i)->sceneryId());
        return ids;
    }

    // How far the card sits from the middle of the visible region, along x.
    float OffCentre(const ksUIScenery* i_Card) const
    {
        // Both values are read live, so the result follows the scrolling; it is positive when the
        // card is right of the middle.
        const Rect clip = m_ScrollView->panel()->clipRect();
        return i_Card->transform().position().x - (clip.x + clip.width * 0.5f);
    }

    UIScrollView* m_ScrollView = nullptr;
};
}

TEST_F(RangeSelection, OneCardPerRankedRangeUnderItsCategorysGrid)
{
    // Has to exist before the panel is made, since the messages checked below come from filling
    // the grids.
    LogCapture log;
    // The second Iron grid must be logged and ignored, leaving the Iron cards listed once.
    ksPnlScenerySelection* panel = Make({GameCategory::Iron, GameCategory::Acog, GameCategory::Iron});
    EXPECT_EQ(Ids(*panel, GameCategory::Iron), (std::vector<std::string>{"Scenario01", "Scenario02"}))
        << "training ranges and the tutorial's range are not listed";
    EXPECT_EQ(Ids(*panel, GameCategory::Acog), (std::vector<std::string>{"Scenario03", "Scenario04"}));
    EXPECT_EQ(panel->GetSceneryCount(GameCategory::Tele), 0);
    EXPECT_TRUE(log.Contains("Scenario05")) << "a range of a category without a grid is left out and logged";
    EXPECT_TRUE(log.Contains("second grid"));

    ksUIScenery* card = panel->GetScenery(GameCategory::Acog, 1);
    EXPECT_EQ(card->gameObject()->parent(), panel->GetGrid(GameCategory::Acog)->gameObject());
    EXPECT_EQ(card->gameObject()->name(), "Scenario04");
    EXPECT_EQ(card->m_Prize->text(), "700");
    const UIWidget* widget = card->GetComponent<UIWidget>();
    EXPECT_EQ(widget->bottomAnchor.target.Get(), m_ScrollView->gameObject());
    EXPECT_EQ(widget->bottomAnchor.absolute, 10);
    EXPECT_EQ(widget->topAnchor.absolute, -10);
    int index = -1;
    EXPECT_EQ(panel->GetScenery(GameCategory::Acog, "Scenario04", index), card);
    EXPECT_EQ(index, 1);
    // The index still holds 1 from the lookup above, so the -1 shows that a failed search
    // overwrites it and does not leave an old position behind.
    EXPECT_EQ(panel->GetScenery(GameCategory::Iron, "Scenario04", index), nullptr);
    EXPECT_EQ(index, -1);

    std::vector<std::string> picked;
    ScopedConnection c = panel->onScenerySelectedEvent().Connect([&](const std::string& i_Id) { picked.push_back(i_Id); });
    // The grid is shown before the press because a hidden card does not react to its button.
    panel->ShowCategory(GameCategory::Acog);
    panel->Refresh();
    panel->GetScenery(GameCategory::Acog, 0)->m_SelectionButton->OnClick();
    EXPECT_EQ(picked, std::vector<std::string>{"Scenario03"});

    panel->SetBetDiscountPercentage(50);
    // The card keeps its full fee of 400, not the reduced 200, so a later percentage is applied to
    // the right base.
    EXPECT_EQ(panel->GetScenery(GameCategory::Acog, 1)->currentBetCache(), 400);
}

TEST_F(RangeSelection, FirstShowingOfACategoryCentresOnTheLastPick)
{
    // The last pick is stored per category and written before the panel exists, as it is read when
    // the category is first shown.
    GameSettings::SetStringMain(Kestrune::Settings::GetLastSceneryClickedSettingId(GameCategory::Iron), "Scenario02");
    ksPnlScenerySelection* panel = Make({GameCategory::Iron, GameCategory::Acog});
    ksUIScenery* iron2 = panel->GetScenery(GameCategory::Iron, "Scenario02");
    ksUIScenery* acog1 = panel->GetScenery(GameCategory::Acog, "Scenario03");

    panel->ShowCategory(GameCategory::Iron);
    EXPECT_TRUE(panel->GetGrid(GameCategory::Iron)->gameObject()->activeSelf());
    EXPECT_NEAR(OffCentre(iron2), 0.0f, 0.01f);
    // Being in the middle is not enough: the grid must also record the card as its centred one,
    // since that decides which card can be pressed.
    EXPECT_EQ(panel->GetGrid(GameCategory::Iron)->GetComponent<UICenterOnChild>()->centeredObject(), iron2->gameObject());

    panel->ShowCategory(GameCategory::Acog);
    EXPECT_FALSE(panel->GetGrid(GameCategory::Iron)->gameObject()->activeSelf());
    EXPECT_NEAR(OffCentre(acog1), 0.0f, 0.01f) << "nothing stored for Acog: its first ranked range";

    // Stands in for a drag of 150 to the left.
    m_ScrollView->MoveRelative({-150, 0});
    panel->ShowCategory(GameCategory::Iron);
    // The view is where Acog's centring and the drag left it: Iron's second card, one cell to
    // the right of Acog's first, is not brought back to the middle.
    EXPECT_NEAR(OffCentre(iron2), 200.0f - 150.0f, 0.01f) << "a category shown before keeps the scroll position";
    EXPECT_TRUE(panel->categoryVisited(GameCategory::Iron));
}

TEST_F(RangeSelection, AlwaysCentringCentresAtEveryShowing)
{
    ksPnlScenerySelection* panel = Make({GameCategory::Iron}, true);
    ksUIScenery* iron1 = panel->GetScenery(GameCategory::Iron, "Scenario01");
    panel->ShowCategory(GameCategory::Iron);
    m_ScrollView->MoveRelative({-150, 0});
    // The same drag as in the test above but with the flag set, so a second showing centres again;
    // without it the card would stay 150 left of the middle.
    panel->ShowCategory(GameCategory::Iron);
    EXPECT_NEAR(OffCentre(iron1), 0.0f, 0.01f);
}

TEST_F(RangeSelection, OnlyTheCentredCardCanBePressed)
{
    ksPnlScenerySelection* panel = Make({GameCategory::Iron});
    panel->ShowCategory(GameCategory::Iron);
    UIButton* first = panel->GetScenery(GameCategory::Iron, 0)->m_SelectionButton.Get();
    UIButton* second = panel->GetScenery(GameCategory::Iron, 1)->m_SelectionButton.Get();
    // The selector needs frames to act on the centred card and switch the buttons of the others.
    m_Engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());

    panel->GetGrid(GameCategory::Iron)->GetComponent<UICenterOnChild>()->CenterOn(second->gameObject());
    // The move to the new card is spread over frames; 30 of them at 0.02 s give it 0.6 s to
    // arrive.
    m_Engine.RunFrames(30, 0.02f);
    EXPECT_FALSE(first->isEnabled()) << "the card centred before no longer reacts";
    EXPECT_TRUE(second->isEnabled());
    // The highlight goes with the press: the centred card is opaque and the other fades to half.
    EXPECT_FLOAT_EQ(second->GetComponent<UIWidget>()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(first->GetComponent<UIWidget>()->alpha, 0.5f);
}

TEST_F(RangeSelection, CategoryDotsMarkUnplayedRangesThePlayerCanOpen)
{
    SceneObject* root = SceneObject::Create("pnl_category_selection");
    root->SetActive(false);
    ksPnlCategorySelection* chooser = root->AddComponent<ksPnlCategorySelection>();
    std::vector<ksUICategoryButton*> buttons;
    // The order of the names fixes the indices used below: 0 is Iron, 1 is Acog and 2 is Tele.
    for (const char* name : {"btn_iron", "btn_acog", "btn_tele"})
    {
        SceneObject* o = SceneObject::Create(name, root);
        ksUICategoryButton* b = o->AddComponent<ksUICategoryButton>();
        b->m_Button = o->AddComponent<UIButton>();
        b->m_Notification = SceneObject::Create("badge", o);
        buttons.push_back(b);
    }
    chooser->m_IronButton = buttons[0];
    chooser->m_AcogButton = buttons[1];
    chooser->m_TeleButton = buttons[2];
    Statistics().SetLevel(2);
    Own("Weap01_Iron");
    Own("Weap03_Acog");
    // Level and weapons are already set, so this first showing must work out the dots without a
    // call to RefreshNotifications().
    root->SetActive(true);
    // Iron: Scenario01 never counts, Scenario02 needs level 3. Acog: Scenario03 is open.
    // Tele: no weapon.
    EXPECT_FALSE(buttons[0]->notificationVisible());
    EXPECT_TRUE(buttons[1]->notificationVisible());
    EXPECT_FALSE(buttons[2]->notificationVisible());

    // Both dots should flip: level 3 opens Scenario02 for Iron, while the matches recorded for
    // Scenario03 use up the one open Acog range.
    Statistics().SetLevel(3);
    PlayerData().victories().SetMatchForScenery("Scenario03", 2);
    chooser->RefreshNotifications();
    EXPECT_TRUE(buttons[0]->notificationVisible());
    EXPECT_FALSE(buttons[1]->notificationVisible()) << "Scenario04 needs level 5";

    // The handler gets the category itself, so the recorded order proves that each button reports
    // its own and not a neighbour's.
    std::vector<GameCategory> chosen;
    ScopedConnection c = chooser->onCategorySelectedEvent().Connect([&](GameCategory i_Category) { chosen.push_back(i_Category); });
    for (ksUICategoryButton* b : buttons)
        b->m_Button->OnClick();
    EXPECT_EQ(chosen, (std::vector<GameCategory>{GameCategory::Iron, GameCategory::Acog, GameCategory::Tele}));
    root->SetActive(false);
    buttons[0]->m_Button->OnClick();
    EXPECT_EQ(chosen.size(), 3u) << "a hidden chooser raises nothing";
}

TEST_F(RangeSelection, NavbarsRaiseWhileShownAndShowTheReductionHeldToAHundred)
{
    SceneObject* root = SceneObject::Create("pnl_scenery_selection_navbar");
    root->SetActive(false);
    ksPnlScenerySelectionNavbar* navbar = root->AddComponent<ksPnlScenerySelectionNavbar>();
    navbar->m_BackButton = SceneObject::Create("btn_back", root)->AddComponent<UIButton>();
    SceneObject* reduction = SceneObject::Create("reduction", root);
    // The root and the button inside it are separate objects, because availability and the
    // button's visibility are switched apart.
    navbar->m_EntryFeeReductionButtonRoot = reduction;
    navbar->m_EntryFeeReductionButton = SceneObject::Create("btn_reduction", reduction)->AddComponent<UIButton>();
    navbar->m_EntryFeeReductionPercentage = SceneObject::Create("lbl_reduction", reduction)->AddComponent<UILabel>();
    root->SetActive(true);

    int back = 0, reduce = 0;
    ScopedConnection c1 = navbar->onBackRequestedEvent().Connect([&] { ++back; });
    ScopedConnection c2 = navbar->onEntryFeeReductionRequestedEvent().Connect([&] { ++reduce; });
    navbar->m_BackButton->OnClick();
    navbar->m_EntryFeeReductionButton->OnClick();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(reduce, 1);
    // The value is held between 0 and 100 and the minus sign is written in every case, so -4 reads
    // "-0%" and not "--4%" or an empty label.
    for (const auto& [percent, text] : std::vector<std::pair<int, std::string>>{{130, "-100%"}, {-4, "-0%"}, {25, "-25%"}})
    {
        navbar->SetEntryFeeReduction(percent);
        EXPECT_EQ(navbar->m_EntryFeeReductionPercentage->text(), text) << percent;
    }
    navbar->SetEntryFeeReductionAvailable(false);
    EXPECT_FALSE(navbar->entryFeeReductionAvailable());
    navbar->SetEntryFeeReductionAvailable(true);
    // Hiding the button must not make the reduction unavailable: the getter stays true while the
    // button's own object is off.
    navbar->SetEntryFeeReductionButtonVisible(false);
    EXPECT_TRUE(navbar->entryFeeReductionAvailable());
    EXPECT_FALSE(navbar->m_EntryFeeReductionButton->gameObject()->activeSelf());
    root->SetActive(false);
    navbar->m_BackButton->OnClick();
    EXPECT_EQ(back, 1);

    SceneObject* homeRoot = SceneObject::Create("pnl_main_menu_navbar");
    homeRoot->SetActive(false);
    ksPnlMainMenuNavbar* home = homeRoot->AddComponent<ksPnlMainMenuNavbar>();
    home->m_OptionButton = SceneObject::Create("btn_options", homeRoot)->AddComponent<UIButton>();
    home->m_LeaderboardButton = SceneObject::Create("btn_leaderboard", homeRoot)->AddComponent<UIButton>();
    home->m_TrainingButton = SceneObject::Create("btn_training", homeRoot)->AddComponent<UIButton>();
    homeRoot->SetActive(true);
    // One letter per event keeps both the count and the order; a doubled handler would repeat a
    // letter.
    std::string order;
    ScopedConnection h1 = home->onOptionSelectedEvent().Connect([&] { order += "o"; });
    ScopedConnection h2 = home->onLeaderboardSelectedEvent().Connect([&] { order += "l"; });
    ScopedConnection h3 = home->onTrainingSelectedEvent().Connect([&] { order += "t"; });
    // Pressed in a different order from the one in which the buttons were wired, so "tol" can come
    // only from each button raising its own event.
    home->m_TrainingButton->OnClick();
    home->m_OptionButton->OnClick();
    home->m_LeaderboardButton->OnClick();
    EXPECT_EQ(order, "tol");
}
