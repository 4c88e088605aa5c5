/*
 * Tests the panels around the start of a match: the versus panel, the scenery background and the
 * finding-opponent panel. Widgets are created bare and assigned by hand, with the root inactive
 * where the panel does its work on opening. The versus panel gathers the range from the match
 * module, the rival from the opponent module and the player from the account data and statistics,
 * so these are filled before it is activated or refreshed. Expected texts and pictures are mostly
 * looked up through the fixture.
 */
#include "game/screens/fixtures/RangesFixture.h"

#include "engine/scene/SceneObject.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/match/hud/widgets/ksUIXPBar.h"
#include "game/screens/versus/ksPnlFindingOpponent.h"
#include "game/screens/versus/ksPnlSceneryBackground.h"
#include "game/screens/versus/ksPnlVersus.h"

#include <string>

namespace
{
// Creates a child object carrying one component and returns that component, which the caller
// assigns to a panel field.
template <typename T>
T* Part(const char* i_Name, SceneObject* i_Parent)
{
    return SceneObject::Create(i_Name, i_Parent)->AddComponent<T>();
}

// Builds a player plate with name, picture and experience bar. The bar sits on a child object with
// labels of its own, so the two plates of a panel share no widget.
ksUIPlayer* Plate(const char* i_Name, SceneObject* i_Parent)
{
    SceneObject* o = SceneObject::Create(i_Name, i_Parent);
    ksUIPlayer* plate = o->AddComponent<ksUIPlayer>();
    plate->m_PlayerName = Part<UILabel>("lbl_name", o);
    plate->m_ProfilePicture = Part<UITexture>("tex_picture", o);
    SceneObject* xp = SceneObject::Create("xp", o);
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    bar->m_Level = Part<UILabel>("lbl_level", xp);
    bar->m_XP = Part<UILabel>("lbl_xp", xp);
    plate->m_XPBar = bar;
    return plate;
}

class VersusPanels : public RangesFixture
{
protected:
    // Returns the panel wired but still inactive. Its opening code needs the references, so the
    // caller activates it after changing whatever the test wants different.
    ksPnlVersus* MakeVersus()
    {
        SceneObject* root = SceneObject::Create("pnl_versus");
        root->SetActive(false);
        ksPnlVersus* panel = root->AddComponent<ksPnlVersus>();
        // Makes activation fill the widgets. A test that wants to call Refresh itself sets this to
        // false before activating the root.
        panel->m_RefreshOnOpen = true;
        panel->m_Background = Part<UITexture>("tex_background", root);
        panel->m_SceneryName = Part<UILabel>("lbl_scenery", root);
        panel->m_Prize = Part<UILabel>("lbl_prize", root);
        panel->m_Player = Plate("player", root);
        panel->m_Opponent = Plate("opponent", root);
        panel->m_PlayerDetails = Part<UILabel>("lbl_player_details", root);
        panel->m_OpponentDetails = Part<UILabel>("lbl_opponent_details", root);
        SceneObject* message = SceneObject::Create("message", root);
        panel->m_CustomMessageRoot = message;
        panel->m_CustomMessageLabel = Part<UILabel>("lbl_message", message);
        return panel;
    }
    // Builds the expected win and loss text from the localized words: Details(4, 6) gives the win
    // word with 4 and the lose word with 6, in brackets.
    std::string Details(int i_Won, int i_Lost) const
    {
        return "(" + Text("lbl_win_small") + " " + std::to_string(i_Won) + " - " + Text("lbl_lose_small") + " " + std::to_string(i_Lost) + ")";
    }
};
}

TEST_F(VersusPanels, VersusShowsTheRangeAndBothPlayers)
{
    ksMatchModule* match = GameModulesManager::AddModuleMain<ksMatchModule>();
    match->SetSceneryId("Scenario02");
    match->SetWeaponId("Weap01_Iron");
    ksOpponentModule* opponent = GameModulesManager::AddModuleMain<ksOpponentModule>();
    opponent->SetDisplayName("Marksman");
    opponent->SetLevel(7);
    opponent->SetXpPoints(350);
    opponent->SetMatchPlayed(10);
    opponent->SetMatchWon(4);
    PlayerData().playerName().SetPlayerName("Me");
    Statistics().SetLevel(4);
    Statistics().SetXpPoints(39);
    Statistics().SetMatchPlayed(3);
    // Losses are matches played minus matches won, here 3 - 5 = -2, which has to be shown as 0
    // while the 5 wins stay as they are.
    Statistics().SetMatchWon(5); // inconsistent: more wins than matches

    ksPnlVersus* panel = MakeVersus();
    // A leftover text, to show that opening the panel writes the prize back to 0 and does not
    // merely leave an empty label alone.
    panel->m_Prize->SetText("999");
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->m_Background->mainTexture, Icon("scenery_quarry"));
    EXPECT_EQ(panel->m_SceneryName->text(), Text("lbl_Scenario02"));
    EXPECT_EQ(panel->m_Prize->text(), "0");
    EXPECT_EQ(panel->m_Player->m_PlayerName->text(), "Me");
    EXPECT_EQ(panel->m_PlayerDetails->text(), Details(5, 0)) << "losses never below 0";
    EXPECT_EQ(panel->m_Opponent->m_PlayerName->text(), "Marksman");
    // Ten matches with four won leave six lost.
    EXPECT_EQ(panel->m_OpponentDetails->text(), Details(4, 6));
    // Both plates read the experience the HUD reads, towards each one's next level.
    EXPECT_EQ(panel->m_Player->m_XPBar->m_XP->text(), "39 / " + std::to_string(Kestrune::PlayerLevel::ComputeNextLevelXp(4)));
    // The target depends on the level of the plate's own player, 7 here and 4 for the other plate,
    // so mixing up the two levels would show.
    EXPECT_EQ(panel->m_Opponent->m_XPBar->m_XP->text(), "350 / " + std::to_string(Kestrune::PlayerLevel::ComputeNextLevelXp(7)));
    EXPECT_FALSE(panel->m_CustomMessageRoot->activeSelf()) << "no tournament";
    // The prize is passed in after opening, because opening resets it.
    panel->SetPrize(180);
    EXPECT_EQ(panel->m_Prize->text(), "180");
}

TEST_F(VersusPanels, TheMessageShowsWhenTheMatchDoesNotCountForTheRunningEvent)
{
    ksMatchModule* match = GameModulesManager::AddModuleMain<ksMatchModule>();
    AddRunningEvent(); // accepts Scenario02 and Scenario05, no weapon rule
    // A time at which the added event is running; without an active event the message stays
    // hidden, as the test above shows.
    m_Clock.SetUtcNow(DateTime::FromCivil(2026, 5, 4, 11, 0, 0, 0));
    ksPnlVersus* panel = MakeVersus();
    // Keeps activation from refreshing before the match module has its range and weapon. The
    // explicit calls below do that work.
    panel->m_RefreshOnOpen = false;
    panel->gameObject()->SetActive(true);

    // Scenario01 is not among the ranges the event accepts, which is enough to bring up the
    // message.
    match->SetSceneryId("Scenario01");
    match->SetWeaponId("Weap01_Iron");
    panel->Refresh();
    EXPECT_TRUE(panel->m_CustomMessageRoot->activeSelf());
    EXPECT_EQ(panel->m_CustomMessageLabel->text(), Text("lbl_match_not_valid_for_tournament"));

    // Changing the module alone is not relied on to update the panel, so Refresh is called again.
    match->SetSceneryId("Scenario02");
    panel->Refresh();
    bool sceneryValid = false, weaponValid = false;
    // The expected result comes from the same rule check the game offers, so the test compares the
    // panel with the rules and does not fix the outcome itself.
    const bool valid = Kestrune::PremiumTournamentUtils::IsMatchValid(Kestrune::PremiumTournamentUtils::activeEvent(), "Scenario02",
                                                                      "Weap01_Iron", sceneryValid, weaponValid);
    EXPECT_EQ(panel->m_CustomMessageRoot->activeSelf(), !valid);
    // With a valid match the label has to be emptied too, not just hidden with its root.
    EXPECT_EQ(panel->m_CustomMessageLabel->text().empty(), valid);
}

TEST_F(VersusPanels, BackgroundAndFindingPanel)
{
    SceneObject* bgRoot = SceneObject::Create("pnl_scenery_background");
    // This root stays active from the start, since SetScenery is called directly and the test does
    // not depend on an opening step.
    ksPnlSceneryBackground* background = bgRoot->AddComponent<ksPnlSceneryBackground>();
    background->m_Background = Part<UITexture>("tex", bgRoot);
    background->SetScenery("Scenario03");
    EXPECT_EQ(background->m_Background->mainTexture, Icon("scenery_dunes"));
    background->SetScenery("NoSuchRange");
    EXPECT_EQ(background->m_Background->mainTexture, Icon("scenery_dunes")) << "an unknown range leaves the picture";

    SceneObject* root = SceneObject::Create("pnl_finding_opponent");
    root->SetActive(false);
    ksPnlFindingOpponent* finding = root->AddComponent<ksPnlFindingOpponent>();
    SceneObject* loading = SceneObject::Create("loading", root);
    // The indicator starts hidden, so the first opening shows whether the panel turns it on
    // unasked.
    loading->SetActive(false);
    finding->m_Loading = loading;
    root->SetActive(true);
    EXPECT_FALSE(finding->loadingVisible()) << "the indicator is shown on opening only when asked";
    root->SetActive(false);
    // Set while the panel is hidden; it takes effect at the next opening.
    finding->SetShowLoadingOnOpen(true);
    root->SetActive(true);
    EXPECT_TRUE(finding->loadingVisible());
    // Turned off by hand while the option to show it on opening is still on. Closing the panel
    // must not bring it back.
    finding->SetLoadingVisible(false);
    root->SetActive(false);
    EXPECT_FALSE(finding->loadingVisible()) << "hiding changes nothing";
}
