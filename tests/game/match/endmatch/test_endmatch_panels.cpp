/*
 * Builds the panels shown after a match by hand from scene objects, feeds them data and calls, and
 * reads back label texts, sprite names, colours and active flags. The fixture loads the title
 * data, the texts and the three modules before each test. The result card pulls from those modules
 * when its object is activated, while the other panels are driven through their setters and report
 * back through events or callbacks. A panel is created inactive and gets its widgets assigned
 * before it is opened. Frames are stepped just for the range panel, whose tween needs time to run.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIPanel.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/StringUtils.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResult.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
// Seconds per step. Ten steps make 0.2 s, twice the 0.1 s given to the tween, so RunFrames(10,
// kFrame) is enough to finish one enter animation.
constexpr float kFrame = 0.02f;

SceneObject* Node(const std::string& i_Name, SceneObject* i_Parent = nullptr)
{
    SceneObject* object = SceneObject::Create(i_Name, i_Parent);
    return object;
}

// The object is switched off before a component is added, so opening logic cannot run while the
// widget fields are still unset. The caller assigns the fields and then activates the object if
// its test needs an open panel. The UIPanel goes on before T, so T finds it on the same object.
template <typename T>
T* Panel(const std::string& i_Name)
{
    SceneObject* object = SceneObject::Create(i_Name);
    object->SetActive(false);
    object->AddComponent<UIPanel>();
    return object->AddComponent<T>();
}

UILabel* Label(const std::string& i_Name, SceneObject* i_Parent) { return Node(i_Name, i_Parent)->AddComponent<UILabel>(); }

// The built-in title data and texts, and the scene modules of one finished match.
class EndMatchPanels : public ::testing::Test
{
protected:
    // The process id keeps test processes that run side by side apart. The tests of one process
    // reuse the same path, so TearDown has to delete it to give the next test a fresh store.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() / ("ks_endmatch_panels_" + std::to_string(::getpid()));
    // Declared before the engine, whose config holds its address. Members are destroyed in reverse
    // order, so the clock outlives the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksMatchModule* match = nullptr;
    ksMatchResultsModule* results = nullptr;
    ksOpponentModule* opponent = nullptr;

    // The store is pointed at the temporary file first, so that nothing initialised afterwards
    // works on real preferences. If the title data does not load, the fatal assertion makes gtest
    // skip the test body, and TearDown still runs.
    void SetUp() override
    {
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        ksPlayFabManager::InitializeMain();
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath));
        GameModulesManager::InitializeMain();
        match = GameModulesManager::AddModuleMain<ksMatchModule>();
        opponent = GameModulesManager::AddModuleMain<ksOpponentModule>();
        results = GameModulesManager::AddModuleMain<ksMatchResultsModule>();
        // The match module and the results module each hold their own range id, so both are set to
        // the same range. The prize of 200 expected on the result card belongs to this range.
        match->SetSceneryId("Scenario02");
        results->SetSceneryId("Scenario02");
    }
    void TearDown() override
    {
        KeyValueStore::UseSharedFile("");
        // The overload with an error code does not throw, which matters when a test wrote no
        // preferences and the directory does not exist.
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // Writes one finished match into the results module. The loop follows i_Player, so i_Opponent
    // needs at least as many entries. A score above zero is stored as a hit, and no round is
    // marked perfect. The number of rounds is set before the rounds are filled.
    void Scores(std::vector<float> i_Player, std::vector<float> i_Opponent, bool i_Left = false)
    {
        results->SetNumRounds(static_cast<int>(i_Player.size()));
        for (size_t i = 0; i < i_Player.size(); ++i)
        {
            results->SetPlayerResults(static_cast<int>(i), i_Player[i], i_Player[i] > 0, false);
            results->SetOpponentResults(static_cast<int>(i), i_Opponent[i], i_Opponent[i] > 0, false);
        }
        results->SetMatchLeft(i_Left);
    }

    // Returns the card fully wired but still inactive; activating it makes it read the modules.
    // The widgets are children of the card's object, so they are shown and hidden with it.
    ksPnlMatchResult* Card()
    {
        ksPnlMatchResult* card = Panel<ksPnlMatchResult>("pnl_match_result");
        SceneObject* o = card->gameObject();
        // The sprite names are mere markers: the two differ, so a test can read from spriteName
        // which background the card chose.
        card->m_DefaultPlayerBackground = "plate_default";
        card->m_WinPlayerBackground = "plate_winner";
        card->m_DefaultPrizeColor = Color::white();
        card->m_IncrementedPrizeColor = Color{1, 0.5f, 0, 1};
        card->m_Result = Label("lbl_result", o);
        card->m_Points = Label("lbl_points", o);
        card->m_Prize = Label("lbl_prize", o);
        card->m_PlayerDetails = Label("lbl_player_details", o);
        card->m_OpponentDetails = Label("lbl_opponent_details", o);
        card->m_PlayerBackground = Node("player_back", o)->AddComponent<UISprite>();
        card->m_OpponentBackground = Node("opponent_back", o)->AddComponent<UISprite>();
        card->m_PlayerWinOverlay = Node("player_overlay", o);
        card->m_OpponentWinOverlay = Node("opponent_overlay", o);
        // Of the opponent's plate just the name label is wired, which is the one part the tests
        // read.
        SceneObject* plate = Node("opponent", o);
        ksUIPlayer* player = plate->AddComponent<ksUIPlayer>();
        player->m_PlayerName = Label("lbl_name", plate);
        card->m_Opponent = player;
        return card;
    }
};
}

// One card is reused for all the cases, so a background, an overlay or a text left over from the
// case before would show up as a failure in the next.
TEST_F(EndMatchPanels, TheResultCardShowsTheOutcomeTheTotalsAndTheWinner)
{
    ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    statistics->SetMatchPlayed(10);
    statistics->SetMatchWon(4);
    opponent->SetDisplayName("Bot A");
    opponent->SetMatchPlayed(10);
    opponent->SetMatchWon(12); // statistics out of step: no negative losses

    struct Case
    {
        std::vector<float> player, opponent;
        bool left;
        const char* result;
        const char* points;
        bool playerWinner, opponentWinner;
    };
    // Totals are rounded to a tenth with ties going to the even digit: 10.25 + 8.5 = 18.75 shows
    // 18.8, and 20.25 shows 20.2. The outcome is decided on the rounded totals, so the raw sums
    // 20.25 and 20.2 of the third case are a draw.
    const Case cases[] = {
        {{10.25f, 8.5f}, {9.0f, 8.0f}, false, "You win!", "18.8  -  17", true, false},
        {{3.0f, 4.0f}, {9.0f, 8.0f}, false, "You lose", "7  -  17", false, true},
        {{10.25f, 10.0f}, {20.2f, 0.0f}, false, "Draw", "20.2  -  20.2", false, false}, // 20.25 rounds to 20.2
        // Left with the higher score: lost, no points, the opponent decorated.
        {{10.0f, 10.0f}, {1.0f, 1.0f}, true, "You lose", "", false, true},
    };
    ksPnlMatchResult* card = Card();
    for (const Case& c : cases)
    {
        Scores(c.player, c.opponent, c.left);
        // The card is still active from the case before, and activating an active object would not
        // count as opening. Switching it off first makes the refresh happen again.
        card->gameObject()->SetActive(false);
        card->gameObject()->SetActive(true); // refreshed on open
        EXPECT_EQ(card->m_Result->text(), c.result) << c.result;
        EXPECT_EQ(card->m_Points->text(), c.points) << c.result;
        EXPECT_EQ(card->m_PlayerBackground->spriteName, c.playerWinner ? "plate_winner" : "plate_default") << c.result;
        EXPECT_EQ(card->m_PlayerWinOverlay->activeSelf(), c.playerWinner) << c.result;
        EXPECT_EQ(card->m_OpponentBackground->spriteName, c.opponentWinner ? "plate_winner" : "plate_default") << c.result;
        EXPECT_EQ(card->m_OpponentWinOverlay->activeSelf(), c.opponentWinner) << c.result;
    }
    EXPECT_EQ(card->m_Prize->text(), "200") << "the range's prize, no increase";
    // Losses are matches played minus matches won: 10 - 4 = 6 for the player. For the opponent 10
    // - 12 = -2 is shown as 0.
    EXPECT_EQ(card->m_PlayerDetails->text(), "(win 4 - lose 6)");
    EXPECT_EQ(card->m_OpponentDetails->text(), "(win 12 - lose 0)");
    EXPECT_EQ(card->m_Opponent->m_PlayerName->text(), "Bot A");
}

// The card is never activated here, so the setters alone write the label. The text is built from a
// cached prize and a cached percentage, and a call that passes just one of them keeps the other.
TEST_F(EndMatchPanels, ThePrizeShowsItsIncreaseInItsOwnColourAndKeepsWhatIsNotChanged)
{
    ksPnlMatchResult* card = Card();
    card->m_RefreshOnOpen = false;
    struct Case
    {
        int prize, percentage;
        const char* text;
        bool incremented;
    };
    // A percentage of zero or less gives the bare number in the default colour, so -5 looks the
    // same as 0.
    for (const Case& c : {Case{500, 20, "500 (+20%)", true}, Case{500, 0, "500", false}, Case{500, -5, "500", false}})
    {
        card->SetPrize(c.prize, c.percentage);
        EXPECT_EQ(card->m_Prize->text(), c.text);
        EXPECT_EQ(card->m_Prize->color, c.incremented ? card->m_IncrementedPrizeColor : card->m_DefaultPrizeColor) << c.text;
    }
    // Traced through the caches: 300 with 10 %, then 120 with the 10 % kept, then the 120 kept
    // with 30 %.
    card->SetPrize(300, 10);
    card->SetPrize(120);
    EXPECT_EQ(card->m_Prize->text(), "120 (+10%)");
    card->SetPrizeIncPercentage(30);
    EXPECT_EQ(card->m_Prize->text(), "120 (+30%)");

    // Without its label the card writes nothing, its caches included.
    card->m_Prize = nullptr;
    card->SetPrize(999, 50);
    EXPECT_EQ(card->currentPrize(), 120);
    EXPECT_EQ(card->currentIncPercentage(), 30);
}

TEST_F(EndMatchPanels, TheNavbarSwitchesLayoutsAndItsButtonsRaiseTheirEvents)
{
    ksPnlMatchResultNavbar* navbar = Panel<ksPnlMatchResultNavbar>("pnl_navbar");
    SceneObject* o = navbar->gameObject();
    navbar->m_OneButtonLayout = Node("one", o);
    navbar->m_TwoButtonLayout = Node("two", o);
    UIButton* proceedOne = Node("btn_one", navbar->m_OneButtonLayout.Get())->AddComponent<UIButton>();
    UIButton* proceedTwo = Node("btn_two", navbar->m_TwoButtonLayout.Get())->AddComponent<UIButton>();
    // The null entry stands between the two buttons on purpose: proceedTwo comes after it and must
    // still be connected, so the panel has to pass over unset entries instead of stopping at one.
    navbar->m_ProceedButtons = {proceedOne, nullptr, proceedTwo};
    navbar->m_IncreasePrizeButtonPanel = Node("increase", navbar->m_TwoButtonLayout.Get());
    navbar->m_IncreasePrizeButton = Node("btn_increase", navbar->m_IncreasePrizeButtonPanel.Get())->AddComponent<UIButton>();
    navbar->m_IncreasePrizePercentage = Label("lbl_increase", o);
    int proceeds = 0, increases = 0;
    navbar->onProceedEvent().Subscribe([&] { ++proceeds; });
    navbar->onIncreasePrizeRequestedEvent().Subscribe([&] { ++increases; });

    // The layouts are switched while the panel itself is inactive. This can be checked because
    // activeSelf reports an object's own flag, whatever its parents' state.
    navbar->ShowTwoButtonLayout();
    EXPECT_TRUE(navbar->m_TwoButtonLayout->activeSelf());
    EXPECT_FALSE(navbar->m_OneButtonLayout->activeSelf());
    navbar->SetIncreasePrizeAvailable(false);
    EXPECT_FALSE(navbar->m_TwoButtonLayout->activeSelf());
    EXPECT_TRUE(navbar->m_OneButtonLayout->activeSelf());
    // Negative percentages are held at zero, so -3 is shown as +0%.
    navbar->SetIncreasePrizePercentage(-3);
    EXPECT_EQ(navbar->m_IncreasePrizePercentage->text(), "+0%");
    navbar->SetIncreasePrizePercentage(50);
    EXPECT_EQ(navbar->m_IncreasePrizePercentage->text(), "+50%");
    navbar->SetIncreasePrizeAdsAvailable(false);
    EXPECT_FALSE(navbar->m_IncreasePrizeButtonPanel->activeSelf());
    navbar->SetIncreasePrizeAdsAvailable(true);
    EXPECT_TRUE(navbar->m_IncreasePrizeButtonPanel->activeSelf());

    proceedOne->onClick.Raise(); // hidden panel: not listening
    EXPECT_EQ(proceeds, 0);
    o->SetActive(true);
    // Raising onClick bypasses the input system, so the counts show just whether the panel is
    // subscribed. Both proceed buttons lead to the same event, hence two proceeds and one
    // increase.
    proceedOne->onClick.Raise();
    proceedTwo->onClick.Raise();
    navbar->m_IncreasePrizeButton->onClick.Raise();
    EXPECT_EQ(proceeds, 2);
    EXPECT_EQ(increases, 1);
    // Closing the panel ends its subscriptions: the raise that follows leaves the count at 2.
    o->SetActive(false);
    proceedTwo->onClick.Raise();
    EXPECT_EQ(proceeds, 2);
}

// The second argument of SetLevel decides about the tween: false changes the number alone, while
// true also rewinds the tween and enables it.
TEST_F(EndMatchPanels, TheLevelUpPanelFillsItsBarAndReplaysItsTweenOnANewLevel)
{
    ksPnlLevelUp* panel = Panel<ksPnlLevelUp>("pnl_level_up");
    SceneObject* o = panel->gameObject();
    SceneObject* xp = Node("xp", o);
    ksUIXPBar* bar = xp->AddComponent<ksUIXPBar>();
    bar->m_Level = Label("lbl_level", xp);
    bar->m_XP = Label("lbl_xp", xp);
    panel->m_XpBar = bar;
    TweenScale* tween = Node("badge", o)->AddComponent<TweenScale>();
    tween->duration = 0.1f;
    // Starts disabled, so that enabled() after SetLevel tells whether the panel has started it.
    tween->SetEnabled(false);
    panel->m_LevelUpTween = tween;
    panel->m_ProceedButton = Node("btn_proceed", o)->AddComponent<UIButton>();
    int proceeds = 0;
    panel->onProceedEvent().Subscribe([&] { ++proceeds; });
    o->SetActive(true);

    panel->SetLevel(4, false);
    EXPECT_FALSE(tween->enabled());
    panel->SetXp(30, 100);
    EXPECT_EQ(bar->m_Level->text(), "4");
    EXPECT_EQ(bar->m_XP->text(), "30 / 100");
    panel->SetLevel(5, true);
    EXPECT_TRUE(tween->enabled());
    // No frame has been stepped since SetLevel, so a tween started from its beginning still stands
    // at 0.
    EXPECT_EQ(tween->tweenFactor(), 0.0f);
    EXPECT_EQ(bar->m_Level->text(), "5");
    panel->SetProceedButtonVisible(false);
    EXPECT_FALSE(panel->m_ProceedButton->gameObject()->activeSelf());
    panel->SetProceedButtonVisible(true);
    panel->m_ProceedButton->onClick.Raise();
    EXPECT_EQ(proceeds, 1);
}

// The panel holds at most one enter callback. It is taken when nothing is running, called once
// when the tween ends, and dropped when the animation is stopped or the panel is hidden.
TEST_F(EndMatchPanels, TheRangePanelTitlesByCategoryAndCallsOneEnterCallbackAtATime)
{
    ksPnlSceneryUnlocked* panel = Panel<ksPnlSceneryUnlocked>("pnl_scenery_unlocked");
    SceneObject* o = panel->gameObject();
    panel->m_Title = Label("lbl_title", o);
    panel->m_ProceedButtonLabel = Label("lbl_proceed", o);
    TweenScale* tween = Node("content", o)->AddComponent<TweenScale>();
    tween->duration = 0.1f;
    tween->SetEnabled(false);
    panel->m_EnterTween = tween;
    o->SetActive(true);
    // This text is there as soon as the panel opens, before a range has been set.
    EXPECT_EQ(panel->m_ProceedButtonLabel->text(), "Proceed");

    // The title depends on the category of the range, not on its own name. The unknown id comes
    // last, when the label still holds the title before it, so the panel has to clear the label
    // and not merely leave it alone.
    for (const auto& [id, title] : std::vector<std::pair<std::string, std::string>>{
             {"Scenario02", "New iron range unlocked!"}, {"Scenario04", "New ACOG range unlocked!"},
             {"Scenario07", "New scope range unlocked!"}, {"Nowhere", ""}})
    {
        panel->SetScenery(id);
        EXPECT_EQ(panel->m_Title->text(), title) << id;
    }

    int first = 0, second = 0;
    panel->EnterAnimation([&] { ++first; });
    panel->EnterAnimation([&] { ++second; }); // running: ignored
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(panel->enterAnimationPlaying());

    // Stopped: the callback is dropped; the next one plays.
    panel->EnterAnimation([&] { ++first; });
    panel->StopEnterAnimation();
    EXPECT_EQ(tween->tweenFactor(), 0.0f);
    EXPECT_FALSE(tween->enabled());
    panel->EnterAnimation([&] { ++second; });
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Hidden while it runs: stopped, never called.
    panel->EnterAnimation([&] { ++second; });
    o->SetActive(false);
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(second, 1);

    // Without a tween the callback comes at once.
    panel->m_EnterTween = nullptr;
    // The panel is still inactive and no frame is stepped before the check, so the callback has to
    // run inside the call itself.
    panel->EnterAnimation([&] { ++second; });
    EXPECT_EQ(second, 2);
}
