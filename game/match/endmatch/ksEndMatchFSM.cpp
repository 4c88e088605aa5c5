/*
 * Runs the flow after a match: it sends the closing analytics, shows the result, reports the match
 * to the back end, plays the rewards and loads the next scene. An ordinary match goes PreIdle,
 * Idle, RewardPlayer, LoadMainMenu; a failed report can lead back to Idle, from where it is sent
 * again under the same match id. The reply is applied to the local player data at once, while XP
 * and balances follow in coroutines timed with the animations. Those coroutines end by raising
 * m_RewardPlayer_CanProceed, which RewardPlayer_Update polls. Ad events, button presses and
 * effects reach the waiting code through flags, so a flag has to be reset before the thing that
 * sets it is started.
 */
#include "game/match/endmatch/ksEndMatchFSM.h"

#include "base/Base64.h"
#include "base/Digest.h"
#include "base/Invariant.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/facade/PlayFabManager.h"
#include "game/backend/results/ksMatchPlayedResult.h"
#include "game/core/math/MathUtils.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/zip/ZipUtils.h"
#include "game/devtools/panels/ksPnlDebugEndMatch.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/catalogue/metagame/ksTDAdsEntry.h"
#include "game/gamedata/constants/ApplicationSettings.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"
#include "game/gamedata/rules/AdsUtils.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/gamedata/state/ksGameOptions.h"
#include "game/gamedata/timers/ksTimer.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/match/endmatch/ksPnlEndMatchLoading.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResult.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/match/replay/ksReplayUtils.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/audio/MusicPlaylist.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/presentation/effects/Effect.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"

#include <algorithm>
#include <cmath>

using namespace Kestrune;

namespace
{
template <typename T>
T* Module()
{
    return GameModulesManager::GetModuleMain<T>();
}

const char* Flag(bool i_Value) { return i_Value ? "true" : "false"; }

// The tournament event the player plays in now, and whether this match counts for it.
const PremiumTournamentUtils::TournamentEvent* ActiveTournament(std::string& o_TournamentId)
{
    // The event and league ids are dropped here. Callers get the event itself and pass it to
    // IsMatchValid when they need to know whether the match counts.
    std::string eventId;
    std::string leagueId;
    return PremiumTournamentUtils::GetActiveEvent(o_TournamentId, eventId, leagueId);
}

// A null error happens when the call succeeded but its reply could not be read as a result; it is
// logged as "UnknownError". An error without a name is logged by its number.
std::string ErrorCodeName(const BackendError* i_Error)
{
    if (!i_Error)
        return "UnknownError";
    return i_Error->errorName.empty() ? std::to_string(i_Error->code) : i_Error->errorName;
}
}

ksEndMatchFSM::ksEndMatchFSM() = default;
ksEndMatchFSM::~ksEndMatchFSM() = default;

// ---------------------------------------------------------------------------------------
// Creation, start, subscriptions

void ksEndMatchFSM::Awake()
{
    ksGameFSM<ksEndMatchFSMState>::Awake();
    // These lookups have to come before the loop below, which reads the current pointers of the
    // two loading panels and skips the null ones.
    m_Pnl_Dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(UIPanelId::s_PnlId_Dialog);
    m_Pnl_Loading = ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Loading);
    m_Pnl_LoadingMenu = ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_LoadingMenu);
    // One id for this match, whatever number of times its report has to be sent: the back end
    // counts a match id once.
    m_MatchId = SecureRandom::Hex(16);
    // Everything listed starts closed, and each state then opens the set it needs through
    // SwitchPanels.
    for (ksUIPanel* panel : std::initializer_list<ksUIPanel*>{
             m_Pnl_MatchResult.Get(), m_Pnl_MatchResultNavbar.Get(), m_Pnl_Currency.Get(), m_Pnl_PlayerInfo.Get(),
             m_Pnl_EndMatchLoading.Get(), m_Pnl_LevelUp.Get(), m_Pnl_Instructions.Get(), m_Pnl_Debug.Get(), m_Pnl_Loading.Get(),
             m_Pnl_LoadingMenu.Get()})
        if (panel)
            ksUI::Close(panel);
}

void ksEndMatchFSM::Start()
{
    MusicPlayer::SetPlaylistMain(m_Playlist);
    MusicPlayer::PlayMain();
    StartFSM();
}

void ksEndMatchFSM::OnEnable()
{
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        m_AppPausedToken = pause->onApplicationPausedEvent().Subscribe([] {});
        m_AppUnpausedToken = pause->onApplicationUnpausedEvent().Subscribe([this](float i_Seconds) { OnAppUnpaused(i_Seconds); });
    }
    m_AppleRevokedToken = AppleSignIn::Subscribe_onCredentialsRevokedEventMain(
        [this](const std::string& i_Text) { OnAppleSignInCredentialsRevoked(i_Text); });
}

void ksEndMatchFSM::OnDisable()
{
    // The manager is fetched again rather than remembered from OnEnable, so nothing is called on
    // it when it no longer exists.
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        pause->onApplicationPausedEvent().Unsubscribe(m_AppPausedToken);
        pause->onApplicationUnpausedEvent().Unsubscribe(m_AppUnpausedToken);
    }
    AppleSignIn::Unsubscribe_onCredentialsRevokedEventMain(m_AppleRevokedToken);
    // A scene change in the middle of a wait ends the flow's routines: the ad adapter, which
    // outlives the scene, must not call back into it.
    UnsubscribeRewardedAdEvents();
    UnsubscribeInterstitialEvents();
    m_AppPausedToken = {};
    m_AppUnpausedToken = {};
    m_AppleRevokedToken = {};
}

void ksEndMatchFSM::OnAppUnpaused(float i_Seconds)
{
    // A pause of exactly the limit lets the flow go on; only a longer one restarts the session.
    if (i_Seconds > ApplicationSettings::s_MaxInactivityTime)
        ksSessionManager::RestartMain();
}

void ksEndMatchFSM::OnAppleSignInCredentialsRevoked(const std::string& /*i_Text*/)
{
    int32_t value = 0;
    // The event matters only to a player whose stored login choice is Apple (value 1). The choice
    // is set to 0 before the restart, so the new session does not find it still set.
    if (GameSettings::TryGetIntMain(Settings::s_LoginWithApple, value) && value == 1)
    {
        GameSettings::SetIntMain(Settings::s_LoginWithApple, 0);
        ksSessionManager::RestartMain();
    }
}

// Picks the first state. Without results there is nothing to show or report, so the flow goes
// straight to the menu. The tutorial is tested before training, so a match flagged as both goes to
// the asset download. Only the last case leads through PreIdle and so to the match report.
ksEndMatchFSMState ksEndMatchFSM::startingState() const
{
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    if (!results)
        return ksEndMatchFSMState::LoadMainMenu;
    if (results->isTutorial())
        return ksEndMatchFSMState::LoadAssetDownload;
    if (results->isTraining())
        return ksEndMatchFSMState::LoadMainMenu;
    return ksEndMatchFSMState::PreIdle;
}

// ---------------------------------------------------------------------------------------
// Outcome and shared values

bool ksEndMatchFSM::MatchWon() const
{
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    return results && results->playerWon() && !results->matchLeft();
}

bool ksEndMatchFSM::MatchLost() const
{
    // Missing results count as a loss, whereas MatchWon and MatchDraw are both false then.
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    return !results || results->playerLost() || results->matchLeft();
}

bool ksEndMatchFSM::MatchDraw() const
{
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    return results && results->draw() && !results->matchLeft();
}

int ksEndMatchFSM::CurrentPlayerLevel() const
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Level 1 stands in until statistics exist, so the callers need no null check.
    return statistics ? statistics->level() : 1;
}

std::string ksEndMatchFSM::SceneryIdText() const
{
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    return results ? results->sceneryId() : std::string();
}

// Rounds a score up to a multiple of 5, which limits the number of different values in the events.
// 12.3 becomes 13, then (13 + 4) / 5 * 5 = 15; 15.0 stays 15; 15.1 becomes 16 and then 20. Zero,
// negative, infinite and NaN scores give 0, and that test must come before the cast to int.
int ksEndMatchFSM::AnalyticsScore(float i_Score)
{
    if (!std::isfinite(i_Score) || i_Score <= 0.0f)
        return 0;
    const int whole = static_cast<int>(std::ceil(i_Score));
    return (whole + 4) / 5 * 5;
}

// Levels up to 20 and later multiples of 5 get a name of their own, with two digits below 10: 7
// gives "LVL_07", 20 gives "LVL_20" and 25 gives "LVL_25". The levels in between, such as 23,
// share the bare "LVL_".
std::string ksEndMatchFSM::LevelEventName(int i_Level)
{
    if (i_Level <= 20 || i_Level % 5 == 0)
        return "LVL_" + std::string(i_Level >= 0 && i_Level < 10 ? "0" : "") + std::to_string(i_Level);
    return "LVL_";
}

// ---------------------------------------------------------------------------------------
// PreIdle

void ksEndMatchFSM::PreIdle_Enter()
{
    Log::Info("[ksEndMatchFSM] === PreIdle ===");
    // These three steps belong here and not in Idle, because a failed report can bring the player
    // back to Idle. Moved there, the events, the upload and the jingle would be repeated on each
    // return.
    SendMatchEndEvents();
    UploadReplay();
    PlayJingle();
    m_Fsm->ChangeState(ksEndMatchFSMState::Idle);
}

void ksEndMatchFSM::SendMatchEndEvents()
{
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    if (!results)
        return;
    const std::string range = results->sceneryId();
    const std::string weapon = results->playerWeapon();
    // XP is added later, in RewardSequence, so this is the level the match was played at.
    const std::string level = std::to_string(CurrentPlayerLevel());
    const std::string score = std::to_string(AnalyticsScore(results->playerScore()));
    // "Lose" also covers a match the player left, since MatchWon and MatchDraw are both false
    // then.
    const char* kind = MatchWon() ? "Win" : MatchDraw() ? "Draw" : "Lose";
    const std::string prefix = kind;
    GA::NewDesignEventMain({s_AnalyticsCategory_Single, prefix + "Match", range, weapon});
    GA::NewDesignEventMain({s_AnalyticsCategory_Single, prefix + "LVLScenario", level, range, score});
    GA::NewDesignEventMain({s_AnalyticsCategory_Single, prefix + "LVLScore", level, score, range});
    if (!MatchWon())
        return;
    // Tournament events are sent for wins alone. The event tells a win that fits the running
    // event's range and weapon from one that does not.
    std::string tournamentId;
    if (const PremiumTournamentUtils::TournamentEvent* event = ActiveTournament(tournamentId))
    {
        const bool valid = PremiumTournamentUtils::IsMatchValid(event, range, weapon);
        GA::NewDesignEventMain({s_AnalyticsCategory_Tournament, valid ? "WinMatchValid" : "WinMatchNoValid", tournamentId, level});
    }
}

void ksEndMatchFSM::UploadReplay()
{
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    if (!ksGameOptions::uploadReplayLogicMain() || !results || !results->playerReplay())
        return;
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData)
        return;
    const int level = CurrentPlayerLevel();
    // The threshold depends on both scenery and level. No entry means no upload, and a score equal
    // to the minimum is enough.
    const ksTDReplayConfigEntry* entry = titleData->replayConfig().GetEntry(results->sceneryId(), level);
    const float score = results->playerScore();
    if (!entry || score < entry->minScore())
    {
        Log::Info("[ksEndMatchFSM] The replay of " + results->sceneryId() + " is not uploaded (no threshold met).");
        return;
    }
    std::string file;
    try
    {
        // Both serializing and packing may throw. A failure costs just the upload: the function
        // returns normally and PreIdle goes on to the jingle and Idle.
        file = ZipUtils::Zip(ksReplayUtils::SerializeReplay(results->playerReplay().get()));
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string("[ksEndMatchFSM] The replay could not be packed: ") + e.what());
        return;
    }
    // The hash is taken over the packed string exactly as it is sent in "fileString", not over the
    // replay before packing, so the two fields have to change together.
    const nlohmann::json parameters = {
        {"scenary", results->sceneryId()},
        {"level", level},
        // The invariant culture, as every number the game sends.
        {"score", Invariant::FormatFloat(score)},
        {"fileString", file},
        {"sha1", Digest::Sha1Hex(file)},
        {"platform", s_Platform},
    };
    // Both callbacks are empty: the flow does not wait for the upload, and a failure is neither
    // retried nor shown to the player.
    ksPlayFabManager::ExecuteCloudScriptMain(s_CloudScript_WriteReplay, parameters, {}, {}, "");
}

void ksEndMatchFSM::PlayJingle()
{
    // Missing results are handled first, as a loss; the final branch catches what is neither won
    // nor drawn.
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    const SfxDescriptor* jingle = !results || results->matchLeft() ? &m_JingleLoseSfx
                                  : MatchWon()                     ? &m_JingleWinSfx
                                  : MatchDraw()                    ? &m_JingleDrawSfx
                                                                   : &m_JingleLoseSfx;
    SfxPlayer::PlayMain(jingle);
}

// ---------------------------------------------------------------------------------------
// Idle

void ksEndMatchFSM::Idle_Enter()
{
    Log::Info("[ksEndMatchFSM] === Idle ===");
    SwitchPanels(UIGroup::Group_1, {m_Pnl_MatchResult.Get(), m_Pnl_MatchResultNavbar.Get(), m_Pnl_Currency.Get(), m_Pnl_PlayerInfo.Get()});

    // Idle can be entered again after a failed report, so old connections are dropped before new
    // ones are made. Otherwise one press would run a handler twice.
    m_IdleConnections.clear();
    if (ksPnlInstructions* instructions = m_Pnl_Instructions.Get())
        m_IdleConnections.push_back(instructions->onProceedEvent().Connect(this, &ksEndMatchFSM::OnInstructionsProceed));
    if (ksPnlMatchResultNavbar* navbar = m_Pnl_MatchResultNavbar.Get())
    {
        m_IdleConnections.push_back(navbar->onProceedEvent().Connect(this, &ksEndMatchFSM::OnNavbarProceed));
        m_IdleConnections.push_back(navbar->onIncreasePrizeRequestedEvent().Connect(this, &ksEndMatchFSM::OnIncreasePrizeRequested));
    }
    // The order opening, closed, earned, failed is fixed: UnsubscribeRewardedAdEvents gives the
    // tokens back by index. The events are shared by all ad units, which is why each handler first
    // compares the name.
    m_AdTokens = {
        GoogleMobileAd::Subscribe_onRewardedAdOpeningEventMain([this](const std::string& n, const std::string&) { OnRewardedAdOpening(n); }),
        GoogleMobileAd::Subscribe_onRewardedAdClosedEventMain([this](const std::string& n, const std::string&) { OnRewardedAdClosed(n); }),
        GoogleMobileAd::Subscribe_onRewardedAdUserEarnedRewardEventMain(
            [this](const std::string& n, const std::string&) { OnRewardedAdEarnedReward(n); }),
        GoogleMobileAd::Subscribe_onRewardedAdFailedToShowEventMain(
            [this](const std::string& n, const std::string&) { OnRewardedAdFailedToShow(n); }),
    };

    RefreshIncreasePrizeOffer();
    if (ksPnlCurrency* currency = m_Pnl_Currency.Get())
        currency->ShowPlusButtons(false, false);
    // Shown after a win while the stored flag is set; OnInstructionsProceed clears that flag.
    if (ksPlayerUtils::showEndMatchInstructions() && MatchWon())
        if (ksPnlInstructions* instructions = m_Pnl_Instructions.Get())
            ksUI::Open(instructions);
}

void ksEndMatchFSM::RefreshIncreasePrizeOffer()
{
    ksPnlMatchResultNavbar* navbar = m_Pnl_MatchResultNavbar.Get();
    if (!navbar)
        return;
    const ksTDAdsEntry* entry = AdsUtils::GetTDAdsEntry(s_AdsEntry_Winner);
    if (entry)
        navbar->SetIncreasePrizePercentage(entry->reward());
    const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_AdsTimer_Winner);
    // The timer is the cooldown that RaiseIncreasePrizeCount starts after the last allowed ad. The
    // offer needs a win and a timer that is either not running or has run out; without a timer
    // there is no offer.
    const bool offered = entry && timer && (!timer->isActive() || timer->isExpired()) && MatchWon();
    navbar->SetIncreasePrizeAvailable(offered);
    // Kept apart from the offer because it can change while the screen is open: Idle_Update polls
    // it each frame.
    navbar->SetIncreasePrizeAdsAvailable(GoogleMobileAd::IsRewardedAdAvailableMain(s_AdUnit_BonusMatch));
}

void ksEndMatchFSM::Idle_Update()
{
    if (ksPnlMatchResultNavbar* navbar = m_Pnl_MatchResultNavbar.Get())
    {
        const bool available = GoogleMobileAd::IsRewardedAdAvailableMain(s_AdUnit_BonusMatch);
        // The navbar is touched only when the value changes, not on each frame.
        if (available != navbar->increasePrizeAdsAvailable())
            navbar->SetIncreasePrizeAdsAvailable(available);
    }
}

void ksEndMatchFSM::Idle_Exit()
{
    m_IdleConnections.clear();
    // Unsubscribing comes first so that no ad event arrives while the wait is being ended.
    // Clearing the wait flag also stops the watchdog, which tests it on its next frame.
    UnsubscribeRewardedAdEvents();
    EndRewardedAdWait();
}

void ksEndMatchFSM::UnsubscribeRewardedAdEvents()
{
    // The list holds either four tokens or none. OnDisable can therefore call this after Idle_Exit
    // has already emptied it, and nothing is unsubscribed twice.
    if (m_AdTokens.size() == 4)
    {
        GoogleMobileAd::Unsubscribe_onRewardedAdOpeningEventMain(m_AdTokens[0]);
        GoogleMobileAd::Unsubscribe_onRewardedAdClosedEventMain(m_AdTokens[1]);
        GoogleMobileAd::Unsubscribe_onRewardedAdUserEarnedRewardEventMain(m_AdTokens[2]);
        GoogleMobileAd::Unsubscribe_onRewardedAdFailedToShowEventMain(m_AdTokens[3]);
    }
    m_AdTokens.clear();
}

void ksEndMatchFSM::UnsubscribeInterstitialEvents()
{
    // LevelUpInterstitial calls this when its wait ends and OnDisable calls it again. Both tokens
    // are invalid by then, so the second call returns here.
    if (!m_InterstitialOpenedToken.IsValid() && !m_InterstitialClosedToken.IsValid())
        return;
    GoogleMobileAd::Unsubscribe_onInterstitialAdOpeningEventMain(m_InterstitialOpenedToken);
    GoogleMobileAd::Unsubscribe_onInterstitialAdClosedEventMain(m_InterstitialClosedToken);
    m_InterstitialOpenedToken = {};
    m_InterstitialClosedToken = {};
}

void ksEndMatchFSM::OnInstructionsProceed()
{
    if (ksPnlInstructions* instructions = m_Pnl_Instructions.Get())
        ksUI::Close(instructions);
    ksPlayerUtils::SetShowEndMatchInstructions(false);
}

void ksEndMatchFSM::OnNavbarProceed() { Proceed(); }

void ksEndMatchFSM::Proceed()
{
    // Calls come from the navbar, from an offer that cannot be met and from the last counted ad.
    // The state test drops a late call, which would otherwise enter RewardPlayer a second time.
    if (m_Fsm->currentState() == ksEndMatchFSMState::Idle)
        m_Fsm->ChangeState(ksEndMatchFSMState::RewardPlayer);
}

void ksEndMatchFSM::OnIncreasePrizeRequested()
{
    const ksTDAdsEntry* entry = AdsUtils::GetTDAdsEntry(s_AdsEntry_Winner);
    // A second press while an ad is pending is ignored, so one request is tracked at a time.
    if (!entry || m_WaitingForRewardedAd)
        return;
    // With every allowed ad watched, or none available, the button acts as a plain proceed. The
    // count is kept when the flow returns to Idle, so ads watched before a failed report still
    // count towards the limit.
    if (m_IncreasePrizeCount == entry->sequence() || !GoogleMobileAd::IsRewardedAdAvailableMain(s_AdUnit_BonusMatch))
    {
        Proceed();
        return;
    }
    if (ksUIPanel* loading = m_Pnl_Loading.Get())
        ksUI::Open(loading);
    // All flags are set before the ad is requested. The handlers ignore events while
    // m_WaitingForRewardedAd is false, so an event raised during the show call would be lost if
    // the flag were set afterwards.
    m_IdleAdsAlreadyHidden = false;
    m_IdleAdsSuccess = false;
    m_WaitingForRewardedAd = true;
    m_RewardedAdOpened = false;
    m_RewardedAdCounted = false;
    // Each request gets a new number. A watchdog left from an earlier request may still be waiting
    // for its next frame; it sees the changed number and ends instead of timing the new ad.
    StartCoroutine(RewardedAdWatchdog(++m_RewardedAdAttempt));
    GoogleMobileAd::ShowRewardedAdMain(s_AdUnit_BonusMatch);
}

// The ad adapter reports a failure to show, but an ad that never opens, or never closes,
// must not leave the result screen covered for good.
Coroutine ksEndMatchFSM::RewardedAdWatchdog(uint64_t i_Attempt)
{
    float waited = 0.0f;
    for (;;)
    {
        co_await NextFrame{};
        if (!m_WaitingForRewardedAd || m_RewardedAdAttempt != i_Attempt)
            co_return;
        waited += Engine::Get().deltaTime();
        // Both limits count from the request, not from the opening. An ad that has not opened is
        // given up at s_AdOpenTimeout, and one that did open at s_AdMaxDuration.
        if ((!m_RewardedAdOpened && waited >= s_AdOpenTimeout) || waited >= s_AdMaxDuration)
        {
            Log::Warning("[ksEndMatchFSM] The rewarded ad did not report back; the result screen is usable again.");
            // Going through the failure handler closes the overlay, resumes the music and ends the
            // wait. Events of this ad that arrive later are then ignored by the handlers' own
            // test.
            OnRewardedAdFailedToShow(s_AdUnit_BonusMatch);
            co_return;
        }
    }
}

void ksEndMatchFSM::OnRewardedAdOpening(const std::string& i_Name)
{
    if (i_Name != s_AdUnit_BonusMatch || !m_WaitingForRewardedAd)
        return;
    m_RewardedAdOpened = true;
    // Resumed by OnRewardedAdClosed or OnRewardedAdFailedToShow, whichever ends this ad.
    MusicPlayer::PauseMain();
}

void ksEndMatchFSM::OnRewardedAdEarnedReward(const std::string& i_Name)
{
    if (i_Name != s_AdUnit_BonusMatch || !m_WaitingForRewardedAd)
        return;
    AdjustHelper::NewSimpleEventMain("ADS_RewVid", "");
    FacebookManager::LogAppEventMain("ADS_RewVid", nullptr);
    // While the ad is still on screen the reward is just noted; the count goes up when
    // OnRewardedAdClosed finds this flag, after the overlay is closed.
    m_IdleAdsSuccess = true;
    if (m_IdleAdsAlreadyHidden)
        RaiseIncreasePrizeCount();
}

void ksEndMatchFSM::OnRewardedAdClosed(const std::string& i_Name)
{
    if (i_Name != s_AdUnit_BonusMatch || !m_WaitingForRewardedAd)
        return;
    m_IdleAdsAlreadyHidden = true;
    if (ksUIPanel* loading = m_Pnl_Loading.Get())
        ksUI::Close(loading);
    MusicPlayer::UnPauseMain();
    // A close without a noted reward ends the wait and leaves the count as it was, so the player
    // may ask for another ad.
    if (m_IdleAdsSuccess)
        RaiseIncreasePrizeCount();
    else
        m_WaitingForRewardedAd = false;
}

void ksEndMatchFSM::OnRewardedAdFailedToShow(const std::string& i_Name)
{
    if (i_Name != s_AdUnit_BonusMatch || !m_WaitingForRewardedAd)
        return;
    m_IdleAdsSuccess = false;
    MusicPlayer::UnPauseMain();
    EndRewardedAdWait();
}

// Ends a pending wait without a reward. The test matters because m_Pnl_Loading is a shared static
// panel: without a wait of this flow it is left alone, as someone else may have opened it.
void ksEndMatchFSM::EndRewardedAdWait()
{
    if (!m_WaitingForRewardedAd)
        return;
    m_WaitingForRewardedAd = false;
    if (ksUIPanel* loading = m_Pnl_Loading.Get())
        ksUI::Close(loading);
}

void ksEndMatchFSM::RaiseIncreasePrizeCount()
{
    // One requested ad raises the count at most once; OnIncreasePrizeRequested resets the flag for
    // the next one.
    if (m_RewardedAdCounted)
        return;
    m_RewardedAdCounted = true;
    m_WaitingForRewardedAd = false;
    ++m_IncreasePrizeCount;
    const ksMatchModule* match = Module<ksMatchModule>();
    const std::string range = match ? match->sceneryId() : std::string();
    const std::string level = std::to_string(CurrentPlayerLevel());
    GA::NewDesignEventMain({s_AnalyticsCategory_Single, "VideoPrizeIncrease", range, level});
    std::string tournamentId;
    if (const PremiumTournamentUtils::TournamentEvent* event = ActiveTournament(tournamentId))
    {
        const bool valid = match && PremiumTournamentUtils::IsMatchValid(event, match->sceneryId(), match->weaponId());
        GA::NewDesignEventMain({s_AnalyticsCategory_Tournament, valid ? "IncreaseValid" : "IncreaseNoValid", tournamentId, level});
    }
    const ksTDAdsEntry* entry = AdsUtils::GetTDAdsEntry(s_AdsEntry_Winner);
    if (!entry)
        return;
    // The card gets the total and not the step: with a reward of 50, the first ad shows 50 and the
    // second 100.
    if (ksPnlMatchResult* card = m_Pnl_MatchResult.Get())
        card->SetPrizeIncPercentage(m_IncreasePrizeCount * entry->reward());
    // With a sequence of 2, the first ad leaves the player in Idle with the offer still open. The
    // second starts the cooldown timer and moves on to RewardPlayer without another press.
    if (m_IncreasePrizeCount >= entry->sequence())
    {
        if (const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_AdsTimer_Winner))
        {
            timer->Reset(timer->duration());
            timer->SetIsActive(true);
        }
        Proceed();
    }
}

// ---------------------------------------------------------------------------------------
// RewardPlayer

void ksEndMatchFSM::RewardPlayer_Enter()
{
    Log::Info("[ksEndMatchFSM] === RewardPlayer ===");
    // Reset on each entry, since the state can be entered again after a failed report. The navbar
    // is left out of the panels below because the choice to proceed has been made.
    m_RewardPlayer_ProceedTriggered = false;
    m_RewardPlayer_CanProceed = false;
    SwitchPanels(UIGroup::Group_1, {m_Pnl_MatchResult.Get(), m_Pnl_Currency.Get(), m_Pnl_PlayerInfo.Get()});
    SendMatchPlayed();
}

nlohmann::json ksEndMatchFSM::BuildMatchPlayedParameters() const
{
    const ksMatchModule* match = Module<ksMatchModule>();
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    // Null tells SendMatchPlayed that there is nothing to report, and it then leads the player to
    // the menu.
    if (!match || !results)
        return nullptr;
    // All values are sent as strings, numbers and flags included. A match the player left goes out
    // as "lost" with "matchLeft" set to "true". The ad count is read at each send, so ads watched
    // after a return to Idle are included in the next report.
    return {
        {"sceneryId", match->sceneryId()},
        {"weaponId", match->weaponId()},
        {"result", MatchWon() ? "won" : MatchDraw() ? "draw" : "lost"},
        // Scores in the invariant culture: a device set to a decimal comma must not change them.
        {"playerScore", Invariant::FormatFloat(results->playerScore())},
        {"opponentScore", Invariant::FormatFloat(results->opponentScore())},
        {"shots", std::to_string(results->numRounds())},
        {"perfectHit", std::to_string(results->playerPerfectHitCount())},
        {"targetHit", std::to_string(results->playerTargetHitCount())},
        {"adWatched", std::to_string(m_IncreasePrizeCount)},
        {"isTraining", Flag(match->isTraining())},
        {"matchLeft", Flag(results->matchLeft())},
        {"matchId", m_MatchId},
    };
}

void ksEndMatchFSM::SendMatchPlayed()
{
    nlohmann::json parameters = BuildMatchPlayedParameters();
    if (parameters.is_null())
    {
        Log::Error("[ksEndMatchFSM] No match to report; back to the main menu.");
        // No dialog is shown here: RewardPlayer_Update sees the flag and loads the main menu.
        m_RewardPlayer_CanProceed = true;
        return;
    }
    // One report at a time. Both callbacks clear the flag before anything else, so a retry started
    // from the error dialog gets past this test.
    if (m_ReportInFlight)
        return;
    if (ksPnlEndMatchLoading* overlay = m_Pnl_EndMatchLoading.Get())
        ksUI::Open(overlay);
    GA::NewDesignEventMain({s_AnalyticsCategory_Check, s_CloudScript_MatchPlayed, "Start"});
    m_ReportInFlight = true;
    // The call can outlast the scene. The callbacks hold a weak reference and do nothing once the
    // flow is gone, where a captured "this" would dangle.
    WeakRef<ksEndMatchFSM> self(this);
    auto onSuccess = [self](const nlohmann::json& i_Result) {
        ksEndMatchFSM* flow = self.Get();
        if (!flow)
            return;
        flow->m_ReportInFlight = false;
        // A reply that cannot be built into a result is handled like a failed call, only without
        // an error object, and so ends in the dialog with the retry button.
        std::optional<ksMatchPlayedResult> result = ksMatchPlayedResult::Build(&i_Result);
        if (result)
            flow->OnMatchPlayedSucceeded(*result);
        else
            flow->OnMatchPlayedFailed(nullptr);
    };
    auto onFail = [self](const BackendError* i_Error) {
        if (ksEndMatchFSM* flow = self.Get())
        {
            flow->m_ReportInFlight = false;
            flow->OnMatchPlayedFailed(i_Error);
        }
    };
    ksPlayFabManager::ExecuteCloudScriptMain(s_CloudScript_MatchPlayed, std::move(parameters), std::move(onSuccess), std::move(onFail), "");
}

void ksEndMatchFSM::OnMatchPlayedFailed(const BackendError* i_Error)
{
    if (ksPnlEndMatchLoading* overlay = m_Pnl_EndMatchLoading.Get())
        ksUI::Close(overlay);
    GA::NewDesignEventMain({s_AnalyticsCategory_Check, s_CloudScript_MatchPlayed, "End", "Error", ErrorCodeName(i_Error)});
    // This error offers a session restart and no way back to the result screen, hence the null
    // close callback.
    if (i_Error && i_Error->code == s_ErrorCode_NotAuthenticated)
    {
        ShowDialog(s_LabelId_NotAuthenticatedTitle, s_LabelId_NotAuthenticatedMessage, s_LabelId_Restart,
                   [this] {
                       CloseDialog();
                       ksSessionManager::RestartMain();
                   },
                   nullptr);
        return;
    }
    // The button sends the report again without leaving RewardPlayer. Closing the dialog goes back
    // to Idle, where proceeding enters RewardPlayer anew and sends it from there. Both use the id
    // made in Awake.
    ShowDialog(s_LabelId_ConnectionErrorTitle, s_LabelId_ConnectionErrorMessage, s_LabelId_Retry,
               [this] {
                   GA::NewDesignEventMain({s_AnalyticsCategory_Check, s_CloudScript_MatchPlayed, "Retry"});
                   CloseDialog();
                   SendMatchPlayed();
               },
               [this] {
                   CloseDialog();
                   m_Fsm->ChangeState(ksEndMatchFSMState::Idle);
               });
}

void ksEndMatchFSM::ShowDialog(const std::string& i_Title, const std::string& i_Message, const std::string& i_Button,
                               std::function<void()> i_OnButton, std::function<void()> i_OnClose)
{
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    if (!dialog)
    {
        // Without the dialog: back to the result screen where there is a way back (a retry at
        // once could spin on a lasting failure), else the button's own choice.
        Log::Error("[ksEndMatchFSM] No dialog to show " + i_Title + ".");
        // A connection error has a close callback, so it returns to Idle. The authentication error
        // passes none, so its button action runs and restarts the session.
        if (i_OnClose)
            i_OnClose();
        else if (i_OnButton)
            i_OnButton();
        return;
    }
    ksDialogConfig config(i_Title, i_Message);
    // The callers pass label ids rather than finished text, so both have to be localized.
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.AddEntry(i_Button, "", std::move(i_OnButton));
    config.SetCloseCallback(std::move(i_OnClose));
    dialog->Config(config);
    ksUI::Open(dialog);
}

void ksEndMatchFSM::CloseDialog()
{
    if (ksPnlDialog* dialog = m_Pnl_Dialog.Get())
        ksUI::Close(dialog);
}

void ksEndMatchFSM::OnMatchPlayedSucceeded(const ksMatchPlayedResult& i_Result)
{
    GA::NewDesignEventMain({s_AnalyticsCategory_Check, s_CloudScript_MatchPlayed, "End", "Success"});
    if (ksPnlEndMatchLoading* overlay = m_Pnl_EndMatchLoading.Get())
        ksUI::Close(overlay);
    if (m_Result)
        return; // the verdict of this match has been applied already
    // Copied to the heap because the argument is a local of the callback, while the coroutines
    // started below go on reading the result over many frames.
    m_Result = std::make_shared<ksMatchPlayedResult>(i_Result);
    // Statistics, victories and weapons are updated before the first wait, so they are in place
    // even if the scene ends during the animations. XP, level and balances are left to the
    // coroutines, which change them in step with what is shown.
    ApplyMatchPlayed(i_Result);
    m_RewardRoutine = StartCoroutine(RewardSequence(m_Result));
}

void ksEndMatchFSM::ApplyMatchPlayed(const ksMatchPlayedResult& i_Result)
{
    const ksMatchModule* match = Module<ksMatchModule>();
    const std::string sceneryId = match ? match->sceneryId() : std::string();
    const std::string weaponId = match ? match->weaponId() : std::string();
    if (MatchWon())
        ksRateAppUtils::RegisterWin();
    if (ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
    {
        const GameCategory category = SceneryUtils::GetSceneryCategory(sceneryId);
        if (MatchWon())
            playerData->victories().AddWin(category, sceneryId, weaponId);
        else if (MatchDraw())
            playerData->victories().AddDraw(category, sceneryId, weaponId);
        else
            playerData->victories().AddLose(category, sceneryId, weaponId);
    }
    // Present only when the reply names a weapon; otherwise the equipped one stays.
    if (i_Result.equippedWeapon())
        WeaponUtils::SetEquippedWeaponId(*i_Result.equippedWeapon());
    // The maintenance value belongs to the weapon used in this match, which may differ from the
    // one equipped just above.
    if (ksPDPlayerWeapon* weapon = WeaponUtils::GetPDPlayerWeapon(weaponId))
        weapon->SetMaintenance(i_Result.weaponMaintenance());
    if (ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain())
    {
        // These overwrite the local counters with the reply's values instead of adding to them, so
        // they end at the back end's numbers. XP is missing on purpose: RewardSequence adds it
        // later.
        statistics->SetMatchPlayed(i_Result.matchPlayed());
        statistics->SetMatchWon(i_Result.matchWon());
        statistics->SetPerfectHit(i_Result.perfectHit());
        statistics->SetTargetHit(i_Result.targetHit());
        statistics->SetTotalShot(i_Result.shots());
    }
    if (const std::optional<ksFortuneWheelResult>& wheel = i_Result.wheelResult(); wheel && wheel->spinResultCount() > 0)
        if (ksFortuneWheelModule* module = Module<ksFortuneWheelModule>())
            module->SetResult(*wheel);
    for (int i = 0; i < i_Result.unlockedAchievementCount(); ++i)
        ksAchievementUnlocker::UnlockMain(i_Result.GetUnlockedAchievement(i));
    // One round for each level gained, so a jump reports the levels in between as well. Level 7
    // with 2 levels gained runs for 6 and 7; with none gained the loop would start at 8 and does
    // not run.
    for (int level = i_Result.level() - i_Result.levelUp() + 1; level <= i_Result.level(); ++level)
    {
        GA::NewDesignEventMain({s_AnalyticsCategory_Single, "LevelUp", std::to_string(level)});
        const std::string name = LevelEventName(level);
        AdjustHelper::NewSimpleEventMain(name, "");
        FacebookManager::LogAppEventMain(name, nullptr);
    }
}

void ksEndMatchFSM::RewardPlayer_Update()
{
    // RewardSequence and SendMatchPlayed just raise the first flag; the change of state is made
    // here. The second flag keeps the check event and the scene load to a single time.
    if (!m_RewardPlayer_CanProceed || m_RewardPlayer_ProceedTriggered)
        return;
    m_RewardPlayer_ProceedTriggered = true;
    SendCheckEvent();
    m_Fsm->ChangeState(ksEndMatchFSMState::LoadMainMenu);
}

void ksEndMatchFSM::SendCheckEvent()
{
    if (!Module<ksMatchResultsModule>())
        return;
    // RewardSequence has added the XP by now, so after a level-up this is the new level, unlike
    // the one in SendMatchEndEvents.
    const std::string level = std::to_string(CurrentPlayerLevel());
    if (MatchWon())
        GA::NewDesignEventMain({s_AnalyticsCategory_Single, "CheckWin", m_IncreasePrizeCount > 0 ? "VideoCollect" : "NoVideoCollect", level});
    else if (MatchDraw())
        GA::NewDesignEventMain({s_AnalyticsCategory_Single, "CheckDraw", level});
    else
        GA::NewDesignEventMain({s_AnalyticsCategory_Single, "CheckLose", level});
}

// Plays the rewards in order and then lets the state go on. The currency animation and the XP gain
// start together; the level-up panel, or a short wait in its place, follows when the coins are
// done. m_RewardPlayer_CanProceed has to be raised at the end of both branches, or the player
// would be stuck in this state.
Coroutine ksEndMatchFSM::RewardSequence(std::shared_ptr<ksMatchPlayedResult> i_Result)
{
    co_await WaitForSeconds(m_WaitTimeBeforeStartReward);
    ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Taken before AddXp changes them, because LevelUpSequence animates from these values to the
    // new ones.
    const int oldLevel = statistics ? statistics->level() : 1;
    const int oldXp = statistics ? statistics->xpPoints() : 0;

    // Shared between two coroutines that may end at different times, so neither may own the flag
    // alone.
    auto currencyDone = std::make_shared<bool>(false);
    StartCoroutine(CurrencyAnimation(i_Result, currencyDone));
    if (i_Result->xpGained() > 0 && statistics)
    {
        statistics->AddXp(i_Result->xpGained());
        // The back end's level is the one that counts, should the two level tables differ.
        if (i_Result->level() > 0 && statistics->level() != i_Result->level())
            statistics->SetLevel(i_Result->level());
        SfxPlayer::PlayMain(&m_XpGainedSfx);
    }
    auto currencyFinished = [currencyDone] { return *currencyDone; };
    co_await WaitUntil(currencyFinished);

    // The reply decides whether there was a level-up, not a comparison of the old and new local
    // levels.
    if (m_Pnl_LevelUp && i_Result->levelUp() > 0)
    {
        co_await WaitForSeconds(m_WaitTimeBeforeLevelUpPanel);
        CoroutineHandle levelUp = StartCoroutine(LevelUpSequence(oldLevel, oldXp));
        co_await WaitForRoutine(levelUp);
    }
    else
    {
        // LoadMainMenu_Enter opens whichever panel is chosen here; the level-up branch chooses its
        // own in LevelUpSequence.
        m_Pnl_LoadingToMainMenu = m_Pnl_EndMatchLoading.Get();
        co_await WaitForSeconds(m_WaitTimeBeforeLoadingMenu);
    }
    m_RewardPlayer_CanProceed = true;
}

// Fills the XP bar from the old values to the new ones, waits for the proceed button, then shows
// new sceneries and the level-up ad one after the other. The first loop runs once per frame until
// the target level is reached, the second fills the last bar up to the target XP.
Coroutine ksEndMatchFSM::LevelUpSequence(int i_OldLevel, int i_OldXp)
{
    ksPnlLevelUp* panel = m_Pnl_LevelUp.Get();
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    if (panel)
    {
        ksUI::Open(panel);
        panel->SetProceedButtonVisible(false);
        // RewardSequence has already raised the statistics, so they hold the end of the animation
        // and not its start.
        const int targetLevel = statistics ? statistics->level() : 1;
        const int targetXp = statistics ? statistics->xpPoints() : 0;
        if (targetLevel >= 3)
            ksPlayerUtils::SetShowGuestAlert(true);
        int level = i_OldLevel;
        int shown = i_OldXp;
        float counter = static_cast<float>(i_OldXp);
        panel->SetLevel(level, false);
        panel->SetXp(shown, PlayerLevel::ComputeNextLevelXp(level));
        // Without growth the bar jumps to where it ends.
        const bool grows = m_XpGrowthRate > 0.0f && std::isfinite(m_XpGrowthRate);
        while (level < targetLevel)
        {
            co_await NextFrame{};
            // The panel may be destroyed during any wait, so the pointer is fetched again after
            // each one. Leaving here also skips the sceneries and the ad; RewardSequence, waiting
            // on this routine, then goes on to the menu.
            if (!(panel = m_Pnl_LevelUp.Get()))
                co_return;
            int next = PlayerLevel::ComputeNextLevelXp(level);
            // The counter keeps fractions that the whole number shown would lose in short frames.
            // At 100 XP a second and 0.05 s a frame it gains 5: from 90 of 100 it goes to 95, then
            // 100, which raises the level and restarts at 0. Without growth the counter is set to
            // the limit, so one level passes per frame; the floor of 0 keeps that true for a
            // negative limit.
            counter = grows ? counter + Engine::Get().deltaTime() * m_XpGrowthRate : static_cast<float>(std::max(next, 0));
            shown = std::min(static_cast<int>(counter), next);
            if (static_cast<int>(counter) >= next)
            {
                ++level;
                shown = 0;
                counter = 0.0f;
                next = PlayerLevel::ComputeNextLevelXp(level);
                panel->SetLevel(level, true);
                SfxPlayer::PlayMain(&m_LevelUpSfx);
            }
            panel->SetXp(shown, next);
        }
        const int next = PlayerLevel::ComputeNextLevelXp(targetLevel);
        // Starts at 0 after a level-up in the loop above, or at the old XP when that loop did not
        // run. If the bar already stands at or past the target, the next loop is skipped.
        counter = static_cast<float>(shown);
        while (shown < targetXp)
        {
            co_await NextFrame{};
            if (!(panel = m_Pnl_LevelUp.Get()))
                co_return;
            counter = grows ? counter + Engine::Get().deltaTime() * m_XpGrowthRate : static_cast<float>(targetXp);
            shown = std::min(static_cast<int>(counter), targetXp);
            panel->SetXp(shown, next);
        }
        panel->SetProceedButtonVisible(true);
        // Cleared before connecting, so an earlier press cannot end the wait. The button itself
        // becomes visible only now that the bar is full.
        m_LevelUpProceedPressed = false;
        m_LevelUpProceedConnection = panel->onProceedEvent().Connect([this] { m_LevelUpProceedPressed = true; });
        auto pressed = [this] { return m_LevelUpProceedPressed; };
        co_await WaitUntil(pressed);
        m_LevelUpProceedConnection.Disconnect();
        if ((panel = m_Pnl_LevelUp.Get()))
            ksUI::Close(panel);
    }

    // The result panels are cleared here, so the menu's own loading panel replaces the end-match
    // overlay as the cover for the scene change.
    m_Pnl_LoadingToMainMenu = m_Pnl_LoadingMenu.Get();
    ClearGroup(UIGroup::Group_1);
    CoroutineHandle sceneries = StartCoroutine(NewSceneriesSequence());
    // Awaited before the ad starts, so the ad cannot cover a scenery panel that still waits for a
    // press.
    co_await WaitForRoutine(sceneries);
    CoroutineHandle interstitial = StartCoroutine(LevelUpInterstitial());
    co_await WaitForRoutine(interstitial);
}

Coroutine ksEndMatchFSM::NewSceneriesSequence()
{
    if (!m_Pnl_SceneryUnlocked)
        co_return;
    const std::vector<std::string> sceneries = FindNewlyReachableSceneries(CurrentPlayerLevel());
    bool first = true;
    for (const std::string& id : sceneries)
    {
        // Unknown ids are skipped before the pause below, so they cause no empty wait; the pause
        // falls between two shown sceneries, not before the first.
        if (!SceneryUtils::GetTDScenery(id))
            continue;
        if (!first)
            co_await WaitForSeconds(m_WaitTimeBetweenNewSceneries);
        first = false;
        ksPnlSceneryUnlocked* panel = m_Pnl_SceneryUnlocked.Get();
        if (!panel)
            co_return;
        ksUI::Open(panel);
        // The same panel serves each scenery in turn, so an animation left from the previous one
        // is stopped before the content changes.
        panel->StopEnterAnimation();
        panel->SetScenery(id);
        co_await NextFrame{};
        if (!(panel = m_Pnl_SceneryUnlocked.Get()))
            co_return;
        auto entered = std::make_shared<bool>(false);
        panel->EnterAnimation([entered] { *entered = true; });
        WeakRef<ksPnlSceneryUnlocked> weak(panel);
        // A panel hidden meanwhile drops the animation's callback: that ends the wait too.
        auto enterDone = [entered, weak] { return *entered || !weak || !weak->enterAnimationPlaying(); };
        co_await WaitUntil(enterDone);
        if (!(panel = m_Pnl_SceneryUnlocked.Get()))
            co_return;
        // Connected after the entrance has ended, so a press during the animation does not dismiss
        // the scenery. The reset is needed because the flag is still true from the scenery before.
        m_SceneryProceedPressed = false;
        m_SceneryProceedConnection = panel->onProceedEvent().Connect([this] { m_SceneryProceedPressed = true; });
        auto pressed = [this] { return m_SceneryProceedPressed; };
        co_await WaitUntil(pressed);
        m_SceneryProceedConnection.Disconnect();
        if ((panel = m_Pnl_SceneryUnlocked.Get()))
            ksUI::Close(panel);
    }
}

Coroutine ksEndMatchFSM::LevelUpInterstitial()
{
    // Players in the spenders segment see no ad here. Without an available ad the routine ends at
    // once and the flow goes on to the menu.
    if (PlayFabManager::IsInSegmentByNameMain(s_Segment_Spenders) || !GoogleMobileAd::IsInterstitialAdAvailableMain(s_AdUnit_LevelUp))
        co_return;
    // Flags and subscriptions come before the show call, so an event raised during that call is
    // not missed.
    m_InterstitialOpened = false;
    m_InterstitialClosed = false;
    m_InterstitialOpenedToken = GoogleMobileAd::Subscribe_onInterstitialAdOpeningEventMain([this](const std::string& n, const std::string&) {
        if (n == s_AdUnit_LevelUp)
            m_InterstitialOpened = true;
    });
    m_InterstitialClosedToken = GoogleMobileAd::Subscribe_onInterstitialAdClosedEventMain([this](const std::string& n, const std::string&) {
        if (n == s_AdUnit_LevelUp)
            m_InterstitialClosed = true;
    });
    MusicPlayer::PauseMain();
    GoogleMobileAd::ShowInterstitialAdMain(s_AdUnit_LevelUp);
    // The adapter reports no failure to show an interstitial: an ad that has not opened in
    // time, or never closes, is given up so the way to the menu stays open.
    auto waited = std::make_shared<float>(0.0f);
    // Each call adds one frame's time, so the predicate may be evaluated just once per frame; a
    // second caller would halve the timeouts. The time sits behind a shared pointer so that copies
    // of the lambda go on with the same total.
    auto over = [this, waited] {
        *waited += Engine::Get().deltaTime();
        return m_InterstitialClosed || (!m_InterstitialOpened && *waited >= s_AdOpenTimeout) || *waited >= s_AdMaxDuration;
    };
    co_await WaitUntil(over);
    UnsubscribeInterstitialEvents();
    // The ad is reported as watched only when its close event came, not when the wait ran out.
    if (m_InterstitialClosed)
    {
        AdjustHelper::NewSimpleEventMain("ADS_Vid", "");
        FacebookManager::LogAppEventMain("ADS_Vid", nullptr);
    }
    else
        Log::Warning("[ksEndMatchFSM] The level-up interstitial did not report back; going on.");
    MusicPlayer::UnPauseMain();
}

// Counts the prize down while coins fly to the winner, or to both players on a draw, then changes
// the balances and lets the coins burst. Each way out must set o_Done, because RewardSequence
// waits on it without a time limit.
Coroutine ksEndMatchFSM::CurrencyAnimation(std::shared_ptr<ksMatchPlayedResult> i_Result, std::shared_ptr<bool> o_Done)
{
    const ksMatchModule* match = Module<ksMatchModule>();
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    if (!i_Result || !match || !results)
    {
        *o_Done = true;
        co_return;
    }
    const ksTDScenery* scenery = SceneryUtils::GetTDScenery(match->sceneryId());
    ksPnlMatchResult* card = m_Pnl_MatchResult.Get();
    if (card)
    {
        // After a win the countdown starts at the coins in the reply. Otherwise it starts at the
        // scenery's prize, or at 0 when the scenery is unknown. The countdown is not awaited and
        // runs beside the coin flight.
        const int prize = MatchWon() ? i_Result->rewardCoins() : scenery ? scenery->prize() : 0;
        StartCoroutine(PrizeCountdown(prize));
    }
    SceneObject* prizeAnchor = card ? card->prizeAnchor() : nullptr;
    if (!MatchDraw())
    {
        // Null when there is no card. Both effects then report themselves as done at once, and the
        // balances still change.
        SceneObject* winner = card ? (MatchWon() ? card->playerAnchor() : card->opponentAnchor()) : nullptr;
        std::function<bool()> flown = PlayCoinFlight(prizeAnchor, winner);
        co_await WaitUntil(flown);
        std::function<bool()> burst = PlayCoinsBurst(winner);
        // Placed between flight and burst, so the balance changes as the coins arrive.
        MirrorBalances(*i_Result);
        co_await WaitUntil(burst);
    }
    else
    {
        SceneObject* player = card ? card->playerAnchor() : nullptr;
        SceneObject* opponent = card ? card->opponentAnchor() : nullptr;
        std::function<bool()> first = PlayCoinFlight(prizeAnchor, player);
        std::function<bool()> second = PlayCoinFlight(prizeAnchor, opponent);
        // Both flights run at the same time and the slower one ends the wait.
        auto flown = [first, second] { return first() && second(); };
        co_await WaitUntil(flown);
        std::function<bool()> burstPlayer = PlayCoinsBurst(player);
        std::function<bool()> burstOpponent = PlayCoinsBurst(opponent);
        // Called once although two bursts play, since the balances belong to the local player
        // alone.
        MirrorBalances(*i_Result);
        auto burstsDone = [burstPlayer, burstOpponent] { return burstPlayer() && burstOpponent(); };
        co_await WaitUntil(burstsDone);
    }
    co_await WaitForSeconds(m_WaitTimeAfterCurrencyReward);
    *o_Done = true;
}

Coroutine ksEndMatchFSM::PrizeCountdown(int i_Prize)
{
    // A negative time counts as 0: the loop is skipped and the prize goes straight to 0.
    const float duration = std::max(m_PrizeAnimationTime, 0.0f);
    if (ksPnlMatchResult* card = m_Pnl_MatchResult.Get())
        card->SetPrize(i_Prize);
    float elapsed = 0.0f;
    while (elapsed < duration)
    {
        co_await NextFrame{};
        elapsed += Engine::Get().deltaTime();
        ksPnlMatchResult* card = m_Pnl_MatchResult.Get();
        if (!card)
            co_return;
        // Halfway through, a prize of 200 shows 200 - 100 = 100. The last step sets 0 directly,
        // because the elapsed time usually overshoots the duration.
        card->SetPrize(elapsed >= duration ? 0 : i_Prize - MathUtils::IntLerp(0, i_Prize, elapsed / duration));
    }
    if (ksPnlMatchResult* card = m_Pnl_MatchResult.Get())
        card->SetPrize(0);
}

// The balances as the back end has already changed them: every outcome, since a level-up pays
// its coins and bucks on a lost match too (amounts of 0 change nothing).
void ksEndMatchFSM::MirrorBalances(const ksMatchPlayedResult& i_Result)
{
    const ksMatchModule* match = Module<ksMatchModule>();
    const std::string sceneryId = match ? match->sceneryId() : std::string();
    // Match coins and level-up coins are booked together under the match; the bucks alone are
    // booked as a level-up.
    ksPlayFabEconomy::AddCurrencyMain(Currency::s_CoinsCode, i_Result.rewardCoins() + i_Result.levelUpRewardCoins(), "1vs1", sceneryId);
    ksPlayFabEconomy::AddCurrencyMain(Currency::s_BucksCode, i_Result.levelUpRewardBucks(), "LevelUp", "LevelUp");
}

// Starts a pooled coin between two anchors and returns a test the caller can wait on. When the
// template, an anchor or the spawned effect is missing, the returned test is true at once, so a
// missing visual cannot hold up the reward flow.
std::function<bool()> ksEndMatchFSM::PlayCoinFlight(SceneObject* i_From, SceneObject* i_To)
{
    ksCurrencyMovementEffect* effectTemplate = m_CurrencyMovementEffect.Get();
    // The coin flies beside its template (on the interface), between the anchors as placed there.
    Transform* layer = effectTemplate ? effectTemplate->gameObject()->transform().parent() : nullptr;
    ksCurrencyMovementEffect* effect =
        effectTemplate && i_From && i_To
            ? ObjectPool::SpawnMain(effectTemplate, layer ? &layer->gameObject() : nullptr, Vector3::zero(), Quaternion::identity())
            : nullptr;
    if (!effect)
        return [] { return true; };
    effect->gameObject()->SetActive(true);
    const Vector3 from = i_From->transform().position();
    const Vector3 to = i_To->transform().position();
    // The effect is spawned under the layer, so world positions are converted to the layer's local
    // space. Without a layer the world positions are used as they are.
    effect->SetPositionData(layer ? layer->InverseTransformPoint(from) : from, layer ? layer->InverseTransformPoint(to) : to);
    auto done = std::make_shared<bool>(false);
    effect->Play([done] { *done = true; }, {});
    // The test holds the effect weakly, because it can be destroyed while a coroutine is still
    // polling.
    return [done, weak = WeakRef<Effect>(effect)] { return EffectDone(done, weak); };
}

// Follows the same contract as PlayCoinFlight, but plays at a single anchor.
std::function<bool()> ksEndMatchFSM::PlayCoinsBurst(SceneObject* i_At)
{
    Effect* effectTemplate = m_CoinsEffect.Get();
    if (!effectTemplate || !i_At)
        return [] { return true; };
    Transform* layer = effectTemplate->gameObject()->transform().parent();
    Effect* effect = ObjectPool::SpawnMain(effectTemplate, layer ? &layer->gameObject() : nullptr, Vector3::zero(), Quaternion::identity());
    if (!effect)
        return [] { return true; };
    effect->gameObject()->SetActive(true);
    const Vector3 at = i_At->transform().position();
    effect->SetTargetTransform(layer ? layer->InverseTransformPoint(at) : at, Quaternion::identity(), nullptr);
    auto done = std::make_shared<bool>(false);
    effect->Play([done] { *done = true; }, {});
    return [done, weak = WeakRef<Effect>(effect)] { return EffectDone(done, weak); };
}

bool ksEndMatchFSM::EffectDone(const std::shared_ptr<bool>& i_Flag, const WeakRef<Effect>& i_Effect)
{
    // An effect stopped or destroyed before its end never calls back.
    return *i_Flag || !i_Effect || !i_Effect->isPlaying();
}

// Lists the sceneries whose entry level is exactly i_Level, in title-data order. Training
// sceneries and the tutorial one are left out.
std::vector<std::string> ksEndMatchFSM::FindNewlyReachableSceneries(int i_Level)
{
    std::vector<std::string> found;
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData)
        return found;
    const ksTDSceneries& sceneries = titleData->sceneries();
    for (int i = 0; i < sceneries.sceneriesCount(); ++i)
    {
        const ksTDScenery* scenery = sceneries.GetScenery(i);
        if (!scenery || scenery->useInTraining() || scenery->id() == SceneryUtils::s_TutorialSceneryId || scenery->entryLevel() != i_Level)
            continue;
        // A scenery counts as reachable only when the player owns at least one weapon of its
        // category.
        if (WeaponUtils::GetPlayerWeaponCount(scenery->category()) > 0)
            found.push_back(scenery->id());
    }
    return found;
}

// ---------------------------------------------------------------------------------------
// Leaving

void ksEndMatchFSM::LoadMainMenu_Enter()
{
    Log::Info("[ksEndMatchFSM] === LoadMainMenu ===");
    // Set during RewardPlayer by the branch that was played. When the flow comes straight from
    // startingState no branch has chosen one, and the null test skips the opening.
    if (ksUIPanel* panel = m_Pnl_LoadingToMainMenu.Get())
        ksUI::Open(panel);
    MusicPlayer::StopMain();
    MusicPlayer::SetPlaylistMain(nullptr);
    ksMainMenuModule* menu = Module<ksMainMenuModule>();
    const ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    // Both modules are needed. The last match is handed over here because the menu scene cannot
    // ask this flow for it once the scene has changed.
    if (menu && results)
    {
        menu->SetComingFromMatch(true);
        menu->SetLastMatchWon(MatchWon());
        menu->SetLastMatchDraw(MatchDraw());
        menu->SetLastMatchLost(MatchLost());
        menu->SetLastMatchCategory(results->category());
        menu->SetLastWeaponUsed(results->playerWeapon());
        menu->SetLastSceneryPlayed(results->sceneryId());
    }
    Engine::Get().LoadScene(SceneName::GetSceneName(GameScene::MainMenu), LoadSceneMode::Single);
}

void ksEndMatchFSM::LoadAssetDownload_Enter()
{
    Log::Info("[ksEndMatchFSM] === LoadAssetDownload ===");
    MusicPlayer::StopMain();
    MusicPlayer::SetPlaylistMain(nullptr);
    if (ksMainMenuModule* menu = Module<ksMainMenuModule>())
    {
        // Unlike LoadMainMenu_Enter, this wipes the memory of the last match, so the menu does not
        // treat the tutorial as a match the player comes back from.
        menu->SetComingFromMatch(false);
        menu->SetLastMatchWon(false);
        menu->SetLastMatchDraw(false);
        menu->SetMode(ksMainMenuMode::Default);
        menu->SetLastMatchLost(false);
        menu->SetLastMatchCategory(GameCategory::None);
    }
    Engine::Get().LoadScene(SceneName::GetSceneName(GameScene::AssetDownload), LoadSceneMode::Single);
}
