/*
 * Takes the player from choosing a range to the loading of the match, and runs training and the
 * weapon grid beside it. The chosen range and weapon are written into ksMatchModule, which the
 * search, the payment and the scene loading read later. The search asks a cloud function
 * repeatedly for an opponent with a usable replay; Versus then waits for both the payment and its
 * animation. The discount count earned with rewarded ads travels from the range screen to the
 * payment. Cloud answers and dialog buttons find the states through weak references, because the
 * menu may be gone by then.
 */
#include "game/menu/match/ksMenuMatchStates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/results/ksBuyWeaponRepairResult.h"
#include "game/backend/results/ksEnterSceneryResult.h"
#include "game/backend/results/ksResultRecordUtils.h"
#include "game/backend/results/ksSelectOpponentResult.h"
#include "game/core/math/MathUtils.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/catalogue/metagame/ksTDAdsEntry.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/constants/GameScene.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/constants/Scenery.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/rules/AdsUtils.h"
#include "game/gamedata/rules/SceneryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/ads/GoogleMobileAd.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/effects/ksEffectPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksPnlLoadingMatch.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/ranges/ksPnlScenerySelectionNavbar.h"
#include "game/screens/versus/ksPnlFindingOpponent.h"
#include "game/screens/weapons/ksPnlInventory.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"
#include "game/screens/versus/ksPnlSceneryBackground.h"
#include "game/screens/versus/ksPnlVersus.h"

#include <algorithm>
#include <cmath>

KS_MAIN_MENU_STATES_DEFINE(ksMenuMatchStates)

using Kestrune::GameCategory;
using State = ksMainMenuFSMState;

namespace
{
// Level 1 stands in while there are no statistics, so the search and the analytics calls have a
// number to send.
int32_t PlayerLevel()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return statistics ? statistics->level() : 1;
}

ksMatchModule* MatchModule() { return GameModulesManager::GetModuleMain<ksMatchModule>(); }

// The range stored by the last selection, match or training; "" without a match module, which
// callers pass on as it is.
std::string MatchSceneryId()
{
    const ksMatchModule* match = MatchModule();
    return match ? match->sceneryId() : std::string();
}

void Design(DesignEventParts i_Parts) { GA::NewDesignEventMain(i_Parts); }

// "Valid" or "NoValid" of the running premium-tournament event the player is registered to,
// with its tournament id; nothing without one.
std::optional<std::pair<std::string, bool>> TournamentValidity(const std::string& i_SceneryId, const std::string& i_WeaponId)
{
    // GetActiveEvent fills the three ids, of which only the tournament id is passed on. The bool
    // of the pair tells whether this range and weapon count for the event; the callers turn it
    // into the analytics names.
    std::string tournamentId, eventId, leagueId;
    const ksTDPremiumTournamentEvent* event = Kestrune::PremiumTournamentUtils::GetActiveEvent(tournamentId, eventId, leagueId);
    if (!event)
        return std::nullopt;
    return std::make_pair(tournamentId, Kestrune::PremiumTournamentUtils::IsMatchValid(event, i_SceneryId, i_WeaponId));
}
}

// Wraps a call for a dialog button or another late callback. The wrapper holds a weak reference to
// the menu instead of this, and looks the states up again when it runs; if the menu has been
// destroyed by then, the call is dropped silently.
std::function<void()> ksMenuMatchStates::Guarded(std::function<void(ksMenuMatchStates&)> i_Call)
{
    WeakRef<ksMainMenuFSM> menuRef = &menu();
    return [menuRef, call = std::move(i_Call)] {
        if (ksMainMenuFSM* live = menuRef.Get())
            if (ksMenuMatchStates* states = live->GetStates<ksMenuMatchStates>())
                call(*states);
    };
}

// Ends what ScenerySelection_Enter, Training_Enter and Inventory_Enter subscribed. Panel events
// are released with their connections; the ad events hand out bare tokens, so they need an
// explicit unsubscribe call.
void ksMenuMatchStates::UnsubscribeAll()
{
    m_Connections.clear();
    // A token does not say which ad event it belongs to, so it is stored with the matching
    // unsubscribe function.
    for (const auto& [unsubscribe, token] : m_AdTokens)
        unsubscribe(token);
    m_AdTokens.clear();
}

// Tells whether the equipped weapon can be used in a category. None and All put no limit on the
// weapon, so they pass even with nothing equipped; otherwise the weapon needs a catalogue record,
// an owned record and the same category.
bool ksMenuMatchStates::CheckWeapon(GameCategory i_Category)
{
    if (i_Category == GameCategory::None || i_Category == GameCategory::All)
        return true;
    const ksTDWeapon* weapon = Kestrune::WeaponUtils::equippedTDWeapon();
    return weapon && Kestrune::WeaponUtils::equippedPDWeapon() && weapon->category() == i_Category;
}

// Returns the first owned weapon of the category in the order of the player's list, or null for
// None, All, missing player data or no match. The pointer belongs to the player data.
ksPDPlayerWeapon* ksMenuMatchStates::GetFirstPlayerWeaponForCategory(GameCategory i_Category)
{
    if (i_Category == GameCategory::None || i_Category == GameCategory::All)
        return nullptr;
    ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    if (!playerData)
        return nullptr;
    const ksPDPlayerWeapons& weapons = playerData->playerWeapons();
    for (int i = 0; i < weapons.weaponCount(); ++i)
    {
        ksPDPlayerWeapon* owned = weapons.GetWeapon(i);
        // Entries that are null or have no catalogue record are skipped, since their category
        // cannot be known.
        const ksTDWeapon* record = owned ? Kestrune::WeaponUtils::GetTDWeapon(owned->id()) : nullptr;
        if (record && record->category() == i_Category)
            return owned;
    }
    return nullptr;
}

// The bet less a discount of the ad entry's reward, in percent, for each ad watched. With a bet of
// 100, a reward of 25 and a count of 2, floor(0.25 * 2 * 100) = 50 comes off and 50 is left.
// Without an ad entry the full bet is due.
int32_t ksMenuMatchStates::ComputeEntryFee(int32_t i_Bet, int32_t i_Count)
{
    const ksTDAdsEntry* ads = Kestrune::AdsUtils::GetTDAdsEntry(s_AdsEntry_Scenery);
    if (!ads)
        return i_Bet;
    const float bet = static_cast<float>(i_Bet);
    // The discount is rounded down, so a fraction stays with the fee: a bet of 50 at 25 percent
    // gives floor(12.5) = 12 and a fee of 38.
    const float fee = bet - std::floor((static_cast<float>(ads->reward()) / 100.0f) * static_cast<float>(i_Count) * bet);
    // Enough ads could take off more than the bet; five at 25 percent on 100 would give -25, which
    // becomes 0.
    return std::max(0, static_cast<int32_t>(fee));
}

void ksMenuMatchStates::ProceedToScenerySelection(GameCategory i_Category)
{
    // Set before the push, because ScenerySelection_Enter reads the category to fill its panels
    // and choose a weapon.
    m_SelectedCategory = i_Category;
    menu().Push(State::ScenerySelection);
}

// ---- Range selection ----------------------------------------------------------------------

void ksMenuMatchStates::ScenerySelection_Enter()
{
    ksMainMenuFSM& m = menu();
    Design({"SH_SINGLE", "View"});
    // A new visit starts without a discount. ScenerySelection_Exit leaves the count alone, since
    // PayMatchEntryFee still has to send it.
    m_EntryFeeReductionCount = 0;
    m.ShowScreen({m.m_Pnl_ScenerySelectionNavbar.panel(), m.m_Pnl_ScenerySelection.panel()}, true, true, true);

    if (ksPnlScenerySelection* selection = m.m_Pnl_ScenerySelection.Get())
        m_Connections.push_back(selection->onScenerySelectedEvent().Connect(
            [this](const std::string& i_SceneryId) { On_ScenerySelection_ScenerySelected(i_SceneryId); }));
    if (ksPnlScenerySelectionNavbar* navbar = m.m_Pnl_ScenerySelectionNavbar.Get())
    {
        m_Connections.push_back(navbar->onBackRequestedEvent().Connect([this] { On_ScenerySelection_BackRequested(); }));
        m_Connections.push_back(
            navbar->onEntryFeeReductionRequestedEvent().Connect([this] { On_ScenerySelection_EntryFeeReudctionRequested(); }));
    }
    ConnectCommonPanels();
    if (ksPnlWeaponNavbar* weapons = m.m_Pnl_WeaponNavbar.Get())
    {
        m_Connections.push_back(weapons->onShopSelectedEvent.Connect([this] { menu().Push(State::Shop); }));
        m_Connections.push_back(weapons->onWeaponSelectedEvent.Connect([this] {
            // Set before the push so that ConnectInventory opens the grid with weapons of the
            // category being played.
            m_InventoryFilterCategory = m_SelectedCategory;
            menu().Push(State::Inventory);
        }));
    }
    // Subscribes one member handler to one ad event and stores the token with its unsubscribe
    // function. The ad events are static and shared by the ad units, which is why the handlers
    // compare the unit id first.
    const auto ad = [this](auto i_Subscribe, void (*i_Unsubscribe)(EventToken),
                           void (ksMenuMatchStates::*i_Handler)(const std::string&, const std::string&)) {
        m_AdTokens.emplace_back(i_Unsubscribe, i_Subscribe([this, i_Handler](const std::string& i_Unit, const std::string& i_Id) {
                                    (this->*i_Handler)(i_Unit, i_Id);
                                }));
    };
    ad(&GoogleMobileAd::Subscribe_onRewardedAdOpeningEventMain, &GoogleMobileAd::Unsubscribe_onRewardedAdOpeningEventMain,
       &ksMenuMatchStates::On_ScenerySelection_Ads_Show);
    ad(&GoogleMobileAd::Subscribe_onRewardedAdClosedEventMain, &GoogleMobileAd::Unsubscribe_onRewardedAdClosedEventMain,
       &ksMenuMatchStates::On_ScenerySelection_Ads_Hide);
    ad(&GoogleMobileAd::Subscribe_onRewardedAdUserEarnedRewardEventMain, &GoogleMobileAd::Unsubscribe_onRewardedAdUserEarnedRewardEventMain,
       &ksMenuMatchStates::On_ScenerySelection_Ads_Complete);
    ad(&GoogleMobileAd::Subscribe_onRewardedAdFailedToShowEventMain, &GoogleMobileAd::Unsubscribe_onRewardedAdFailedToShowEventMain,
       &ksMenuMatchStates::On_ScenerySelection_Ads_Failed);

    if (ksPnlScenerySelection* selection = m.m_Pnl_ScenerySelection.Get())
    {
        // Brings the displayed discount in line with the count reset above.
        selection->SetBetDiscountPercentage(0);
        selection->ShowCategory(m_SelectedCategory);
    }
    if (ksPnlScenerySelectionNavbar* navbar = m.m_Pnl_ScenerySelectionNavbar.Get())
    {
        if (const ksTDAdsEntry* ads = Kestrune::AdsUtils::GetTDAdsEntry(s_AdsEntry_Scenery))
            navbar->SetEntryFeeReduction(ads->reward());
        const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_AdsTimer_Scenery);
        // The discount is offered when its timer exists and is not running, or has run out, and an
        // ad is ready. A missing timer therefore hides the offer, just as a missing ad does.
        navbar->SetEntryFeeReductionAvailable(timer && (!timer->isActive() || timer->isExpired()) &&
                                              GoogleMobileAd::IsRewardedAdAvailableMain(s_RewardedUnit_Discount));
    }
    if (ksPnlWeaponNavbar* weapons = m.m_Pnl_WeaponNavbar.Get())
        weapons->FilterNotificationForCategory(m_SelectedCategory);
    // A weapon of another category cannot be used here, so the first owned one that fits is
    // equipped instead. If the player owns none, the equipped weapon stays.
    if (!CheckWeapon(m_SelectedCategory))
        if (const ksPDPlayerWeapon* first = GetFirstPlayerWeaponForCategory(m_SelectedCategory))
            Kestrune::WeaponUtils::SetEquippedWeaponId(first->id());
}

// The watchdog is stopped with the subscriptions; left running, it could close a loading overlay
// that a later state has opened.
void ksMenuMatchStates::ScenerySelection_Exit()
{
    UnsubscribeAll();
    StopRoutine(m_DiscountAdWatchdog);
}

void ksMenuMatchStates::On_ScenerySelection_BackRequested() { menu().Back(); }

// Shows a message whose only way out is closing it. Both the title and the message are
// localization keys, hence the two localize flags.
void ksMenuMatchStates::OpenAlertDialog(const std::string& i_Message)
{
    ksDialogConfig config("lbl_allert_title", i_Message);
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.SetCloseCallback(Guarded([](ksMenuMatchStates& i_States) { i_States.menu().CloseDialog(); }));
    menu().OpenDialog(config);
}

// Offers the coin store when the entry fee cannot be paid. Confirming closes the dialog before the
// store is pushed, so it does not stay open over the new screen.
void ksMenuMatchStates::OpenBuyCoinsDialog()
{
    Design({"INTERACTIVEPOPUP", "BuyCoins", "View"});
    ksDialogConfig config("lbl_allert_title", "btn_NoCur1");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.SetCloseCallback(Guarded([](ksMenuMatchStates& i_States) { i_States.menu().CloseDialog(); }));
    config.AddEntry("btn_Buy", menu().m_CoinsIcon, Guarded([](ksMenuMatchStates& i_States) {
                        Design({"INTERACTIVEPOPUP", "BuyCoins", "Confirm"});
                        i_States.menu().CloseDialog();
                        i_States.menu().Push(State::StoreCoins);
                    }));
    menu().OpenDialog(config);
}

// Checks a tapped range in order: a missing weapon or range record does nothing, a broken weapon
// raises an alert, and too few coins offer the store. Only when these pass is the match module
// filled and the search started; no coins are taken here, that happens in PayMatchEntryFee.
void ksMenuMatchStates::On_ScenerySelection_ScenerySelected(const std::string& i_SceneryId)
{
    const ksPDPlayerWeapon* weapon = Kestrune::WeaponUtils::equippedPDWeapon();
    const ksTDScenery* scenery = Kestrune::SceneryUtils::GetTDScenery(i_SceneryId);
    if (!weapon || !scenery)
        return;
    if (weapon->isBroken())
    {
        Design({"INTERACTIVEPOPUP", "BrokenWeapon", "View"});
        OpenAlertDialog("lbl_allert_weapon_broken_text");
        return;
    }
    // The affordability check uses the discounted fee, so a player who has watched ads needs fewer
    // coins.
    const int32_t fee = ComputeEntryFee(scenery->bet(), m_EntryFeeReductionCount);
    if (!ksPlayFabEconomy::CanSpendMain(Kestrune::Currency::s_CoinsCode, fee))
    {
        OpenBuyCoinsDialog();
        return;
    }
    if (ksMatchModule* match = MatchModule())
    {
        // Training sets this flag in the same module, so it has to be cleared for a real match.
        // The module must be complete before the push, because FindingOpponent_Enter reads the
        // range from it.
        match->SetIsTraining(false);
        match->SetWeaponId(weapon->id());
        match->SetSceneryId(i_SceneryId);
    }
    // Remembers the range under a setting of its own for the selected category.
    GameSettings::SetStringMain(Kestrune::Settings::GetLastSceneryClickedSettingId(m_SelectedCategory), i_SceneryId);
    menu().Push(State::FindingOpponent);
}

// Starts a rewarded ad for a lower fee. The loading overlay covers the screen until the ad closes
// or fails, or until the watchdog finds that it did not open in time.
void ksMenuMatchStates::On_ScenerySelection_EntryFeeReudctionRequested()
{
    // Cleared for the new ad; flags left from an earlier one would let this ad's closing grant a
    // discount that was not earned.
    m_ScenerySelectionAdsAlreadyHidden = false;
    m_ScenerySelectionAdsSuccess = false;
    // An ad that is not ready is never shown, and the ad service would say nothing about it.
    if (!GoogleMobileAd::IsRewardedAdAvailableMain(s_RewardedUnit_Discount))
    {
        Log::Info("Range selection: no discount ad ready; the fee stays as it is.");
        return;
    }
    menu().OpenLoading("");
    // Cleared, and the watchdog started, before the ad is shown, so an opening event raised during
    // the show call is not overwritten.
    m_ScenerySelectionAdStarted = false;
    StartRoutine(m_DiscountAdWatchdog, DiscountAdWatchdog());
    GoogleMobileAd::ShowRewardedAdMain(s_RewardedUnit_Discount);
}

// Lifts the loading overlay if the ad has neither opened nor closed within the time limit. It
// grants nothing and leaves the discount count as it is.
Coroutine ksMenuMatchStates::DiscountAdWatchdog()
{
    co_await WaitForSecondsRealtime(s_AdStartTimeLimit);
    // Once the ad has opened, closing the overlay is left to the hide and failure handlers.
    if (m_ScenerySelectionAdStarted || m_ScenerySelectionAdsAlreadyHidden)
        co_return;
    Log::Warning("Range selection: the discount ad did not start; going on without it.");
    menu().CloseLoading();
}

void ksMenuMatchStates::On_ScenerySelection_Ads_Show(const std::string& i_Unit, const std::string&)
{
    if (i_Unit != s_RewardedUnit_Discount)
        return;
    // Tells the watchdog that the ad is on screen, however long it then runs.
    m_ScenerySelectionAdStarted = true;
    MusicPlayer::PauseMain();
}

// The reward and the closing of the ad may arrive in either order, and whichever comes second
// lowers the fee. Reward first: this sets the success flag and On_ScenerySelection_Ads_Hide
// applies it. Closing first: the hidden flag is already set, so the reduction is applied here.
// Either way one ad counts once.
void ksMenuMatchStates::On_ScenerySelection_Ads_Complete(const std::string& i_Unit, const std::string&)
{
    if (i_Unit != s_RewardedUnit_Discount)
        return;
    AdjustHelper::NewSimpleEventMain(s_AdsEvent_Rewarded, "");
    FacebookManager::LogAppEventMain(s_AdsEvent_Rewarded, nullptr);
    m_ScenerySelectionAdsSuccess = true;
    if (m_ScenerySelectionAdsAlreadyHidden)
        On_ScenerySelection_ReduceEntryFee();
}

// Gives the screen back after the ad: watchdog off, music on, overlay closed. An ad closed without
// a reward leaves the fee unchanged unless the reward event still follows.
void ksMenuMatchStates::On_ScenerySelection_Ads_Hide(const std::string& i_Unit, const std::string&)
{
    if (i_Unit != s_RewardedUnit_Discount)
        return;
    m_ScenerySelectionAdsAlreadyHidden = true;
    StopRoutine(m_DiscountAdWatchdog);
    MusicPlayer::UnPauseMain();
    menu().CloseLoading();
    if (m_ScenerySelectionAdsSuccess)
        On_ScenerySelection_ReduceEntryFee();
}

// Restores the same things as closing does, but does not touch the hidden and success flags, so a
// failed ad brings no discount.
void ksMenuMatchStates::On_ScenerySelection_Ads_Failed(const std::string& i_Unit, const std::string&)
{
    if (i_Unit != s_RewardedUnit_Discount)
        return;
    StopRoutine(m_DiscountAdWatchdog);
    MusicPlayer::UnPauseMain();
    menu().CloseLoading();
}

// Applies one earned discount: raises the count that ComputeEntryFee and the server call use, then
// updates the range cards.
void ksMenuMatchStates::On_ScenerySelection_ReduceEntryFee()
{
    m_EntryFeeReductionCount += 1;
    Design({"SH_SINGLE", "VideoEntryDiscount", "Activate"});
    const ksTDAdsEntry* ads = Kestrune::AdsUtils::GetTDAdsEntry(s_AdsEntry_Scenery);
    if (!ads)
        return;
    // The panel gets the total percentage, not the step: with a reward of 25, the second ad shows
    // 50.
    if (ksPnlScenerySelection* selection = menu().m_Pnl_ScenerySelection.Get())
        selection->SetBetDiscountPercentage(ads->reward() * m_EntryFeeReductionCount);
    // The ad entry's sequence is the number of ads per round. With a sequence of 2, the first ad
    // leaves the button as it is; the second switches it off and restarts the timer, which
    // ScenerySelection_Enter checks before offering the discount again.
    if (m_EntryFeeReductionCount == ads->sequence())
    {
        if (ksPnlScenerySelectionNavbar* navbar = menu().m_Pnl_ScenerySelectionNavbar.Get())
            navbar->SetEntryFeeReductionAvailable(false);
        if (const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_AdsTimer_Scenery))
        {
            timer->Reset();
            timer->SetIsActive(true);
        }
    }
}

// ---- Finding an opponent --------------------------------------------------------------------

void ksMenuMatchStates::ShowCurrencyPlusButtons(bool i_Show)
{
    if (ksPnlCurrency* currency = menu().m_Pnl_Currency.Get())
        currency->ShowPlusButtons(i_Show, i_Show);
}

// Connects the player card and the currency panel, which the range, training and inventory screens
// share. The connections join m_Connections, so the exit of those states must call UnsubscribeAll.
void ksMenuMatchStates::ConnectCommonPanels()
{
    ksMainMenuFSM& m = menu();
    if (ksPnlPlayerInfo* card = m.m_Pnl_PlayerInfo.Get())
        m_Connections.push_back(card->onPlayerProfileSelectedEvent().Connect([this] { menu().Push(State::PlayerProfile); }));
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
    {
        m_Connections.push_back(currency->onAddCoinsRequestedEvent.Connect([this] { menu().Push(State::StoreCoins); }));
        m_Connections.push_back(currency->onAddBucksRequestedEvent.Connect([this] { menu().Push(State::StoreBucks); }));
    }
}

// Prepares the versus background and the search panel, then starts a new search. The range must
// already be in the match module, because the background and the request both read it from there.
void ksMenuMatchStates::FindingOpponent_Enter()
{
    ksMainMenuFSM& m = menu();
    // Stops a search still held from an earlier entry, so that two of them do not answer into the
    // same screen.
    StopFindOpponentRoutine();
    m.SwitchPanels(UIGroup::Group_1, {m.m_Pnl_SceneryBackground.panel(), m.m_Pnl_FindingOpponent.panel()});
    m.ClearGroup(UIGroup::Group_2);
    m.SwitchPanels(UIGroup::Group_3, m.m_Pnl_Currency.panel());
    m.ClearGroup(UIGroup::Group_4);
    if (ksPnlSceneryBackground* background = m.m_Pnl_SceneryBackground.Get())
        background->SetScenery(MatchSceneryId());
    if (ksPnlFindingOpponent* finding = m.m_Pnl_FindingOpponent.Get())
        finding->SetLoadingVisible(true);
    ShowCurrencyPlusButtons(false);
    FindOpponent();
}

// Ends the search with the state, so it cannot switch to Versus after the player has left.
// Versus_Enter hides the plus buttons again when that is the next state.
void ksMenuMatchStates::FindingOpponent_Exit()
{
    StopFindOpponentRoutine();
    ShowCurrencyPlusButtons(true);
}

// Runs the search with its two outcomes bound to this object. It is also what the retry button of
// the connection error dialog calls.
void ksMenuMatchStates::FindOpponent()
{
    StartRoutine(m_FindOpponent_Routine,
                 FindOpponent_Routine([this](const ksSelectOpponentResult& i_Result) { OnFindOpponentCompleted(i_Result); },
                                      [this](std::optional<BackendError> i_Error) { OnFindOpponentFailed(std::move(i_Error)); }));
}

void ksMenuMatchStates::StopFindOpponentRoutine() { StopRoutine(m_FindOpponent_Routine); }

namespace
{
// What one "selectOpponent" call came back with.
struct OpponentAnswer
{
    // Set by both callbacks, and the condition the search waits on; a success that turns out
    // unusable counts as answered too.
    bool answered = false;
    // The backend's error from the failure callback; empty after a readable answer, and also when
    // the failure came without details.
    std::optional<BackendError> error;
    // Holds a value only if the answer has a replay with at least one turn.
    std::optional<ksSelectOpponentResult> result;
    // File name of a replay that could not be used, kept for the analytics event; "" if there was
    // none.
    std::string replayNameCache;
};

// The replay file name of an answer that names a replay, "" otherwise.
std::string ReplayFileNameOf(const nlohmann::json& i_Result)
{
    try
    {
        // Reads the name straight from the JSON, because this is needed when
        // ksSelectOpponentResult could not be built. Each level is checked for its type first, and
        // an exception from reading counts as no name.
        const std::optional<nlohmann::json> answer = ksResultRecordUtils::ReadAnswer(&i_Result);
        if (!answer || !answer->is_object())
            return "";
        const auto replay = answer->find("replay");
        if (replay == answer->end() || !replay->is_object())
            return "";
        const auto name = replay->find("fileName");
        return name != replay->end() && name->is_string() ? name->get<std::string>() : std::string();
    }
    catch (const std::exception&)
    {
        return "";
    }
}
}

// Asks the server for an opponent until a usable one comes back or the attempts run out, then
// calls exactly one of the two callbacks. Requests are not overlapped: the next is sent after the
// previous one has answered. If the maximum is 0, nothing is sent and the failure callback gets no
// error.
Coroutine ksMenuMatchStates::FindOpponent_Routine(OpponentFound_t i_OnSuccess, OpponentFailed_t i_OnFail)
{
    ksMainMenuFSM& m = menu();
    const int maxAttempts = m.m_FindingOpponentMaxAttempts;
    int attempts = 0;
    bool opponentSelected = false;
    // Shared with the cloud callbacks, so an answer that arrives after the routine was stopped
    // still writes to live memory.
    auto state = std::make_shared<OpponentAnswer>();
    if (ksPnlFindingOpponent* finding = m.m_Pnl_FindingOpponent.Get())
        finding->SetLoadingVisible(true);
    while (attempts < maxAttempts && !opponentSelected)
    {
        *state = OpponentAnswer{};
        const nlohmann::json parameters = {{"scenary", MatchSceneryId()}, {"level", PlayerLevel()}, {"platform", ""}};
        ksPlayFabManager::ExecuteCloudScriptMain(
            "selectOpponent", parameters,
            [state](const nlohmann::json& i_Result) {
                state->answered = true;
                // Three outcomes follow: a result with a playable replay is kept, a readable one
                // without it is reset, and an unreadable one leaves just the file name. In the
                // last two cases result is empty and the loop goes on.
                state->result = ksSelectOpponentResult::Build(&i_Result);
                if (state->result && (!state->result->replay() || state->result->replay()->turnCount() == 0))
                {
                    // Readable, but with no replay to play against (or one without a single
                    // turn): the name goes into the cache and the search goes on.
                    state->replayNameCache = state->result->replayFileName().value_or("");
                    state->result.reset();
                }
                else if (!state->result)
                {
                    // A replay that does not unpack or read is no replay either.
                    state->replayNameCache = ReplayFileNameOf(i_Result);
                    if (!state->replayNameCache.empty())
                        Log::Warning("Finding an opponent: the replay " + state->replayNameCache + " is damaged; searching again.");
                }
            },
            [state](const BackendError* i_Error) {
                state->answered = true;
                state->error = i_Error ? std::optional<BackendError>(*i_Error) : std::nullopt;
                // Keeps an error from being taken for a found opponent, since the loop looks at
                // result alone.
                state->result.reset();
            },
            "");
        // Named first: GCC 12 destroys a lambda's captures twice inside a co_await expression.
        const auto answered = [state] { return state->answered; };
        co_await WaitUntil(answered);

        if (state->result)
        {
            opponentSelected = true;
            attempts += 1;
            break;
        }
        if (!state->replayNameCache.empty())
        {
            std::vector<std::string> parts;
            std::string_view rest = state->replayNameCache;
            // Splits the name at the slashes: "a/b/c" gives "a" and "b" in the loop, and the rest,
            // "c", is added after it. The views point into replayNameCache, which does not change
            // meanwhile.
            for (size_t at; (at = rest.find('/')) != std::string_view::npos; rest.remove_prefix(at + 1))
                parts.emplace_back(rest.substr(0, at));
            parts.emplace_back(rest);
            // The event needs three parts; a shorter name is not reported, but the attempt still
            // counts as failed.
            if (parts.size() >= 3)
                Design({"NEWERROR", "NoReplay", Kestrune::Scenery::GetCode(parts[0]) + "/" + parts[1] + "/" + parts[2]});
        }
        // Asking again cannot help a player who is not signed in, so this error ends the loop at
        // once, without waiting.
        const bool notAuthenticated = state->error && state->error->code == s_NotAuthenticatedErrorCode;
        // Waits between attempts but not after the last. With a maximum of 3, attempts goes 0, 1,
        // 2, and the third failure sets it to 3: three requests and two waits.
        if (attempts + 1 < maxAttempts && !notAuthenticated)
        {
            co_await WaitForSeconds(s_FindOpponentRetryWait);
            attempts += 1;
        }
        else
            attempts = maxAttempts;
    }
    if (opponentSelected)
    {
        const ksSelectOpponentResult result = *state->result;
        i_OnSuccess(result);
        co_return;
    }
    // The loading sign goes off before the failure dialog; a retry turns it on again at the start
    // of the routine.
    if (ksPnlFindingOpponent* finding = m.m_Pnl_FindingOpponent.Get())
        finding->SetLoadingVisible(false);
    i_OnFail(state->error);
}

// Copies the answer into the opponent module, where it outlives this state, and moves on to
// Versus. Optional texts become "" when the server left them out.
void ksMenuMatchStates::OnFindOpponentCompleted(const ksSelectOpponentResult& i_Result)
{
    if (ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>())
    {
        // Cleared first so that nothing of the previous opponent stays behind.
        opponent->Clear();
        opponent->SetPlayFabId(i_Result.playFabId().value_or(""));
        opponent->SetDisplayName(i_Result.displayName().value_or(""));
        opponent->SetLevel(i_Result.level());
        opponent->SetMatchPlayed(i_Result.matchPlayed());
        opponent->SetMatchWon(i_Result.matchWon());
        opponent->SetPerfectHit(i_Result.perfectHit());
        opponent->SetTargetHit(i_Result.targetHit());
        opponent->SetTotalShot(i_Result.totalShot());
        opponent->SetXpPoints(i_Result.xpPoints());
        opponent->SetProfileImageUrl(i_Result.profileImageUrl().value_or(""));
        opponent->SetReplayFileName(i_Result.replayFileName().value_or(""));
        opponent->SetReplay(i_Result.replay());
    }
    menu().ChangeTo(State::Versus);
}

// A lost sign-in gets its own dialog. Other failures, including a search that ended without an
// error because no replay was usable, are logged with range and level and offer going back or
// searching again.
void ksMenuMatchStates::OnFindOpponentFailed(std::optional<BackendError> i_Error)
{
    if (i_Error && i_Error->code == s_NotAuthenticatedErrorCode)
    {
        menu().NotAuthenticatedDialog();
        return;
    }
    Design({"NEWERROR", "ReplayNotFound", MatchSceneryId(), std::to_string(PlayerLevel())});
    menu().ConnectionErrorDialog(Guarded([](ksMenuMatchStates& i_States) { i_States.menu().Back(); }),
                                 Guarded([](ksMenuMatchStates& i_States) { i_States.FindOpponent(); }));
}

// ---- Versus ---------------------------------------------------------------------------------

void ksMenuMatchStates::Versus_Enter()
{
    ksMainMenuFSM& m = menu();
    // Reset before the payment starts; flags from an earlier match would let Versus_Update go on
    // without one.
    m_VersusProceedTriggered = false;
    m_VersusPaymentAnimationCompleted = false;
    m_VersusPaymentCompleted = false;
    m.SwitchPanels(UIGroup::Group_1, {m.m_Pnl_SceneryBackground.panel(), m.m_Pnl_Versus.panel()});
    m.ClearGroup(UIGroup::Group_2);
    m.SwitchPanels(UIGroup::Group_3, m.m_Pnl_Currency.panel());
    m.ClearGroup(UIGroup::Group_4);
    ShowCurrencyPlusButtons(false);
    PayMatchEntryFee();
}

// Polls the two completion flags each frame, because they are set from different places: the
// payment by the cloud callback, the animation by its coroutine. The triggered flag makes sure
// Versus_Proceed starts once per entry.
void ksMenuMatchStates::Versus_Update()
{
    if (!m_VersusProceedTriggered && m_VersusPaymentCompleted && m_VersusPaymentAnimationCompleted)
    {
        m_VersusProceedTriggered = true;
        StartRoutine(m_VersusProceed_Routine, Versus_Proceed());
    }
}

void ksMenuMatchStates::Versus_Exit()
{
    // The animation must not go on writing to the panel and the flags after the state has ended.
    StopRoutine(m_PaymentEffect_Routine);
    // The buttons come back when the player leaves without a match; on the way to LoadGame they
    // stay hidden.
    if (!m_VersusProceedTriggered)
        ShowCurrencyPlusButtons(true);
}

// Has the server charge the entry fee and acts on its code: 0 is paid, 1 means client and server
// disagree, and others are treated as a failure. It may run several times in one visit, since the
// failure dialog's retry calls it again.
void ksMenuMatchStates::PayMatchEntryFee()
{
    const ksMatchModule* match = MatchModule();
    const std::string sceneryId = match ? match->sceneryId() : std::string();
    const std::string weaponId = match ? match->weaponId() : std::string();
    const nlohmann::json parameters = {{"sceneryId", sceneryId},
                                       {"equippedWeaponId", Kestrune::WeaponUtils::equippedWeaponId()},
                                       {"adWatched", std::to_string(m_EntryFeeReductionCount)}};
    // Common to an unreadable answer, a failed code and a backend error. A null error means that
    // the call came back but could not be used. The player may go back or try the payment again.
    const auto failure = [](ksMenuMatchStates& i_States, const BackendError* i_Error) {
        i_States.menu().CloudFailureDialog(
            i_Error, i_States.Guarded([](ksMenuMatchStates& i_Again) { i_Again.menu().Back(); }),
            i_States.Guarded([](ksMenuMatchStates& i_Again) { i_Again.PayMatchEntryFee(); }));
    };
    WeakRef<ksMainMenuFSM> menuRef = &menu();
    // Looks the states up again when the answer arrives; null means the menu is gone and the
    // answer is dropped.
    const auto states = [menuRef]() -> ksMenuMatchStates* {
        ksMainMenuFSM* live = menuRef.Get();
        return live ? live->GetStates<ksMenuMatchStates>() : nullptr;
    };
    ksPlayFabManager::ExecuteCloudScriptMain(
        "EnterScenery", parameters,
        [states, failure, sceneryId, weaponId](const nlohmann::json& i_Result) {
            ksMenuMatchStates* self = states();
            if (!self)
                return;
            const std::optional<ksEnterSceneryResult> result = ksEnterSceneryResult::Build(&i_Result);
            if (!result)
            {
                failure(*self, nullptr);
                return;
            }
            switch (result->code())
            {
            case 0:
            {
                const std::string level = std::to_string(PlayerLevel());
                if (self->m_EntryFeeReductionCount > 0)
                {
                    Design({"SH_SINGLE", "VideoEntryDiscount", sceneryId, level});
                    if (const auto validity = TournamentValidity(sceneryId, weaponId))
                        Design({"NEWTOURNAMENT", validity->second ? "DiscountValid" : "DiscountNoValid", validity->first, level});
                }
                // Takes the amount the server reports as paid, not the one ComputeEntryFee worked
                // out, so the local balance follows the server.
                ksPlayFabEconomy::SubtractCurrencyMain(Kestrune::Currency::s_CoinsCode, result->entryFeePayed(), "1vs1", sceneryId);
                // Half of what Versus_Update waits for; PlayPaymentEffect leads to the other half.
                self->m_VersusPaymentCompleted = true;
                self->PlayPaymentEffect();
                return;
            }
            case 1:
                // The server refused what the client thought was possible. Trying again with the
                // same data would not help, so the dialog is given just the way back.
                Design({"NEWERROR", "DesyncFromServer", "EnterMatch", sceneryId});
                self->menu().DataErrorDialog(self->Guarded([](ksMenuMatchStates& i_Again) { i_Again.menu().Back(); }));
                return;
            default:
                // Code 2, and any code this client does not know, is a failed entry: the
                // versus screen would otherwise wait for a payment that never comes.
                if (result->code() != 2)
                    Log::Warning("Versus: unknown EnterScenery code " + std::to_string(result->code()) + ".");
                failure(*self, nullptr);
                return;
            }
        },
        [states, failure](const BackendError* i_Error) {
            if (ksMenuMatchStates* self = states())
                failure(*self, i_Error);
        },
        "");
}

void ksMenuMatchStates::PlayPaymentEffect() { StartRoutine(m_PaymentEffect_Routine, PaymenteEffect()); }

// Plays the payment: a coin from each player flies to the prize, then a burst plays while the
// prize counts up. At the end it sets the flag Versus_Update waits for, so every way to finish has
// to set it.
Coroutine ksMenuMatchStates::PaymenteEffect()
{
    ksMainMenuFSM& m = menu();
    const ksTDScenery* scenery = Kestrune::SceneryUtils::GetTDScenery(MatchSceneryId());
    ksCurrencyMovementEffect* flightTemplate = m.m_CurrencyMovementEffect.Get();
    ksPnlVersus* versus = m.m_Pnl_Versus.Get();
    // Without the coin template, the panel or the range there is nothing to animate. The flag is
    // set at once, otherwise the paid match would not go on.
    if (!flightTemplate || !versus || !scenery)
    {
        m_VersusPaymentAnimationCompleted = true;
        co_return;
    }
    const int32_t prize = scenery->prize();
    // One flag per coin, true once it has landed. The third coin flies only after a discount;
    // without one its flag starts as true, so the wait below does not depend on it.
    auto flags = std::make_shared<std::array<bool, 3>>(std::array<bool, 3>{false, false, m_EntryFeeReductionCount <= 0});
    // Sends one coin from an anchor to another and sets its flag on arrival. The flags are shared
    // with the effect's callback, which may run after this coroutine has been stopped.
    const auto fly = [flightTemplate](SceneObject* i_From, SceneObject* i_To, std::shared_ptr<std::array<bool, 3>> i_Flags, size_t i_Index) {
        SceneObject* copy = SceneObject::Instantiate(*flightTemplate->gameObject(), flightTemplate->gameObject()->parent());
        copy->SetActive(true);
        ksCurrencyMovementEffect* flight = copy->GetComponent<ksCurrencyMovementEffect>();
        if (!flight)
        {
            (*i_Flags)[i_Index] = true;
            return;
        }
        flight->SetPositionData(i_From, i_To);
        // Each coin is a copy of its own, dropped once it has landed: a left-over copy would
        // stand at the prize over the match that follows.
        WeakRef<SceneObject> coin = copy;
        ksEffectPlayer::PlayMain(flight, [i_Flags, i_Index, coin] {
            (*i_Flags)[i_Index] = true;
            if (SceneObject* object = coin.Get())
                Object::Destroy(object);
        });
    };
    fly(versus->playerAnchor(), versus->prizeAnchor(), flags, 0);
    fly(versus->opponentAnchor(), versus->prizeAnchor(), flags, 1);
    if (m_EntryFeeReductionCount > 0)
        fly(versus->playerAnchor(), versus->prizeAnchor(), flags, 2);
    const auto landed = [flags] { return (*flags)[0] && (*flags)[1] && (*flags)[2]; };
    co_await WaitUntil(landed);

    auto burstDone = std::make_shared<bool>(false);
    Effect* burst = m.m_CoinsEffect2.Get();
    // Without an effect or an anchor the burst counts as finished, so the last wait passes
    // straight through.
    if (burst && versus->prizeAnchor())
        m.PlayCurrencyEffect(burst, versus->prizeAnchor()->transform().localPosition, [burstDone] { *burstDone = true; });
    else
        *burstDone = true;

    versus->SetPrize(0);
    float elapsed = 0.0f;
    const float duration = m.m_VersusPrizeAnimationTime;
    // Counts by elapsed time, not by frames: with a duration of 2 seconds, 0.5 seconds gives a
    // factor of 0.25, a quarter of the prize. The clamp stops a long last frame from overshooting,
    // and a duration of 0 skips the loop, so there is no division by zero.
    while (elapsed < duration)
    {
        co_await NextFrame{};
        elapsed += Engine::Get().deltaTime();
        versus->SetPrize(MathUtils::IntLerp(0, prize, std::clamp(elapsed / duration, 0.0f, 1.0f)));
    }
    // Ends on the exact prize whether or not the loop ran.
    versus->SetPrize(prize);
    // The burst may last longer than the counting; the screen is left after the slower of the two.
    const auto burstFinished = [burstDone] { return *burstDone; };
    co_await WaitUntil(burstFinished);
    m_VersusPaymentAnimationCompleted = true;
}

// Logs the match that is about to start, with an extra event if a registered tournament is
// running, then leaves the versus screen up for the configured time before loading.
Coroutine ksMenuMatchStates::Versus_Proceed()
{
    const ksMatchModule* match = MatchModule();
    const std::string sceneryId = match ? match->sceneryId() : std::string();
    const std::string weaponId = match ? match->weaponId() : std::string();
    const std::string level = std::to_string(PlayerLevel());
    Design({"SH_SINGLE", "EnterMatch", sceneryId, weaponId});
    Design({"SH_SINGLE", "EnterLVLScenario", level, sceneryId});
    if (const auto validity = TournamentValidity(sceneryId, weaponId))
        Design({"NEWTOURNAMENT", validity->second ? "MatchValid" : "MatchNoValid", validity->first, level});
    co_await WaitForSeconds(menu().m_VersusWaitTime);
    menu().ChangeTo(State::LoadGame);
}

// ---- Loading the match ----------------------------------------------------------------------

void ksMenuMatchStates::LoadGame_Enter()
{
    ksMainMenuFSM& m = menu();
    if (ksPnlLoadingMatch* loading = m.m_Pnl_LoadingMatch.Get())
    {
        // The range is set before the panel opens, so the loading screen does not come up with the
        // previous one.
        loading->SetScenery(MatchSceneryId());
        ksUI::Open(loading);
    }
    MusicPlayer::StopMain();
    MusicPlayer::SetPlaylistMain(nullptr);
    Engine::Get().LoadScene(Kestrune::SceneName::GetSceneName(Kestrune::GameScene::Game));
}

// ---- Training and the weapon grid -----------------------------------------------------------

void ksMenuMatchStates::Training_Enter()
{
    ksMainMenuFSM& m = menu();
    m.ShowScreen({m.m_Pnl_Inventory.panel()}, true, true, false);
    ConnectCommonPanels();
    ConnectInventory(true);
    if (ksPnlInstructions* instructions = m.m_Pnl_InstructionsTraining.Get())
    {
        m_Connections.push_back(instructions->onProceedEvent().Connect([this] { On_Training_InstructionsProceed(); }));
        if (ksPlayerUtils::showTrainingInstructions())
            ksUI::Open(instructions);
    }
}

void ksMenuMatchStates::Training_Exit() { UnsubscribeAll(); }

void ksMenuMatchStates::On_Training_InstructionsProceed()
{
    if (ksPnlInstructions* instructions = menu().m_Pnl_InstructionsTraining.Get())
        ksUI::Close(instructions);
    // Cleared on confirmation rather than on opening, so a player who leaves without confirming
    // sees the instructions again.
    ksPlayerUtils::SetShowTrainingInstructions(false);
}

void ksMenuMatchStates::On_Training_ProceedRequested() { On_Training_TryWeaponSelected(Kestrune::WeaponUtils::equippedWeaponId()); }

// Starts training with a weapon without equipping it: the weapon goes into the match module
// together with the training range of its category. An unknown weapon, or a category without a
// training range, does nothing.
void ksMenuMatchStates::On_Training_TryWeaponSelected(const std::string& i_WeaponId)
{
    const ksTDWeapon* weapon = Kestrune::WeaponUtils::GetTDWeapon(i_WeaponId);
    const ksTDScenery* training = weapon ? Kestrune::SceneryUtils::GetTrainingScenery(weapon->category()) : nullptr;
    if (!training)
        return;
    if (ksMatchModule* match = MatchModule())
    {
        match->SetIsTraining(true);
        match->SetWeaponId(i_WeaponId);
        match->SetSceneryId(training->id());
    }
    const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_AdsTimer_Training);
    // Goes straight to training if there is no timer, the timer is still running, or no ad is
    // ready. Otherwise the ad comes first and Training_Proceed runs as its completion callback.
    if (!timer || (timer->isActive() && !timer->isExpired()) || !GoogleMobileAd::IsInterstitialAdAvailableMain(s_InterstitialUnit_Training))
    {
        Training_Proceed();
        return;
    }
    ShowEnterTrainingAds([this] { Training_Proceed(); });
}

void ksMenuMatchStates::ShowEnterTrainingAds(std::function<void()> i_OnComplete)
{
    StartRoutine(m_EnterTrainingAds_Routine, EnterTrainingAds(std::move(i_OnComplete)));
}

// Shows an interstitial under a loading overlay, then calls the completion callback whether or not
// the ad opened, so a missing ad cannot block training.
Coroutine ksMenuMatchStates::EnterTrainingAds(std::function<void()> i_OnComplete)
{
    ksMainMenuFSM& m = menu();
    m.OpenLoading(TextManager::GetLocalizedTextMain("lbl_Sponsor_by"));
    if (ksPnlLoading* overlay = m.m_Pnl_Loading.Get())
        overlay->SetAlpha(1.0f);
    MusicPlayer::PauseMain();
    // Shared flags, so the event handlers own what they write to instead of pointing into the
    // coroutine.
    auto opened = std::make_shared<bool>(false);
    auto proceed = std::make_shared<bool>(false);
    // Subscribed before the ad is shown, so that its opening cannot be missed; other ad units are
    // ignored.
    const EventToken openToken = GoogleMobileAd::Subscribe_onInterstitialAdOpeningEventMain([opened](const std::string& i_Unit, const std::string&) {
        if (i_Unit == s_InterstitialUnit_Training)
            *opened = true;
    });
    const EventToken closeToken = GoogleMobileAd::Subscribe_onInterstitialAdClosedEventMain([proceed](const std::string& i_Unit, const std::string&) {
        if (i_Unit == s_InterstitialUnit_Training)
            *proceed = true;
    });
    co_await WaitForSeconds(m.m_Training_WaitBeforeAds);
    GoogleMobileAd::ShowInterstitialAdMain(s_InterstitialUnit_Training);
    // The ad service says nothing about an ad it cannot show: one that has not opened within
    // the limit is given up and the training goes on.
    float waited = 0.0f;
    // The time limit applies to the opening alone: once the ad is open, the loop waits for its
    // closing however long it takes. Unscaled time keeps the limit working if the game's time
    // scale is changed.
    while (!*proceed && (*opened || waited < s_AdStartTimeLimit))
    {
        co_await NextFrame{};
        waited += Engine::Get().unscaledDeltaTime();
    }
    if (!*proceed)
        Log::Warning("Training: the interstitial did not start; going on without it.");
    GoogleMobileAd::Unsubscribe_onInterstitialAdOpeningEventMain(openToken);
    GoogleMobileAd::Unsubscribe_onInterstitialAdClosedEventMain(closeToken);
    AdjustHelper::NewSimpleEventMain(s_AdsEvent_Interstitial, "");
    FacebookManager::LogAppEventMain(s_AdsEvent_Interstitial, nullptr);
    MusicPlayer::UnPauseMain();
    // The overlay goes before the callback, which pushes the next state.
    m.CloseLoading();
    if (const std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_AdsTimer_Training))
    {
        // Starts the pause between ads that On_Training_TryWeaponSelected checks.
        timer->Reset();
        timer->SetIsActive(true);
    }
    if (i_OnComplete)
        i_OnComplete();
}

// Logs the weapon stored in the match module and moves to loading; On_Training_TryWeaponSelected
// must have filled the module first.
void ksMenuMatchStates::Training_Proceed()
{
    const ksMatchModule* match = MatchModule();
    Design({"SH_TRAINING", match ? match->weaponId() : std::string(), std::to_string(PlayerLevel())});
    menu().Push(State::LoadGame);
}

// Shows the same grid as training, but for equipping. The filter category has to be set by whoever
// pushes this state, as the range screen does.
void ksMenuMatchStates::Inventory_Enter()
{
    ksMainMenuFSM& m = menu();
    Design({"WEAPONS", "View"});
    m.ShowScreen({m.m_Pnl_Inventory.panel()}, true, true, false);
    ConnectCommonPanels();
    ConnectInventory(false);
}

void ksMenuMatchStates::Inventory_Exit() { UnsubscribeAll(); }

// Equips first and refreshes the cards afterwards, so they show the new choice, then returns to
// the screen the player came from.
void ksMenuMatchStates::On_Inventory_EquipWeaponSelected(const std::string& i_WeaponId)
{
    Design({"WEAPONS", "Select", i_WeaponId});
    Kestrune::WeaponUtils::SetEquippedWeaponId(i_WeaponId);
    RefreshInventoryCards();
    menu().Back();
}

// Repairs a weapon fully through the server. Both prices must be affordable before the call is
// made; a retry from the failure dialog starts here again and so repeats that check.
void ksMenuMatchStates::RepairWeapon(const std::string& i_WeaponId)
{
    const ksTDWeapon* weapon = Kestrune::WeaponUtils::GetTDWeapon(i_WeaponId);
    if (!weapon)
        return;
    const bool coins = ksPlayFabEconomy::CanSpendMain(Kestrune::Currency::s_CoinsCode, weapon->fullRechargeCoins());
    const bool bucks = ksPlayFabEconomy::CanSpendMain(Kestrune::Currency::s_BucksCode, weapon->fullRechargeBucks());
    if (!coins || !bucks)
    {
        // If both currencies fall short, the dialog is about bucks; coins come up on a later try.
        const bool buyBucks = !bucks;
        const std::string popup = buyBucks ? "BuyBucks" : "BuyCoins";
        Design({"INTERACTIVEPOPUP", popup, "View"});
        ksDialogConfig config("lbl_allert_title", buyBucks ? "btn_NoCur2" : "btn_NoCur1");
        config.SetLocalizeTitle(true);
        config.SetLocalizeMessage(true);
        config.SetCloseCallback(Guarded([](ksMenuMatchStates& i_States) { i_States.menu().CloseDialog(); }));
        config.AddEntry("btn_Buy", buyBucks ? menu().m_BucksIcon : menu().m_CoinsIcon, Guarded([popup, buyBucks](ksMenuMatchStates& i_States) {
                            Design({"INTERACTIVEPOPUP", popup, "Confirm"});
                            i_States.menu().CloseDialog();
                            i_States.menu().Push(buyBucks ? State::StoreBucks : State::StoreCoins);
                        }));
        menu().OpenDialog(config);
        return;
    }
    menu().OpenLoading("");
    WeakRef<ksMainMenuFSM> menuRef = &menu();
    const auto states = [menuRef]() -> ksMenuMatchStates* {
        ksMainMenuFSM* live = menuRef.Get();
        return live ? live->GetStates<ksMenuMatchStates>() : nullptr;
    };
    // The overlay is closed before the dialog opens, as it would otherwise cover the retry button.
    // The id is captured by value because the caller's string may be gone by then.
    const auto failure = [i_WeaponId](ksMenuMatchStates& i_States, const BackendError* i_Error) {
        i_States.menu().CloseLoading();
        i_States.menu().CloudFailureDialog(i_Error, {}, i_States.Guarded([i_WeaponId](ksMenuMatchStates& i_Again) { i_Again.RepairWeapon(i_WeaponId); }));
    };
    ksPlayFabManager::ExecuteCloudScriptMain(
        "BuyWeaponRepair", {{"weaponId", i_WeaponId}},
        [states, failure, i_WeaponId](const nlohmann::json& i_Result) {
            ksMenuMatchStates* self = states();
            if (!self)
                return;
            const std::optional<ksBuyWeaponRepairResult> result = ksBuyWeaponRepairResult::Build(&i_Result);
            if (!result)
            {
                failure(*self, nullptr);
                return;
            }
            self->menu().CloseLoading();
            if (result->code().value_or("") != "OK")
            {
                Design({"NEWERROR", "DesyncFromServer", "RepairWeapon"});
                self->menu().DataErrorDialog({});
                return;
            }
            // The amounts come from the server's answer, and the currencies are booked separately.
            ksPlayFabEconomy::SubtractCurrencyMain(Kestrune::Currency::s_CoinsCode, result->coins(), "Weapons", i_WeaponId);
            ksPlayFabEconomy::SubtractCurrencyMain(Kestrune::Currency::s_BucksCode, result->bucks(), "Weapons", i_WeaponId);
            // The local weapon is repaired before the animation call below, because that also
            // refreshes the cards from the player's data. The requested id is used if the answer
            // names none.
            Kestrune::WeaponUtils::RepairPlayerWeapon(result->weaponId().value_or(i_WeaponId));
            Design({"WEAPONS", "FullRepair", i_WeaponId});
            self->PlayInventoryRepair(i_WeaponId);
        },
        [states, failure](const BackendError* i_Error) {
            if (ksMenuMatchStates* self = states())
                failure(*self, i_Error);
        },
        "");
}

// Connects the shared weapon grid for one of its two uses. Shop, back and repair work in both;
// training adds proceeding and trying a weapon, while the inventory adds equipping. Layout and
// filter are set on each entry, since the other use may have left its own.
void ksMenuMatchStates::ConnectInventory(bool i_Training)
{
    ksPnlInventory* grid = menu().m_Pnl_Inventory.Get();
    if (!grid)
        return;
    m_Connections.push_back(grid->onShopSelectedEvent.Connect([this] { menu().Push(State::Shop); }));
    m_Connections.push_back(grid->onBackRequestedEvent.Connect([this] { menu().Back(); }));
    m_Connections.push_back(grid->onRepairWeaponSelectedEvent.Connect([this](const std::string& i_Id) { RepairWeapon(i_Id); }));
    if (i_Training)
    {
        m_Connections.push_back(grid->onProceedRequestedEvent.Connect([this] { On_Training_ProceedRequested(); }));
        m_Connections.push_back(grid->onTryWeaponSelectedEvent.Connect([this](const std::string& i_Id) { On_Training_TryWeaponSelected(i_Id); }));
        grid->SetLayout(ksPnlInventory::LayoutType::Training, true);
        grid->FilterWeapons(m_TrainingFilterCategory);
    }
    else
    {
        m_Connections.push_back(
            grid->onEquipWeaponSelectedEvent.Connect([this](const std::string& i_Id) { On_Inventory_EquipWeaponSelected(i_Id); }));
        grid->SetLayout(ksPnlInventory::LayoutType::Inventory, true);
        grid->FilterWeapons(m_InventoryFilterCategory);
    }
}

void ksMenuMatchStates::RefreshInventoryCards()
{
    if (ksPnlInventory* grid = menu().m_Pnl_Inventory.Get())
        grid->UpdateCustomData();
}

// Starts the animation on the weapon's card and refreshes the grid, so the repaired state shows
// without reopening the screen.
void ksMenuMatchStates::PlayInventoryRepair(const std::string& i_WeaponId)
{
    if (ksPnlInventory* grid = menu().m_Pnl_Inventory.Get())
    {
        grid->PlayRepairAnimation(i_WeaponId);
        grid->UpdateCustomData();
    }
}
