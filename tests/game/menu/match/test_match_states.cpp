/*
 * Drives the menu's match flow through a frame-stepped engine: choosing a range, searching for an
 * opponent, paying on the versus screen and loading the game, with training and weapon repair
 * beside it. The service is replaced by a scripted backend: a test queues replies per cloud
 * function, the menu's own calls consume them in order, and the test steps frames until a state,
 * dialog or flag appears. Results are read from the menu state, the local currency mirror, the
 * recorded analytics events and the requests sent. A reply has to be queued before the frame or
 * call that sends its request, because a call with nothing queued gets an empty success.
 */
#include "game/backend/fixtures/ScriptedBackend.h"
#include "game/menu/fixtures/MainMenuFixture.h"

#include "game/backend/economy/PlayFabEconomy.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/core/zip/ZipUtils.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/menu/match/ksMenuMatchStates.h"
#include "game/presentation/analytics/GA.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/currency/ksUICurrency.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/versus/ksPnlFindingOpponent.h"
#include "game/screens/versus/ksPnlVersus.h"
#include "platform/analytics/AnalyticsSdk.h"

#include <fstream>
#include <sstream>

using nlohmann::json;
using Kestrune::GameCategory;
using State = ksMainMenuFSMState;

namespace
{
// One replay of the service's seed content, as "selectOpponent" sends it.
std::string SeedReplayFile()
{
    // A missing file gives no exception here: the stream stays empty and json::parse throws on the
    // empty text, which fails the calling test.
    std::ifstream in(std::string(KS_SOURCE_DIR) + "/data/Service/SeedReplays.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str())["replays"][0]["file"].get<std::string>();
}

// Builds a "selectOpponent" result around a given replay file, so a test can vary only the replay.
// The 10 matches played and 4 won come back in the versus details, and the file name comes back in
// the opponent module or in the NoReplay event.
json Opponent(const std::string& i_File, const std::string& i_FileName = "Scenario02/5/17")
{
    return {{"opponentId", "SEED1"}, {"displayName", "Ada Crane"}, {"level", 5}, {"matchPlayed", 10}, {"matchWon", 4},
            {"perfectHit", 2}, {"targetHit", 30}, {"totalShot", 40}, {"xpPoints", 120}, {"profileImageUrl", ""},
            {"replay", {{"fileName", i_FileName}, {"file", i_File}}}};
}

// Fixture shared by all the tests below: a player of level 5 with 500 coins, 10 bucks and three
// weapons, and a backend whose cloud replies each test scripts for itself.
class MatchStates : public MainMenuFixture
{
protected:
    // Puts the player data, economy and analytics into a known state before any menu is opened.
    // The base set-up runs first, and the tests open the menu themselves, so they can still change
    // balances or replies beforehand.
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        AnalyticsSdk::Get().SetLogPath("");
        // The event list is reached through a shared accessor, so it is emptied here; an event
        // left by an earlier test could otherwise satisfy HasEvent.
        AnalyticsSdk::Get().ClearEvents();
        GA::SetSendEventsMain(true);
        PlayFabManager::InitializeMain(true);
        PlayFabEconomy::InitializeMain();
        ksPlayFabEconomy::InitializeMain();
        GameModulesManager::AddModuleMain<ksOpponentModule>();
        // "01" is the coin balance and "02" the bucks. 500 coins cover the fee of 100 used below,
        // so a test that wants a refusal has to lower the balance itself.
        PlayFabEconomy::Instance()->SetLocalCurrency("01", 500);
        PlayFabEconomy::Instance()->SetLocalCurrency("02", 10);
        for (const char* weapon : {"Weap04_Acog", "Weap01_Iron", "Weap02_Iron"})
            Kestrune::WeaponUtils::GiveWeaponToPlayer(weapon);
        // Equipping an Acog weapon means that opening the Iron ranges has to change the equipped
        // weapon, which the tests can then observe.
        Kestrune::WeaponUtils::SetEquippedWeaponId("Weap04_Acog");
        // The level is sent with the opponent search and is the 5 at the end of several event ids,
        // such as "SH_TRAINING:Weap04_Acog:5".
        ksPlayFabManager::statisticsMain()->SetLevel(5);
        // The home screen's first-visit card seen: its entering routine ends at once.
        ksPlayerUtils::SetShowMainMenuInstructions(false);
        ksRateAppUtils::Init(); // and no rate question: no wins yet
        // The lambda looks into m_Answers at the moment of each request, so replies queued in the
        // middle of a test, for example just before a retry, still count.
        m_Backend.SetResponder([this](const ScriptedBackend::Sent& i_Sent) -> std::optional<WebResponse> {
            // Only cloud functions are scripted by name; every other operation succeeds with an
            // empty object.
            if (i_Sent.operation != "ExecuteCloudScript")
                return ScriptedBackend::Ok(json::object());
            const std::string name = i_Sent.body.value("FunctionName", "");
            // Indexing creates an empty list for a function that has no entry yet, so an
            // unscripted name falls into the empty check below instead of failing.
            auto& answers = m_Answers[name];
            if (answers.empty())
                return ScriptedBackend::CloudResult(json::object());
            // The reply is copied out before the erase, which would destroy the element that
            // front() refers to. Taking from the front makes replies come in the order they were
            // queued.
            WebResponse answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }

    // The range selection of the Iron ranges, as the home screen opens it.
    void OpenRanges(GameCategory i_Category = GameCategory::Iron)
    {
        // The home screen is opened first so that it lies beneath the range selection and Back has
        // somewhere to go. The frame after the request lets the state change take place before it
        // is checked.
        OpenMenu(State::MainMenu);
        states()->ProceedToScenerySelection(i_Category);
        Frame();
        ASSERT_EQ(state(), State::ScenerySelection);
    }

    ksMenuMatchStates* states() const { return menu()->GetStates<ksMenuMatchStates>(); }
    // The coins shown on their way into the versus prize (copies of the template, which stays hidden).
    int FlyingCoins()
    {
        // A coin counts only while it is active and not yet marked for destruction. The first
        // condition leaves out the hidden template, the second a landed coin that the engine has
        // still to remove.
        int flights = 0;
        for (ksCurrencyMovementEffect* flight : engine.FindObjectsOfType<ksCurrencyMovementEffect>(true))
            flights += flight->gameObject()->activeSelf() && !flight->gameObject()->IsPendingDestroy() ? 1 : 0;
        return flights;
    }
    // Reads the local mirror of the balance, not a service reply, so it shows what the menu has
    // actually deducted.
    int32_t Coins() const
    {
        int32_t coins = 0;
        PlayFabEconomy::TryGetCurrencyMain("01", coins);
        return coins;
    }
    // Collects the ids of the design events in the order they were recorded. Events of other types
    // are passed over, and a missing key reads as an empty string instead of throwing.
    std::vector<std::string> DesignEvents() const
    {
        std::vector<std::string> ids;
        for (const json& event : AnalyticsSdk::Get().events())
            if (event.value("type", "") == "design")
                ids.push_back(event.value("id", ""));
        return ids;
    }
    // Matches the whole id, not a prefix, so the range, weapon and level parts of an id are
    // checked as well.
    bool HasEvent(const std::string& i_Id) const
    {
        const std::vector<std::string> ids = DesignEvents();
        return std::find(ids.begin(), ids.end(), i_Id) != ids.end();
    }
    // Counts the requests sent for one function since the backend was created, so a retry adds to
    // the earlier number instead of restarting it.
    int Calls(const std::string& i_Name) const
    {
        const std::vector<std::string> called = m_Backend.functionsCalled();
        return static_cast<int>(std::count(called.begin(), called.end(), i_Name));
    }
    // Appends to the function's queue: two calls for the same name script the first and the second
    // request, in that order.
    void Answer(const std::string& i_Function, WebResponse i_Answer) { m_Answers[i_Function].push_back(std::move(i_Answer)); }
    // Plays a tap on an Iron range; the card is looked up in that category only. The assertion
    // ends just this helper when the card is missing, and the calling test goes on.
    void PickRange(const std::string& i_Id)
    {
        ksUIScenery* card = menu()->m_Pnl_ScenerySelection->GetScenery(GameCategory::Iron, i_Id);
        ASSERT_NE(card, nullptr);
        states()->On_ScenerySelection_ScenerySelected(i_Id);
        Frame();
    }
    bool DialogOpen() const { return dialog->gameObject()->activeSelf(); }
    std::string DialogTitle() const { return dialog->m_Title->text(); }

    ScriptedBackend m_Backend{engine};
    // Replies still to be given, keyed by cloud function name, oldest first. The responder removes
    // each one as it is used.
    std::map<std::string, std::vector<WebResponse>> m_Answers;
};
}

TEST_F(MatchStates, TheFeeFallsWithEachWatchedAdAndNeverBelowZero)
{
    // The built-in ads entry gives 10 % per ad.
    EXPECT_EQ(ksMenuMatchStates::ComputeEntryFee(100, 0), 100);
    // One ad takes 10 % of 100, which is 10, and leaves 90; three ads take 30 and leave 70.
    EXPECT_EQ(ksMenuMatchStates::ComputeEntryFee(100, 1), 90);
    EXPECT_EQ(ksMenuMatchStates::ComputeEntryFee(100, 3), 70);
    // Twenty ads would take 200 %, or 500 from a fee of 250; the result stops at 0 instead of
    // going negative.
    EXPECT_EQ(ksMenuMatchStates::ComputeEntryFee(250, 20), 0);
    // 10 % of 99 is 9.9; rounded down, 9 is taken off and 90 remains. Rounding up would give 89.
    EXPECT_EQ(ksMenuMatchStates::ComputeEntryFee(99, 1), 90) << "the discount is rounded down";
}

TEST_F(MatchStates, PickingARangeEquipsTheCategoryWritesTheMatchAndSearches)
{
    OpenRanges();
    EXPECT_EQ(Kestrune::WeaponUtils::equippedWeaponId(), "Weap01_Iron") << "the first owned Iron weapon replaces the Acog one";
    EXPECT_EQ(menu()->m_Pnl_ScenerySelection->currentShowedCategory(), GameCategory::Iron);
    EXPECT_TRUE(HasEvent("SH_SINGLE:View"));
    // With a single attempt allowed, the one scripted failure ends the search and opens the
    // dialog. With more attempts the next request would get the empty default reply.
    menu()->m_FindingOpponentMaxAttempts = 1;
    Answer("selectOpponent", ScriptedBackend::Error(9001, "ConnectionError", 503));
    PickRange("Scenario02");
    EXPECT_EQ(matchModule->sceneryId(), "Scenario02");
    EXPECT_EQ(matchModule->weaponId(), "Weap01_Iron");
    EXPECT_FALSE(matchModule->isTraining());
    std::string remembered;
    GameSettings::TryGetStringMain(Kestrune::Settings::GetLastSceneryClickedSettingId(GameCategory::Iron), remembered);
    EXPECT_EQ(remembered, "Scenario02");
    EXPECT_EQ(state(), State::FindingOpponent);
    EXPECT_EQ(menu()->m_StateStack.count(), 2) << "home and the range selection";
    UIButton* plus = menu()->m_Pnl_Currency->m_Coins->m_PlusButton.Get();
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(plus->gameObject()->activeSelf()) << "no store from the opponent search";
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 300, kFrame));
    // -1 closes the dialog without choosing a button, which here leaves the search and returns to
    // the ranges.
    PressDialog(-1);
    Frame();
    EXPECT_EQ(state(), State::ScenerySelection);
    EXPECT_TRUE(plus->gameObject()->activeSelf());
    // Shows that the button hidden during the search works again afterwards, not merely that it is
    // visible.
    plus->onClick.Raise();
    Frame();
    EXPECT_EQ(state(), State::StoreCoins);
}

TEST_F(MatchStates, TooFewCoinsOrABrokenWeaponKeepThePlayerOnTheRanges)
{
    OpenRanges();
    // One coin short of the fee of 100, the closest balance that must still be refused.
    PlayFabEconomy::Instance()->SetLocalCurrency("01", 99);
    PickRange("Scenario02"); // fee 100
    EXPECT_EQ(state(), State::ScenerySelection);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("btn_NoCur1"));
    EXPECT_EQ(matchModule->sceneryId(), "") << "nothing is written";
    // Button 0 accepts the offer to buy coins; the store opens on top of the ranges, so Back
    // returns to them.
    PressDialog(0);
    Frame();
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(state(), State::StoreCoins);
    EXPECT_TRUE(HasEvent("INTERACTIVEPOPUP:BuyCoins:Confirm"));
    menu()->Back();
    Frame();
    ASSERT_EQ(state(), State::ScenerySelection);

    // Exactly the fee, so coins no longer stand in the way and the broken weapon is the only
    // reason left to refuse.
    PlayFabEconomy::Instance()->SetLocalCurrency("01", 100);
    Kestrune::WeaponUtils::equippedPDWeapon()->SetMaintenance(0);
    PickRange("Scenario02");
    EXPECT_EQ(state(), State::ScenerySelection);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("lbl_allert_weapon_broken_text"));
    EXPECT_TRUE(HasEvent("INTERACTIVEPOPUP:BrokenWeapon:View"));
    PressDialog(-1);
    EXPECT_FALSE(DialogOpen());

    // Repairing the weapon while the balance stays at 100 isolates the last case: a fee equal to
    // the balance passes.
    Kestrune::WeaponUtils::equippedPDWeapon()->SetMaintenance(10);
    Answer("selectOpponent", ScriptedBackend::Error(9001, "ConnectionError", 503));
    PickRange("Scenario02");
    EXPECT_EQ(state(), State::FindingOpponent) << "a fee equal to the balance is accepted";
}

TEST_F(MatchStates, EachWatchedAdLowersTheFeeWhateverTheOrderOfItsEvents)
{
    OpenRanges();
    ksMenuMatchStates* s = states();
    ksPnlScenerySelection* selection = menu()->m_Pnl_ScenerySelection.Get();
    ksUIScenery* card = selection->GetScenery(GameCategory::Iron, "Scenario02");
    const std::string unit = ksMenuMatchStates::s_RewardedUnit_Discount;

    s->On_ScenerySelection_EntryFeeReudctionRequested();
    EXPECT_FALSE(loading->gameObject()->activeSelf()) << "no ad is ready: nothing to wait for";
    // An ad counts once both its completion and its hiding have been reported. Here the completion
    // comes first; further down the order is reversed, and each pair adds exactly one.
    s->On_ScenerySelection_Ads_Complete(unit, "id");
    s->On_ScenerySelection_Ads_Hide(unit, "id");
    EXPECT_EQ(s->entryFeeReductionCount(), 1);
    EXPECT_EQ(card->m_Bet->text(), TextManager::GetLocalizedTextMain("lbl_Scenary_text03") + " 90");
    s->On_ScenerySelection_EntryFeeReudctionRequested(); // clears the two flags
    s->On_ScenerySelection_Ads_Hide(unit, "id");
    s->On_ScenerySelection_Ads_Complete(unit, "id");
    EXPECT_EQ(s->entryFeeReductionCount(), 2);
    // Events carry the ad unit they belong to, and these two name other units, so the count has to
    // stay at 2.
    s->On_ScenerySelection_Ads_Failed("Int_Other", "id");
    s->On_ScenerySelection_Ads_Complete("Rew_Other", "id");
    EXPECT_EQ(s->entryFeeReductionCount(), 2) << "another screen's ad changes nothing";

    Answer("selectOpponent", ScriptedBackend::Error(9001, "ConnectionError", 503));
    // Two ads take 20 % off 100, leaving 80. Without the reduction this balance would be refused.
    PlayFabEconomy::Instance()->SetLocalCurrency("01", 80);
    PickRange("Scenario02");
    EXPECT_EQ(state(), State::FindingOpponent) << "80 coins cover the fee of 80 after two ads";

    // The search is left before it finds anyone, and re-entering the range selection resets the
    // count, so the card shows the full 100 again.
    menu()->Back();
    Frame();
    EXPECT_EQ(states()->entryFeeReductionCount(), 0) << "coming back starts the count afresh";
    EXPECT_EQ(card->m_Bet->text(), TextManager::GetLocalizedTextMain("lbl_Scenary_text03") + " 100");
}

TEST_F(MatchStates, TheSearchRetriesAfterAFailureThenGoesToVersus)
{
    // The first request fails and the second finds an opponent, so reaching Versus proves that the
    // search retried by itself.
    Answer("selectOpponent", ScriptedBackend::Error(9001, "ConnectionError", 503));
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent(SeedReplayFile())));
    OpenRanges();
    PickRange("Scenario02");
    ASSERT_EQ(state(), State::FindingOpponent);
    EXPECT_TRUE(menu()->m_Pnl_FindingOpponent->loadingVisible());
    ASSERT_TRUE(engine.StepUntil([&] { return state() == State::Versus; }, 200, kFrame));
    ASSERT_EQ(Calls("selectOpponent"), 2);
    const auto& sent = m_Backend.sent();
    std::vector<double> times;
    for (const auto& s : sent)
        if (s.body.value("FunctionName", "") == "selectOpponent")
        {
            // The game time of each request is kept to check below that the retry waited at least
            // half a second instead of following at once.
            times.push_back(s.gameTime);
            EXPECT_EQ(s.body["FunctionParameter"]["scenary"], "Scenario02");
            EXPECT_EQ(s.body["FunctionParameter"]["level"], 5);
            EXPECT_EQ(s.body["FunctionParameter"]["platform"], "");
        }
    EXPECT_GE(times[1] - times[0], 0.5);
    const ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>();
    EXPECT_EQ(opponent->displayName(), "Ada Crane");
    EXPECT_EQ(opponent->replayFileName(), "Scenario02/5/17");
    ASSERT_TRUE(opponent->replay());
    EXPECT_GT(opponent->replay()->turnCount(), 0);
    // The text is compared with the panel's own builder, given the played and won numbers from the
    // scripted opponent.
    EXPECT_EQ(menu()->m_Pnl_Versus->m_OpponentDetails->text(), ksPnlVersus::BuildDetails(10, 4));
}

TEST_F(MatchStates, DamagedOrMissingReplaysAreSearchedAgainUpToTheLimit)
{
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent("", "Scenario02/5/17")));
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent("UEsDBBQAAAAIAnotazip", "Scenario02/7/3")));
    // This file unpacks properly but does not contain a replay, so the failure comes one step
    // later than with a file that cannot be unpacked.
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent(ZipUtils::Zip("not a replay"), "Scenario02/9")));
    OpenRanges();
    PickRange("Scenario02");
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 300, kFrame));
    // Three unusable replays use up the default limit: each counts as an attempt, and the dialog
    // opens instead of a fourth request.
    EXPECT_EQ(Calls("selectOpponent"), 3);
    EXPECT_EQ(state(), State::FindingOpponent);
    // The event id shortens the leading "Scenario" of the file name to "S", so "Scenario02/5/17"
    // is reported as "S02/5/17". The ReplayNotFound event keeps the full range id and adds the
    // player's level.
    EXPECT_TRUE(HasEvent("NEWERROR:NoReplay:S02/5/17"));
    EXPECT_TRUE(HasEvent("NEWERROR:NoReplay:S02/7/3")) << "a replay that does not unpack is no replay";
    EXPECT_TRUE(HasEvent("NEWERROR:ReplayNotFound:Scenario02:5"));
    EXPECT_FALSE(menu()->m_Pnl_FindingOpponent->loadingVisible());
    EXPECT_EQ(DialogTitle(), TextManager::GetLocalizedTextMain("lbl_title_error_connection"));

    // Queued before the button is pressed, since the retry sends the next request. The attempts
    // start from zero again; otherwise the limit would already be reached.
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent(SeedReplayFile())));
    PressDialog(0); // retry: a fresh search
    ASSERT_TRUE(engine.StepUntil([&] { return state() == State::Versus; }, 200, kFrame));
    EXPECT_EQ(Calls("selectOpponent"), 4);
}

TEST_F(MatchStates, NotAuthenticatedIsNeverRetriedAndCloseGoesBack)
{
    Answer("selectOpponent", ScriptedBackend::Error(1074, "NotAuthenticated", 401));
    OpenRanges();
    PickRange("Scenario02");
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 100, kFrame));
    // Further frames after the dialog give a delayed retry the time to appear, so the count of one
    // call means that none was scheduled.
    Frames(60);
    EXPECT_EQ(Calls("selectOpponent"), 1);
    EXPECT_EQ(DialogTitle(), TextManager::GetLocalizedTextMain("lbl_notauthenticated_title"));
    // Hides the dialog without pressing a button, so no choice is carried out and the menu stays
    // in the search for the second half of the test.
    dialog->gameObject()->SetActive(false);

    Answer("selectOpponent", ScriptedBackend::Error(9001, "ConnectionError", 503));
    menu()->m_FindingOpponentMaxAttempts = 1;
    states()->FindOpponent();
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 100, kFrame));
    PressDialog(-1);
    Frame();
    EXPECT_EQ(state(), State::ScenerySelection);
}

TEST_F(MatchStates, VersusChargesWhatTheServiceSaysThenLoadsTheGame)
{
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent(SeedReplayFile())));
    // The fee of 45 differs from the card's 100 on purpose: 500 - 45 = 455 shows that the reply
    // decides the charge, whereas the card's fee would leave 400.
    Answer("EnterScenery", ScriptedBackend::CloudResult({{"code", "0"}, {"entryFee", "45"}}));
    OpenRanges();
    PickRange("Scenario02");
    // Stops at the moment the payment completes, while the coins are still in flight; waiting
    // longer would find them landed.
    ASSERT_TRUE(engine.StepUntil([&] { return states()->versusPaymentCompleted(); }, 200, kFrame));
    EXPECT_EQ(FlyingCoins(), 2) << "the player's and the opponent's coins; a third only after a watched ad";
    EXPECT_EQ(Coins(), 455) << "the service's fee, not the card's";
    const ScriptedBackend::Sent* enter = m_Backend.FindCall("EnterScenery");
    ASSERT_NE(enter, nullptr);
    const json& parameters = enter->body["FunctionParameter"];
    EXPECT_EQ(parameters["sceneryId"], "Scenario02");
    EXPECT_EQ(parameters["equippedWeaponId"], "Weap01_Iron");
    EXPECT_EQ(parameters["adWatched"], "0");
    // Proceeding is triggered only after the coins have landed and the prize has counted up, while
    // the menu is still in Versus; the scene load follows some frames later.
    ASSERT_TRUE(engine.StepUntil([&] { return states()->versusProceedTriggered(); }, 200, kFrame));
    EXPECT_EQ(menu()->m_Pnl_Versus->m_Prize->text(), "200") << "the prize counted up in full";
    EXPECT_EQ(FlyingCoins(), 0) << "a landed coin leaves the screen; left over, it would stand over the match";
    EXPECT_EQ(state(), State::Versus);
    ASSERT_TRUE(engine.StepUntil([&] { return !loads.empty() && loads.back() == "Game"; }, 200, kFrame));
    EXPECT_TRUE(HasEvent("SH_SINGLE:EnterMatch:Scenario02:Weap01_Iron"));
    EXPECT_TRUE(HasEvent("SH_SINGLE:EnterLVLScenario:5:Scenario02"));
}

TEST_F(MatchStates, EntryRefusalsOpenTheirDialogsAndAnUnknownCodeIsAFailure)
{
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent(SeedReplayFile())));
    // Two refusals in a row: code 7 is not a known one and is treated like a connection failure,
    // while code 1 is reported as a mismatch with the service. The 100 in the first reply must not
    // be charged.
    Answer("EnterScenery", ScriptedBackend::CloudResult({{"code", "7"}, {"entryFee", "100"}}));
    Answer("EnterScenery", ScriptedBackend::CloudResult({{"code", "1"}, {"entryFee", "0"}}));
    OpenRanges();
    PickRange("Scenario02");
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 300, kFrame));
    EXPECT_EQ(state(), State::Versus);
    EXPECT_EQ(DialogTitle(), TextManager::GetLocalizedTextMain("lbl_title_error_connection")) << "code 7 ends the wait";
    EXPECT_EQ(Coins(), 500);
    PressDialog(0); // retry pays again
    // The retry consumes the second reply, so this wait ends on a different dialog, told apart by
    // its title.
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 100, kFrame));
    EXPECT_EQ(Calls("EnterScenery"), 2);
    EXPECT_EQ(DialogTitle(), TextManager::GetLocalizedTextMain("lbl_data_error_title"));
    EXPECT_TRUE(HasEvent("NEWERROR:DesyncFromServer:EnterMatch:Scenario02"));
    PressDialog(-1);
    Frame();
    EXPECT_EQ(state(), State::ScenerySelection) << "Versus came without a push: back returns to the ranges";
    EXPECT_EQ(Coins(), 500);
}

TEST_F(MatchStates, TryingAWeaponLoadsItsTrainingRangeAtOnceWithoutAnAd)
{
    OpenMenu(State::MainMenu);
    states()->m_TrainingFilterCategory = GameCategory::All;
    menu()->Push(State::Training);
    Frame();
    ASSERT_EQ(state(), State::Training);
    states()->On_Training_TryWeaponSelected("NoSuchWeapon");
    Frame();
    EXPECT_EQ(state(), State::Training) << "an unknown weapon is ignored";

    states()->On_Training_TryWeaponSelected("Weap04_Acog");
    // Checked without stepping a frame: with no ad to show, the call itself writes the match and
    // moves on to loading.
    EXPECT_FALSE(states()->trainingAdsRunning()) << "no timer and no ad loaded: no interstitial";
    EXPECT_EQ(state(), State::LoadGame);
    EXPECT_TRUE(matchModule->isTraining());
    EXPECT_EQ(matchModule->weaponId(), "Weap04_Acog");
    // The training range follows from the weapon: an Acog weapon gets the Acog training range,
    // although no range was picked.
    EXPECT_EQ(matchModule->sceneryId(), "ScenarioTrainAcog");
    EXPECT_TRUE(HasEvent("SH_TRAINING:Weap04_Acog:5"));
    Frames(2); // the menu ends with its scene
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), "Game");
}

TEST_F(MatchStates, AnInterstitialThatNeverStartsIsGivenUp)
{
    OpenMenu(State::MainMenu);
    menu()->Push(State::Training);
    Frame();
    bool done = false;
    states()->ShowEnterTrainingAds([&] { done = true; });
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    // Converts the wait before the ad plus the time limit for its start into frames. The cast cuts
    // off a fraction, and the ten extra frames cover that and the step in which the callback runs.
    Frames(static_cast<int>((menu()->m_Training_WaitBeforeAds + ksMenuMatchStates::s_AdStartTimeLimit) / kFrame) + 10);
    EXPECT_TRUE(done);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

TEST_F(MatchStates, RepairsAskTheServiceAndMirrorItsPrice)
{
    OpenMenu(State::MainMenu);
    menu()->Push(State::Inventory);
    Frame();
    ASSERT_EQ(state(), State::Inventory);
    ksPDPlayerWeapon* weapon = Kestrune::WeaponUtils::GetPDPlayerWeapon("Weap02_Iron");
    // Worn out completely, so that the full value read after the repair can only come from the
    // repair.
    weapon->SetMaintenance(0);

    // Weap02_Iron costs 200 coins and 1 buck.
    Answer("BuyWeaponRepair", ScriptedBackend::CloudResult({{"code", "OK"}, {"weaponId", "Weap02_Iron"}, {"coins", "0"}, {"bucks", "15"}}));
    states()->RepairWeapon("Weap02_Iron");
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    // The loading screen covers the whole request, so its disappearance marks the point where the
    // reply has been applied.
    ASSERT_TRUE(engine.StepUntil([&] { return !loading->gameObject()->activeSelf(); }, 100, kFrame));
    int32_t bucks = 0;
    PlayFabEconomy::TryGetCurrencyMain("02", bucks);
    // The reply asks for 0 coins, so the balance stays at 500 although the catalogue price
    // includes 200 coins.
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(bucks, 0) << "15 taken from 10: the mirror never goes below zero";
    EXPECT_EQ(weapon->maintenance(), Kestrune::WeaponUtils::GetMaintenance("Weap02_Iron"));
    EXPECT_TRUE(HasEvent("WEAPONS:FullRepair:Weap02_Iron"));
    EXPECT_EQ(state(), State::Inventory);

    // One coin below the price of 200, with enough bucks, so only the coins can cause the refusal.
    PlayFabEconomy::Instance()->SetLocalCurrency("01", 199);
    PlayFabEconomy::Instance()->SetLocalCurrency("02", 5);
    states()->RepairWeapon("Weap02_Iron");
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("btn_NoCur1"));
    PressDialog(-1);
    // Now both currencies fall short, and the message names the bucks: they are checked ahead of
    // the coins.
    PlayFabEconomy::Instance()->SetLocalCurrency("02", 0);
    states()->RepairWeapon("Weap02_Iron");
    EXPECT_EQ(dialog->m_Message->text(), TextManager::GetLocalizedTextMain("btn_NoCur2")) << "bucks lacking, whatever the coins";
    PressDialog(0);
    Frame();
    EXPECT_EQ(state(), State::StoreBucks);
    // Only the first repair reached the service; the two refusals were decided from the local
    // balances.
    EXPECT_EQ(Calls("BuyWeaponRepair"), 1);
}

TEST_F(MatchStates, AFailedRepairOffersARetryForTheSameWeapon)
{
    OpenMenu(State::MainMenu);
    menu()->Push(State::Inventory);
    Frame();
    Answer("BuyWeaponRepair", ScriptedBackend::Error(9001, "ConnectionError", 503));
    // The second reply arrives properly but carries a code other than OK, which leads to the data
    // error dialog instead of the connection one.
    Answer("BuyWeaponRepair", ScriptedBackend::CloudResult({{"code", "FAIL"}}));
    states()->RepairWeapon("Weap02_Iron");
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 100, kFrame));
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(DialogTitle(), TextManager::GetLocalizedTextMain("lbl_title_error_connection"));
    PressDialog(0); // the queue's back-off after a failure delays the second call
    // The limit is far higher than elsewhere because the wait includes the queue's back-off.
    ASSERT_TRUE(engine.StepUntil([&] { return DialogOpen(); }, 3000, kFrame));
    EXPECT_EQ(DialogTitle(), TextManager::GetLocalizedTextMain("lbl_data_error_title"));
    EXPECT_EQ(m_Backend.FindCall("BuyWeaponRepair")->body["FunctionParameter"]["weaponId"], "Weap02_Iron");
    EXPECT_EQ(Calls("BuyWeaponRepair"), 2);
    PressDialog(-1);
    Frame();
    EXPECT_EQ(state(), State::Inventory) << "a repair never leaves the grid";
    EXPECT_EQ(Coins(), 500);
}

TEST_F(MatchStates, TheRangeScreenShowsTheCategorysCatalogueRangesWithItsBars)
{
    OpenRanges(GameCategory::Acog);
    const std::string dump = Dump();
    for (const char* panel : {"Panel 'pnl_scenery_selection_navbar'", "Panel 'pnl_scenery_selection'", "Panel 'pnl_currency'"})
        EXPECT_NE(dump.find(panel), std::string::npos) << panel;
    // The Acog ranges of the built-in catalogue, in its order; no Iron or training range.
    std::vector<std::string> names;
    // Walks through the dump from label to label: each name starts right after the opening quote
    // and ends at the next one. Searching on from at + 1 keeps the loop from finding the same
    // label again.
    for (size_t at = dump.find("Label 'lbl_name' text=\""); at != std::string::npos; at = dump.find("Label 'lbl_name' text=\"", at + 1))
    {
        const size_t start = at + std::string("Label 'lbl_name' text=\"").size();
        names.push_back(dump.substr(start, dump.find('"', start) - start));
    }
    const std::vector<std::string> expected = {TextManager::GetLocalizedTextMain("lbl_Scenario04"), TextManager::GetLocalizedTextMain("lbl_Scenario05"),
                                               TextManager::GetLocalizedTextMain("lbl_Scenario06")};
    for (const std::string& name : expected)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " in\n" << dump;
    EXPECT_EQ(std::find(names.begin(), names.end(), TextManager::GetLocalizedTextMain("lbl_Scenario01")), names.end());
    // Cards exist for the other categories too while Acog is shown, so their absence from the dump
    // comes from filtering and not from missing cards.
    EXPECT_EQ(menu()->m_Pnl_ScenerySelection->GetSceneryCount(GameCategory::Iron), 3);
    EXPECT_EQ(menu()->m_Pnl_ScenerySelection->GetSceneryCount(GameCategory::Tele), 3);
}

TEST_F(MatchStates, AWatchedAdIsSentWithTheEntryAndFliesAThirdCoin)
{
    Answer("selectOpponent", ScriptedBackend::CloudResult(Opponent(SeedReplayFile())));
    Answer("EnterScenery", ScriptedBackend::CloudResult({{"code", "0"}, {"entryFee", "90"}}));
    OpenRanges();
    // The two ad events are raised directly, without requesting an ad first; together they count
    // as one watched ad.
    states()->On_ScenerySelection_Ads_Complete(ksMenuMatchStates::s_RewardedUnit_Discount, "id");
    states()->On_ScenerySelection_Ads_Hide(ksMenuMatchStates::s_RewardedUnit_Discount, "id");
    PickRange("Scenario02");
    ASSERT_TRUE(engine.StepUntil([&] { return states()->versusPaymentCompleted(); }, 400, kFrame));
    // The third coin stands for the watched ad, beside those of the player and the opponent.
    EXPECT_EQ(FlyingCoins(), 3);
    ASSERT_TRUE(engine.StepUntil([&] { return states()->versusProceedTriggered(); }, 400, kFrame));
    EXPECT_EQ(m_Backend.FindCall("EnterScenery")->body["FunctionParameter"]["adWatched"], "1");
    // 500 less the 90 in the reply, which equals the card's fee of 100 after one ad.
    EXPECT_EQ(Coins(), 410);
    EXPECT_TRUE(HasEvent("SH_SINGLE:VideoEntryDiscount:Scenario02:5"));
    EXPECT_EQ(FlyingCoins(), 0);
}
