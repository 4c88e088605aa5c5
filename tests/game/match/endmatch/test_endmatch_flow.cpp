/*
 * Plays the end of a match as a player sees it and checks both sides of it: the panels, scenes and
 * events on the client, and the requests and records on the service. The ranked tests log in a new
 * player, enter a range, hand over scores, open the scene and wait for the Idle state before they
 * press anything. They then follow the match report through success, a lost answer, a lost session
 * or a level-up. Training, the tutorial, and restarts from outside the flow have tests of their
 * own, and the last test checks naming rules without the fixture.
 */
#include "EndMatchFixture.h"

#include "base/Digest.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/gamedata/constants/Settings.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResult.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/currency/ksUICurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/ranges/ksUIScenery.h"

namespace
{
// Adds the wait for the resting result screen and the comparison of the service's record with the
// client's mirrors.
class EndMatchFlow : public EndMatchFixture
{
protected:
    // Idle is where the result screen waits for the player. False means that the frames ran out
    // first.
    bool ReachIdle()
    {
        return WaitFor([&] { return state() == ksEndMatchFSMState::Idle; });
    }
    // The service's own record of the player, against the client's mirrors.
    void ExpectMirrorsAgreeWithTheService()
    {
        // The level-up's wheel spins are paid on the service now and shown (and mirrored) by
        // the main menu later: they are still pending in the wheel's module.
        int pendingCoins = 0, pendingBucks = 0;
        bool pendingCrate = false;
        // Without a wheel result nothing is pending and the balances must match exactly. With one,
        // a pending spin of 50 coins, say, means the service is 50 ahead of Coins().
        if (wheel->result())
            for (int i = 0; i < wheel->result()->spinResultCount(); ++i)
            {
                const ksFortuneWheelSpinResult* spin = wheel->result()->GetSpinResult(i);
                using Type = ksFortuneWheelSpinResult::SpinResultType;
                pendingCoins += spin->resultType() == Type::Coins ? spin->currency() : 0;
                pendingBucks += spin->resultType() == Type::Bucks ? spin->currency() : 0;
                pendingCrate = pendingCrate || spin->resultType() == Type::Crate;
            }
        // Asks for the player logged in at this moment, so the comparison has to come before a
        // test logs in the next one.
        const json state = Cloud("testState");
        EXPECT_EQ(state["currencies"]["01"], Coins() + pendingCoins);
        EXPECT_EQ(state["currencies"]["02"], Bucks() + pendingBucks);
        const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
        EXPECT_EQ(state["statistics"]["matchPlayed"], statistics->matchPlayed());
        EXPECT_EQ(state["statistics"]["matchWon"], statistics->matchWon());
        EXPECT_EQ(state["statistics"]["level"], statistics->level());
        EXPECT_EQ(state["statistics"]["xpPoint"], statistics->xpPoints());
        // The names are the service's own keys, this spelling included, and have to match them
        // exactly.
        EXPECT_EQ(state["statistics"]["targhetHit"], statistics->targetHit());
        EXPECT_EQ(state["statistics"]["perfectHit"], statistics->perfectHit());
        EXPECT_EQ(state["statistics"]["totalShoot"], statistics->totalShot());
        const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
        // Both texts are parsed before they are compared, so the order of keys and the spacing do
        // not matter.
        EXPECT_EQ(json::parse(state["data"]["Victories"].get<std::string>()), json::parse(playerData->SerializeVictories()));
        if (pendingCrate)
            return; // a crate of the wheel may have changed the weapons
        // Goes through the weapons the service holds and looks for each on the client. Maintenance
        // is text on the service and a number in the mirror, hence the conversion.
        const json weapons = json::parse(state["data"]["playerweapon"].get<std::string>());
        for (const json& weapon : weapons["playerweapon"])
        {
            const ksPDPlayerWeapon* mirrored = Kestrune::WeaponUtils::GetPDPlayerWeapon(weapon["id"].get<std::string>());
            ASSERT_NE(mirrored, nullptr) << weapon.dump();
            EXPECT_EQ(weapon["maintenance"].get<std::string>(), std::to_string(mirrored->maintenance())) << weapon.dump();
        }
    }

    // One whole end of match: shown, proceeded, back in the main menu.
    void PlayThrough()
    {
        OpenEndMatch();
        ASSERT_TRUE(ReachIdle());
        PressProceed();
        ASSERT_TRUE(InScene("MainMenu"));
    }
};
}

// The full path of a win: 9.5 + 9.0 = 18.5 points against 5 + 5 = 10. The checks follow the order
// of events: card, instructions, upload, report, mirrors, and last the replay as seen by a second
// player.
TEST_F(EndMatchFlow, AWonRankedMatchIsUploadedReportedOnceMirroredAndItsReplayServesAnotherPlayer)
{
    // Kept until the end, where the second player's opponent has to carry this id.
    const std::string owner = NewPlayer("endmatch-winner");
    EnterRanked();
    const int coinsBefore = Coins();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f});
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());

    ksPnlMatchResult* card = flow()->m_Pnl_MatchResult.Get();
    ASSERT_TRUE(card && card->gameObject()->activeSelf());
    EXPECT_EQ(card->m_Result->text(), "You win!");
    // A whole total is shown without decimals: 10, not 10.0. The report below writes its scores
    // the same way.
    EXPECT_EQ(card->m_Points->text(), "18.5  -  10");
    EXPECT_EQ(card->m_Prize->text(), "100");
    // A first win on this device explains the screen once.
    ksPnlInstructions* instructions = flow()->m_Pnl_Instructions.Get();
    ASSERT_TRUE(instructions && instructions->gameObject()->activeSelf());
    instructions->m_MainButton->onClick.Raise();
    EXPECT_FALSE(instructions->gameObject()->activeSelf());
    // Pressing the button has also recorded that the screen was explained, so it would not show
    // again on this device.
    EXPECT_FALSE(ksPlayerUtils::showEndMatchInstructions());
    // Beside the card: the player card and the balances, without their plus buttons.
    ASSERT_TRUE(flow()->m_Pnl_PlayerInfo && flow()->m_Pnl_PlayerInfo->gameObject()->activeSelf());
    ksPnlCurrency* currency = flow()->m_Pnl_Currency.Get();
    ASSERT_TRUE(currency && currency->gameObject()->activeSelf());
    EXPECT_FALSE(currency->m_Coins->m_PlusButton->gameObject()->activeSelf());
    EXPECT_FALSE(currency->m_Bucks->m_PlusButton->gameObject()->activeSelf());
    // The events carry the score rounded up to a multiple of 5, so 18.5 appears as 20, while the
    // upload and the report keep 18.5.
    EXPECT_EQ(DesignEvents("SH_SINGLE:Win"), (std::vector<std::string>{"SH_SINGLE:WinMatch:Scenario01:Weap01_Iron",
                                                                      "SH_SINGLE:WinLVLScenario:1:Scenario01:20",
                                                                      "SH_SINGLE:WinLVLScore:1:20:Scenario01"}));

    // The replay went up first, its score in the invariant culture.
    ASSERT_TRUE(WaitFor([&] { return ksPlayFabManager::Instance()->pendingRequestCount() == 0 && !ksPlayFabManager::Instance()->currentProcessedRequest(); }));
    // Counted once no request is waiting and none is being processed, so that 1 is the final
    // number. The total of 18.5 is above the upload threshold of 12 for this range at level 1.
    ASSERT_EQ(m_Transport->calls("WriteReplay"), 1);
    const json upload = m_Transport->parametersOf("WriteReplay").at(0);
    EXPECT_EQ(upload["scenary"], "Scenario01");
    EXPECT_EQ(upload["level"], 1);
    EXPECT_EQ(upload["score"], "18.5");
    EXPECT_EQ(upload["platform"], "android");
    // The digest is taken over the file text exactly as it is sent, not over the replay inside it.
    EXPECT_EQ(upload["sha1"], Digest::Sha1Hex(upload["fileString"].get<std::string>()));

    PressProceed();
    ASSERT_TRUE(InScene("MainMenu"));
    ASSERT_EQ(m_Transport->calls("MatchPlayed"), 1);
    const json report = m_Transport->parametersOf("MatchPlayed").at(0);
    EXPECT_EQ(report["result"], "won");
    EXPECT_EQ(report["playerScore"], "18.5");
    EXPECT_EQ(report["opponentScore"], "10");
    // Counts, scores and flags travel as text in the report. Two rounds make two shots, both above
    // 0 and so hits, and neither reaches the 10 of a perfect one.
    EXPECT_EQ(report["shots"], "2");
    EXPECT_EQ(report["targetHit"], "2");
    EXPECT_EQ(report["perfectHit"], "0");
    EXPECT_EQ(report["adWatched"], "0");
    EXPECT_EQ(report["isTraining"], "false");
    EXPECT_EQ(report["matchLeft"], "false");
    // Only the length is checked here. What the id is for shows in the lost-answer test, where a
    // retry has to repeat it.
    EXPECT_EQ(report["matchId"].get<std::string>().size(), 32u);

    // The fee was taken before coinsBefore was read, so the difference is the prize alone.
    EXPECT_EQ(Coins(), coinsBefore + 100);
    EXPECT_EQ(ksPlayFabManager::statisticsMain()->matchWon(), 1);
    EXPECT_EQ(ksPlayFabManager::statisticsMain()->xpPoints(), 20);
    ExpectMirrorsAgreeWithTheService();
    EXPECT_TRUE(menu->comingFromMatch());
    EXPECT_TRUE(menu->lastMatchWon());
    EXPECT_FALSE(menu->lastMatchDraw());
    EXPECT_FALSE(menu->lastMatchLost());
    EXPECT_EQ(menu->lastSceneryPlayed(), "Scenario01");
    EXPECT_EQ(DesignEvents("SH_SINGLE:Check"), (std::vector<std::string>{"SH_SINGLE:CheckWin:NoVideoCollect:1"}));

    // Another player meets the uploaded replay as an opponent.
    NewPlayer("endmatch-next");
    const json opponentAnswer = Cloud("selectOpponent", {{"scenary", "Scenario01"}, {"level", 1}});
    // The service now has two replays for this range, the seed and the upload. Getting the
    // winner's id back shows that the upload was stored under its owner and preferred.
    EXPECT_EQ(opponentAnswer["opponentId"], owner);
    EXPECT_FALSE(opponentAnswer["replay"]["file"].get<std::string>().empty());
}

// The hard case for paying once: the service has booked the match, but the client cannot know it.
// The retry must be recognisable as the same match, and the prize must reach the mirrors a single
// time.
TEST_F(EndMatchFlow, ARetryAfterALostAnswerCarriesTheSameMatchIdAndPaysNothingMore)
{
    NewPlayer("endmatch-lost-answer");
    EnterRanked();
    const int coinsBefore = Coins();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f});
    // Armed by name, so the replay upload that goes out first gets its answer and only the match
    // report loses one.
    m_Transport->LoseNextAnswerOf("MatchPlayed");
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());
    PressProceed();

    // The service has paid; the client heard of a broken connection and asks to retry.
    ASSERT_TRUE(WaitFor([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(dialog->m_Title->text(), TextManager::GetLocalizedTextMain("lbl_title_error_connection"));
    // The only entry is the retry, pressed below as entry 0.
    ASSERT_EQ(dialog->entryCount(), 1);
    EXPECT_EQ(Coins(), coinsBefore) << "nothing applied before an answer";
    // The flow stays in this state behind the dialog, so that the retry goes on from where it
    // stopped.
    EXPECT_EQ(state(), ksEndMatchFSMState::RewardPlayer);
    PressDialog(0);
    ASSERT_TRUE(InScene("MainMenu"));

    ASSERT_EQ(m_Transport->calls("MatchPlayed"), 2);
    // The two reports are equal as a whole, not just in their match id: a retry sends again what
    // was sent before.
    EXPECT_EQ(m_Transport->parametersOf("MatchPlayed")[0], m_Transport->parametersOf("MatchPlayed")[1]);
    // 100 more and not 200, although the service has received the report twice.
    EXPECT_EQ(Coins(), coinsBefore + 100) << "the first answer's prize, once";
    ExpectMirrorsAgreeWithTheService();
    const std::vector<std::string> checks = DesignEvents("Check:MatchPlayed");
    // Five events in this order: a start and an error for the first attempt, the retry, then a
    // start and a success for the second.
    EXPECT_EQ(checks, (std::vector<std::string>{"Check:MatchPlayed:Start", "Check:MatchPlayed:End:Error:ConnectionError", "Check:MatchPlayed:Retry",
                                                "Check:MatchPlayed:Start", "Check:MatchPlayed:End:Success"}));
}

// The other way out of the same failure: the player closes the dialog instead of retrying. The
// match must still be open to report, under the id it had.
TEST_F(EndMatchFlow, ClosingTheFailureDialogGoesBackToTheResultAndProceedSendsTheSameMatchAgain)
{
    NewPlayer("endmatch-closed");
    EnterRanked();
    const int coinsBefore = Coins();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f});
    m_Transport->LoseNextAnswerOf("MatchPlayed");
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());
    PressProceed();
    ASSERT_TRUE(WaitFor([&] { return dialog->gameObject()->activeSelf(); }));
    PressDialog(-1);
    Frames(1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(state(), ksEndMatchFSMState::Idle);
    // The navbar has to be back, because its proceed button is the way to send the report again.
    EXPECT_TRUE(flow()->m_Pnl_MatchResultNavbar->gameObject()->activeSelf());

    PressProceed();
    ASSERT_TRUE(InScene("MainMenu"));
    ASSERT_EQ(m_Transport->calls("MatchPlayed"), 2);
    // The id has to survive the way back to Idle. A new one would make the second report look like
    // another match, which could then be paid again.
    EXPECT_EQ(m_Transport->parametersOf("MatchPlayed")[1]["matchId"], m_Transport->parametersOf("MatchPlayed")[0]["matchId"]);
    EXPECT_EQ(Coins(), coinsBefore + 100);
    ExpectMirrorsAgreeWithTheService();
}

TEST_F(EndMatchFlow, ALostSessionAsksForARestartThatOpensTheLogin)
{
    NewPlayer("endmatch-1074");
    EnterRanked();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f}, false, false);
    // Forgotten only now: logging in and entering the range need a session, and the flow must meet
    // the loss at its report. The match was finished without a replay, so no upload runs into the
    // missing session first.
    BackendClient::ForgetAllCredentials();
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());
    PressProceed();
    ASSERT_TRUE(WaitFor([&] { return dialog->gameObject()->activeSelf(); }));
    EXPECT_EQ(dialog->m_Title->text(), "Session expired");
    ASSERT_EQ(dialog->entryCount(), 1);
    EXPECT_FALSE(dialog->closeCallback()) << "no way but the restart";
    // One end event and no more: this error goes straight to the restart, without another attempt.
    EXPECT_EQ(DesignEvents("Check:MatchPlayed:End"), (std::vector<std::string>{"Check:MatchPlayed:End:Error:NotAuthenticated"}));
    PressDialog(0);
    ASSERT_TRUE(InScene("Login"));
}

TEST_F(EndMatchFlow, ALevelUpFillsTheBarShowsTheNewRangeAndLeavesBehindTheMenuOverlay)
{
    // Level 2 with 150 of the 155 points the next level needs: a win's 20 points reach level 3.
    NewPlayer("endmatch-level-up", {{"level", 2}, {"xpPoint", 150}});
    // Makes sure that the progress reached the client's mirror; otherwise the level-up below would
    // be missing for a reason outside the flow.
    ASSERT_EQ(ksPlayFabManager::statisticsMain()->level(), 2);
    EnterRanked();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f}, false, false);
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());
    PressProceed();

    ksPnlLevelUp* levelUp = flow()->m_Pnl_LevelUp.Get();
    ASSERT_TRUE(WaitFor([&] { return levelUp->gameObject()->activeSelf(); }));
    // Two waits, because the panel opens before its button does: the button appears only when the
    // bar has stopped.
    EXPECT_FALSE(levelUp->m_ProceedButton->gameObject()->activeSelf()) << "while the bar fills";
    ASSERT_TRUE(WaitFor([&] { return levelUp->m_ProceedButton->gameObject()->activeSelf(); }));
    EXPECT_EQ(levelUp->m_XpBar->m_Level->text(), "3");
    // 150 + 20 = 170 points, less the 155 that the level cost, leaves 15 towards the next one.
    EXPECT_EQ(levelUp->m_XpBar->m_XP->text(), "15 / " + std::to_string(Kestrune::PlayerLevel::ComputeNextLevelXp(3)));
    levelUp->m_ProceedButton->onClick.Raise();

    ksPnlSceneryUnlocked* unlocked = flow()->m_Pnl_SceneryUnlocked.Get();
    ASSERT_TRUE(WaitFor([&] { return unlocked->gameObject()->activeSelf(); }));
    EXPECT_EQ(unlocked->m_Title->text(), "New iron range unlocked!");
    EXPECT_EQ(unlocked->m_UIScenery->sceneryId(), "Scenario02");
    // The rule behind the panel, asked directly: level 3 opens one range, so a single unlock panel
    // is pressed away here.
    EXPECT_EQ(ksEndMatchFSM::FindNewlyReachableSceneries(3), (std::vector<std::string>{"Scenario02"}));
    // Half a second of game time.
    Frames(30); // the enter animation
    unlocked->m_ProceedButton->onClick.Raise();
    ASSERT_TRUE(InScene("MainMenu"));

    EXPECT_TRUE(loadingMenu->gameObject()->activeSelf()) << "the menu's loading overlay covers the change";
    // Read after the menu is reached, when the report's answer has been applied to the mirrors.
    EXPECT_EQ(ksPlayFabManager::statisticsMain()->level(), 3);
    EXPECT_EQ(DesignEvents("SH_SINGLE:LevelUp"), (std::vector<std::string>{"SH_SINGLE:LevelUp:3"}));
    ASSERT_TRUE(wheel->hasPendingResult()) << "a spin for the level gained, kept for the menu";
    // One level gained gives one spin. Its prize is booked on the service already, so the
    // comparison below has to add it to the client's balances.
    EXPECT_EQ(wheel->result()->spinResultCount(), 1);
    ExpectMirrorsAgreeWithTheService();
}

// Two outcomes that pay no winner's prize, run through the same steps. The left match has the
// higher score, 11 against 10, so only the flag can make it a loss.
TEST_F(EndMatchFlow, ADrawAndALeftMatchAreReportedAndStoredAsTheyEnded)
{
    // One row per outcome: the scores handed over, the result word in the report, the three flags
    // the menu receives, and the key of the counter in the stored victories.
    struct Case
    {
        std::vector<float> player, opponent;
        bool left;
        const char* result;
        bool won, draw, lost;
        const char* victory; // the counter that grows
    };
    const Case cases[] = {
        // Against the service's opponent, 5 and 5.
        {{5.5f, 4.5f}, {5.0f, 5.0f}, false, "draw", false, true, false, "draw"},
        // Left with the higher score: a loss, whatever the totals.
        {{6.0f, 5.0f}, {5.0f, 5.0f}, true, "lost", false, false, true, "lose"},
    };
    int round = 0;
    for (const Case& c : cases)
    {
        // A new player for each case, so that the counters start from nothing and the one that
        // grows is exactly "1" afterwards.
        NewPlayer("endmatch-outcome-" + std::to_string(round++));
        EnterRanked();
        // With its replay, whose score stays under the range's upload threshold (12 at level 1).
        FinishMatch(c.player, c.opponent, c.left, true);
        // The transport keeps its records through both cases, so the new report is counted from
        // here and read from the back of the list.
        const size_t before = m_Transport->parametersOf("MatchPlayed").size();
        OpenEndMatch();
        ASSERT_TRUE(ReachIdle());
        EXPECT_FALSE(flow()->m_Pnl_MatchResultNavbar->m_TwoButtonLayout->activeSelf()) << c.result << ": no prize increase";
        PressProceed();
        if (c.draw)
        {
            // The pot is shared: a coin has flown from the prize to each player.
            ksPnlMatchResult* card = flow()->m_Pnl_MatchResult.Get();
            // Waited for while the flow is still in its scene, because the coins and the card are
            // read from it below.
            ASSERT_TRUE(WaitFor([&] { return flow()->rewardSequenceFinished(); }));
            std::vector<Vector3> landed;
            // Hidden coins are left out, so only those the sequence has sent are counted.
            for (ksCurrencyMovementEffect* coin : engine.FindObjectsOfType<ksCurrencyMovementEffect>())
                if (coin->gameObject()->activeSelf())
                    landed.push_back(coin->transform().position());
            const std::vector<Vector3> anchors = {card->playerAnchor()->transform().position(), card->opponentAnchor()->transform().position()};
            // Exactly two, and both anchors must be found among them, so each player has one coin.
            // Positions are compared for equality: a coin has to end on its anchor, not near it.
            EXPECT_EQ(landed.size(), 2u);
            for (const Vector3& anchor : anchors)
                EXPECT_NE(std::find(landed.begin(), landed.end(), anchor), landed.end()) << anchor.x;
            EXPECT_EQ(card->m_Prize->text(), "0") << "counted down";
        }
        ASSERT_TRUE(InScene("MainMenu")) << c.result;
        ASSERT_EQ(m_Transport->parametersOf("MatchPlayed").size(), before + 1);
        EXPECT_EQ(m_Transport->parametersOf("MatchPlayed").back()["result"], c.result);
        EXPECT_EQ(m_Transport->parametersOf("MatchPlayed").back()["matchLeft"], c.left ? "true" : "false");
        EXPECT_EQ(m_Transport->calls("WriteReplay"), 0) << c.result;
        EXPECT_EQ(menu->lastMatchWon(), c.won) << c.result;
        EXPECT_EQ(menu->lastMatchDraw(), c.draw) << c.result;
        EXPECT_EQ(menu->lastMatchLost(), c.lost) << c.result;
        // The stored counters are text. Only the one for this outcome is looked up here; the
        // comparison below covers the rest against the service.
        EXPECT_EQ(json::parse(ksPlayFabManager::playerDataMain()->SerializeVictories())[c.victory], "1") << c.result;
        ExpectMirrorsAgreeWithTheService();
    }
}

// Neither mode reports a match or uploads a replay. Both run in one test, one after the other, on
// the same modules.
TEST_F(EndMatchFlow, TrainingGoesStraightToTheMenuAndTheTutorialOnToTheDownload)
{
    NewPlayer("endmatch-modes");
    // Set by hand, without EnterRanked, so no fee is paid and no opponent is chosen. FinishMatch
    // copies the range from here, so this comes first.
    match->SetSceneryId("ScenarioTrainIron");
    match->SetIsTraining(true);
    FinishMatch({5.0f, 5.0f}, {0.0f, 0.0f});
    // Set after FinishMatch, which clears the results before it fills them.
    results->SetIsTraining(true);
    OpenEndMatch();
    ASSERT_TRUE(InScene("MainMenu"));
    EXPECT_EQ(m_Transport->calls("MatchPlayed"), 0);
    EXPECT_EQ(m_Transport->calls("WriteReplay"), 0);

    // Set to true beforehand, so that the checks below prove that the tutorial's way out resets
    // them; untouched flags would fail.
    menu->SetComingFromMatch(true);
    menu->SetLastMatchWon(true);
    match->SetIsTraining(false);
    match->SetIsTutorial(true);
    // The results of the training match are kept and only the mode is switched, since the way out
    // depends on the mode and not on the scores.
    results->SetIsTraining(false);
    results->SetIsTutorial(true);
    OpenEndMatch();
    ASSERT_TRUE(InScene("AssetDownload"));
    EXPECT_FALSE(menu->comingFromMatch());
    EXPECT_FALSE(menu->lastMatchWon());
    EXPECT_FALSE(menu->lastMatchDraw());
    EXPECT_FALSE(menu->lastMatchLost()) << "the three outcome flags stay apart";
    EXPECT_EQ(menu->mode(), ksMainMenuMode::Default);
    EXPECT_EQ(m_Transport->calls("MatchPlayed"), 0);
}

TEST_F(EndMatchFlow, ReturningFromALongStayInTheBackgroundRestartsTheSession)
{
    NewPlayer("endmatch-background");
    EnterRanked();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f}, false, false);
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());
    // Exactly 600 seconds away is still allowed, and 601 restarts the session. Two frames give a
    // wrong restart the time to show.
    ApplicationPauseManager::Instance()->onApplicationUnpausedEvent().Raise(600.0f);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "EndMatch");
    ApplicationPauseManager::Instance()->onApplicationUnpausedEvent().Raise(601.0f);
    ASSERT_TRUE(InScene("Login"));
}

TEST_F(EndMatchFlow, ARevokedAppleCredentialRestartsOnlyAnAppleLogin)
{
    NewPlayer("endmatch-apple");
    EnterRanked();
    FinishMatch({9.5f, 9.0f}, {5.0f, 5.0f}, false, false);
    OpenEndMatch();
    ASSERT_TRUE(ReachIdle());
    // Raised first without the Apple login setting: the event alone must not throw the player out.
    AppleSignIn::Instance()->onCredentialsRevokedEvent.Raise("revoked");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "EndMatch") << "not signed in with Apple";
    GameSettings::SetIntMain(Kestrune::Settings::s_LoginWithApple, 1);
    AppleSignIn::Instance()->onCredentialsRevokedEvent.Raise("revoked");
    ASSERT_TRUE(InScene("Login"));
    // Starts at -1, so that the 0 expected below can only have been read from the settings. The
    // restart has to clear the mark, or the next start would still count as an Apple login.
    int32_t value = -1;
    EXPECT_TRUE(GameSettings::TryGetIntMain(Kestrune::Settings::s_LoginWithApple, value));
    EXPECT_EQ(value, 0);
}

TEST(EndMatchRules, AnalyticsScoresAndLevelEventNames)
{
    // Rounds up to the next multiple of 5: 45.3 becomes 50 and 0.1 becomes 5, while 45.0 stays as
    // it is. Scores below zero count as 0.
    for (const auto& [score, expected] : std::vector<std::pair<float, int>>{{45.3f, 50}, {45.0f, 45}, {0.0f, 0}, {0.1f, 5}, {-3.0f, 0}})
        EXPECT_EQ(ksEndMatchFSM::AnalyticsScore(score), expected) << score;
    // Single digits get a leading zero, as in "LVL_07". Not every level has a name of its own: 21
    // and 22 give the bare prefix, while 20 and 25 are named.
    for (const auto& [level, name] : std::vector<std::pair<int, std::string>>{{7, "LVL_07"}, {20, "LVL_20"}, {21, "LVL_"}, {22, "LVL_"}, {25, "LVL_25"}})
        EXPECT_EQ(ksEndMatchFSM::LevelEventName(level), name) << level;
}
