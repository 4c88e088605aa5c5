// The menu's premium-tournament completion check and the tournament notifications: members of
// ksMainMenuFSM kept apart from the frame's own file.
#include "game/menu/fsm/ksMainMenuFSM.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/menu/tournaments/ksMenuTournamentStates.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/presentation/gameservices/MGSModule.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/events/ksPremiumTournamentSnapshot.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"
#include "game/session/dataload/ksLoadDataSteps.h"
#include "platform/backend/BackendError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <memory>

using Kestrune::PremiumTournamentUtils;
using nlohmann::json;

namespace
{
// The check makes two cloud calls in a fixed order: s_TitleDataFunction brings the tournament
// catalogue up to date, and s_CheckFunction follows once that answer has been applied.
const std::string s_CheckFunction = "CheckPremiumTournaments";
const std::string s_TitleDataFunction = "GetPremiumTournamentTitleData";
const std::string s_RewardItemType = "NewTournament";
// The three answer codes that lead to the reward panel. Any other code, or none, ends the check
// without showing anything.
const std::string s_CodeReward = "event_completed_reward";
const std::string s_CodeNoReward = "event_completed_no_reward";
const std::string s_CodeNotRanked = "registered_but_not_ranked";

// One cloud-function call the check waits for. The callbacks hold the record, never the
// menu, so an answer after the menu is gone touches nothing else.
struct PendingCall
{
    // Set by either outcome, so the waiting routine has one condition to test. A failed call has
    // both flags set, and failed tells the two outcomes apart.
    bool arrived = false;
    bool failed = false;
    json result;
    // A copy of the service's error, since the routine reads it after the failure callback has
    // returned. It stays empty when the call failed without an error object.
    std::optional<BackendError> error;

    // The pointer leads into this record, so it is valid only as long as someone holds the record.
    // Null does not mean success: read failed for that.
    const BackendError* errorObject() const { return error ? &*error : nullptr; }
};

// Starts the call and returns its record at once. The two callbacks and the caller share
// ownership, so the record lives until the last of them lets go, whichever comes first, the answer
// or the end of the routine.
std::shared_ptr<PendingCall> BeginCall(const std::string& i_Function)
{
    auto call = std::make_shared<PendingCall>();
    if (!ksPlayFabManager::Instance())
    {
        // With no manager the record comes back already failed. The wait's condition holds from
        // the start, and the caller takes its usual failure path with a null error object.
        call->arrived = call->failed = true;
        return call;
    }
    ksPlayFabManager::ExecuteCloudScriptMain(
        i_Function, json::object(),
        [call](const json& i_Result) {
            call->result = i_Result;
            call->arrived = true;
        },
        [call](const BackendError* i_Error) {
            if (i_Error)
                call->error = *i_Error;
            call->failed = call->arrived = true;
        },
        "");
    return call;
}

// Built apart from the co_await (see CONTRIBUTING: GCC 12 and captured shared_ptrs).
WaitUntil Arrived(const std::shared_ptr<PendingCall>& i_Call)
{
    // The condition holds its own shared_ptr by value, so the record it polls cannot vanish while
    // the routine is suspended.
    return WaitUntil([i_Call] { return i_Call->arrived; });
}

bool Shown(const ksUIPanel* i_Panel) { return i_Panel && i_Panel->gameObject()->activeInHierarchy(); }
}

// ---------------------------------------------------------------------------------------
// The check

void ksMainMenuFSM::CheckPremiumTournament()
{
    // The ranking state's update can ask for a check again while one is running; this flag keeps
    // it from starting a second routine, loading panel and reward.
    if (m_CheckingPremiumTournament)
        return;
    if (!isActiveAndEnabled())
    {
        // No routine can run on a hidden menu; the trigger fires again once it is shown.
        Log::Warning("ksMainMenuFSM: the tournament check waits for the menu to be shown");
        return;
    }
    // Stays set through the cloud calls, a retry dialog and the reward panel, until
    // EndCheckPremiumTournament clears it. A new way out of the check must call that method, or no
    // later check can start.
    m_CheckingPremiumTournament = true;
    // The registration that set the check off, so that an answer naming another event cannot
    // leave it in place to set the check off again on the next frame.
    PremiumTournamentUtils::CheckCompletedEvent(PremiumTournamentUtils::clientTimeTolerance(), m_CheckedTournamentId, m_CheckedEventId,
                                                m_CheckedLeagueId);
    OpenLoading("");
    DoPremiumTournamentCheck();
}

void ksMainMenuFSM::DoPremiumTournamentCheck()
{
    // Stopping the held routine first keeps a single check routine per menu.
    StopCoroutine(m_PremiumTournamentCheck_Routine);
    m_PremiumTournamentCheck_Routine = StartCoroutine(CheckPremiumTournament_Routine());
}

void ksMainMenuFSM::EndCheckPremiumTournament()
{
    // Ends a check from a finished reward, a retry or a menu going away. It stops the check
    // routine but not the reward routine, which has its own handle and can therefore call this as
    // its last step.
    StopCoroutine(m_PremiumTournamentCheck_Routine);
    m_PremiumTournamentCheck_Routine = {};
    m_CheckingPremiumTournament = false;
}

bool ksMainMenuFSM::UpdatePremiumTournamentsTitleDataEntry(const json* i_Answer) { return ksPremiumTournamentSnapshot::ApplyAnswer(i_Answer); }

Coroutine ksMainMenuFSM::CheckPremiumTournament_Routine()
{
    // Runs the check in order: refresh the catalogue, download the event pictures, ask the server
    // about the ended event. The result goes to OnPremiumTournamentCheckCompleted and any failure
    // to OnPremiumTournamentCheckFailed; neither clears the running flag itself.
    std::shared_ptr<PendingCall> refresh = BeginCall(s_TitleDataFunction);
    co_await Arrived(refresh);
    // The failed flag is tested first, so the empty result of a failed call is never applied. If
    // the call succeeded but its answer was refused, the error object below is null.
    const bool updated = !refresh->failed && UpdatePremiumTournamentsTitleDataEntry(&refresh->result);
    if (!updated)
        // The retry dialog opens now; the pictures below still come in behind it.
        OnPremiumTournamentCheckFailed(refresh->errorObject());

    co_await ksPremiumTournamentSnapshot::DownloadEventPictures();
    // Without a fresh catalogue the server is not asked about the ended event; the retry starts
    // again from the first call.
    if (!updated)
        co_return;

    std::shared_ptr<PendingCall> check = BeginCall(s_CheckFunction);
    co_await Arrived(check);
    if (check->failed)
    {
        GA::NewDesignEventMain({"NEWERROR", s_CheckFunction, ksLoadDataSteps::ErrorCodeName(check->errorObject())});
        OnPremiumTournamentCheckFailed(check->errorObject());
        co_return;
    }
    // An answer that arrived but cannot be read as a result is treated like a failed call, only
    // with no error object to pass on.
    std::optional<ksCheckPremiumTournamentsResult> result = ksCheckPremiumTournamentsResult::Build(&check->result);
    if (!result)
    {
        GA::NewDesignEventMain({"NEWERROR", s_CheckFunction, "UnknownError"});
        OnPremiumTournamentCheckFailed(nullptr);
        co_return;
    }
    OnPremiumTournamentCheckCompleted(*result);
}

void ksMainMenuFSM::OnPremiumTournamentCheckFailed(const BackendError* i_Error)
{
    // The loading panel goes first, so that the dialog is not opened behind it.
    CloseLoading();
    // The check stays marked as running while either dialog is open.
    if (IsNotAuthenticated(i_Error))
    {
        NotAuthenticatedDialog();
        return;
    }
    ksDialogConfig config("lbl_tournament_check_error_title", "lbl_tournament_check_error_message");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    // The dialog's button may be pressed after the menu has gone, so the callback holds a weak
    // reference and does nothing if it is empty.
    WeakRef<ksMainMenuFSM> menu = this;
    config.AddEntry("lbl_common_retry", "", [menu] {
        ksMainMenuFSM* self = menu.Get();
        if (!self)
            return;
        // The order matters. EndCheckPremiumTournament stops a routine that may still be
        // downloading pictures and clears the flag; without it CheckPremiumTournament would return
        // at its first test and the button would seem dead.
        self->CloseDialog();
        self->EndCheckPremiumTournament();
        self->CheckPremiumTournament();
    });
    OpenDialog(config);
}

void ksMainMenuFSM::OnPremiumTournamentCheckCompleted(const ksCheckPremiumTournamentsResult& i_Result)
{
    // Settles the local records first, so the ended registration is gone before the reward routine
    // refreshes the screens. Without player data that part is skipped and the reward is still
    // shown.
    CloseLoading();
    if (ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
    {
        ksPDPremiumTournamentData& data = playerData->premiumTournamentData();
        ksPDPremiumTournamentRegistrations& registrations = data.registrations();
        const std::string tournamentId = i_Result.tournamentId().value_or("");
        const std::string eventId = i_Result.eventId().value_or("");
        // Has to be read before the removal on the next line, since afterwards the lookup could
        // not tell a registration just removed from one that never existed.
        const bool answerNamesARegistration = registrations.GetRegistration(tournamentId, eventId, "") != nullptr;
        registrations.RemoveRegistration(tournamentId, eventId, "");
        // An answer about nothing the player holds here (no completed event on the server, or
        // ids of another kind) leaves the ended registration behind, which would start a check
        // again on the very next frame, for ever: the server has settled it, so it goes too.
        if (!answerNamesARegistration && !m_CheckedTournamentId.empty())
        {
            Log::Warning("ksMainMenuFSM: the tournament check answered \"" + i_Result.code().value_or("") + "\" for \"" + tournamentId + "\" \"" +
                         eventId + "\"; the ended registration \"" + m_CheckedTournamentId + "\" \"" + m_CheckedEventId + "\" is dropped");
            // For example, the check was set off by "T1" "E1" and the answer carries no ids: the
            // lookup of two empty ids finds nothing, so "T1" "E1" is removed here by the ids noted
            // when the check began.
            registrations.RemoveRegistration(m_CheckedTournamentId, m_CheckedEventId, m_CheckedLeagueId);
        }
        // Filled completely before the move below, which hands ownership to the player data and
        // leaves this pointer null.
        auto completed = std::make_unique<ksPDPremiumTournamentCompletedEvent>();
        completed->SetTournamentId(tournamentId);
        completed->SetEventId(eventId);
        completed->SetLeagueId(i_Result.leagueId().value_or(""));
        completed->SetRewardCoins(i_Result.rewardCoins());
        completed->SetRewardBucks(i_Result.rewardBucks());
        completed->SetPlayerPosition(i_Result.playerPosition());
        completed->SetCompetitors(i_Result.playerCount());
        completed->SetPlayerStatisticValue(i_Result.playerStatisticValue());
        data.completedEvents().AddCompletedEvent(std::move(completed));
    }
    // A reward routine left from an earlier check would wait on the same proceed flag as the new
    // one, and one press would then release both.
    StopCoroutine(m_PremiumTournamentReward_Routine);
    m_PremiumTournamentReward_Routine = StartCoroutine(ShowPremiumTournamentReward_Routine(i_Result));
}

Coroutine ksMainMenuFSM::ShowPremiumTournamentReward_Routine(std::optional<ksCheckPremiumTournamentsResult> i_Result)
{
    // The result is taken by value because this routine goes on over many frames, long after the
    // caller's own copy has been destroyed. A missing result or code becomes an empty string,
    // which matches none of the three codes.
    const std::string code = i_Result ? i_Result->code().value_or("") : "";
    if (code != s_CodeReward && code != s_CodeNoReward && code != s_CodeNotRanked)
    {
        // Nothing to show, but the check must still be ended here, or its flag would block every
        // later one.
        EndCheckPremiumTournament();
        co_return;
    }
    // Refers to the parameter, which lives in the coroutine's frame and so stays valid across the
    // wait below.
    const ksCheckPremiumTournamentsResult& result = *i_Result;
    const std::string tournamentId = result.tournamentId().value_or("");
    const std::string eventId = result.eventId().value_or("");
    const std::string leagueId = result.leagueId().value_or("");
    const int32_t coins = result.rewardCoins();
    const int32_t bucks = result.rewardBucks();
    const std::string zoneId = result.zoneId().value_or("");
    GA::NewDesignEventMain({"NEWTOURNAMENT", "Redeem", tournamentId, zoneId.empty() ? std::string("no_prize") : zoneId, ksMenuTournamentStates::PlayerLevelText()});

    // A missing panel skips only the display and the wait; the balances and the screens are still
    // brought up to date.
    if (ksPnlPremiumTournamentReward* panel = m_Pnl_PremiumTournamentReward.Get())
    {
        ksUI::Open(panel);
        if (code == s_CodeReward)
        {
            // The event may have left the catalogue by now, in which case the panel gets an empty
            // name.
            const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::GetEvent(tournamentId, eventId);
            const std::string eventName = event ? TextManager::GetLocalizedTextMain(event->name()) : std::string();
            // At least one competitor, the player: a count of 0 is shown as 1.
            const int32_t competitors = std::max<int32_t>(1, PremiumTournamentUtils::GetCompetitors(tournamentId, eventId, leagueId));
            panel->SetRewards(eventName, result.playerPosition(), competitors, coins, bucks);
            SfxPlayer::PlayMain(&m_JinglePositive);
        }
        else
        {
            if (code == s_CodeNoReward)
                panel->SetNoRewards();
            else
                panel->SetNotJoined();
            SfxPlayer::PlayMain(&m_JingleNegative);
        }
        // Cleared just before the wait, as a true left from an earlier reward would end it at once
        // and close the panel unread.
        m_PremiumTournamentRewardProceed = false;
        co_await WaitUntil([this] { return m_PremiumTournamentRewardProceed; });
        // Looked up again instead of reusing the pointer from before the wait, since the panel may
        // have gone in the frames between.
        ksUI::Close(m_Pnl_PremiumTournamentReward.Get());
    }

    // The server has paid the prize with its answer; the local balances follow.
    if (coins > 0 || bucks > 0)
    {
        // One prize above zero is enough to make both calls: with 500 coins and 0 bucks, the
        // second call adds 0.
        ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_CoinsCode, coins, s_RewardItemType, tournamentId);
        ksPlayFabEconomy::AddCurrencyMain(Kestrune::Currency::s_BucksCode, bucks, s_RewardItemType, tournamentId);
    }
    RefreshTournamentScreens();
    // Last on purpose: while the flag is set, the ranking's update cannot start another check over
    // the reward panel.
    EndCheckPremiumTournament();
}

void ksMainMenuFSM::RefreshTournamentScreens()
{
    // Refills the tournament screens that are on display once a registration has been settled.
    // Hidden ones are not rebuilt.
    if (ksPnlPremiumTournamentInfo* box = m_Pnl_PremiumTournamentInfo.Get())
    {
        if (Shown(box))
        {
            box->Clear();
            box->Setup();
        }
        // Done for a hidden box too, so that rank data fetched before the event was settled is not
        // kept for its next opening.
        box->InvalidateCurrentEventRankData();
    }
    if (ksPnlGameEvents* events = m_Pnl_GameEvents.Get(); Shown(events))
    {
        events->Clear();
        events->Refresh();
    }
    if (ksPnlPremiumTournament* ranking = m_Pnl_PremiumTournament.Get(); Shown(ranking))
    {
        ranking->Clear();
        // The ended event is no longer the player's: the ranking moves on to the next one.
        std::string tournamentId, eventId, leagueId;
        PremiumTournamentUtils::GetHighlightedEvent(tournamentId, eventId, leagueId);
        // The menu's active event and the ranking's data are set from the same ids, so that
        // activeEvent() and its siblings agree with what the ranking shows.
        SetActiveEvent(tournamentId, eventId, leagueId);
        ranking->SetData(tournamentId, eventId, leagueId);
        ranking->Refresh();
    }
}

void ksMainMenuFSM::ActivateTournamentCompletion()
{
    // Pairs with DeactivateTournamentCompletion, which needs the token kept here to unsubscribe.
    // The callback captures the bare menu pointer, so the subscription must not outlive the menu.
    if (ksPnlPremiumTournamentReward* panel = m_Pnl_PremiumTournamentReward.Get())
        m_TournamentRewardProceedToken = panel->onProceedEvent.Subscribe([this] { OnTournamentRewardProceed(); });
}

void ksMainMenuFSM::DeactivateTournamentCompletion()
{
    if (ksPnlPremiumTournamentReward* panel = m_Pnl_PremiumTournamentReward.Get())
        panel->onProceedEvent.Unsubscribe(m_TournamentRewardProceedToken);
    m_TournamentRewardProceedToken = {};
    // The routines stop with the menu; a check cut short is over, so the next one can start.
    StopCoroutine(m_PremiumTournamentReward_Routine);
    m_PremiumTournamentReward_Routine = {};
    EndCheckPremiumTournament();
}

// ---------------------------------------------------------------------------------------
// The ranking's event

void ksMainMenuFSM::SetActiveEvent(std::string i_TournamentId, std::string i_EventId, std::string i_LeagueId)
{
    // Only the ids are kept. The accessors below look the records up on each call, so a catalogue
    // refresh leaves no old pointer behind in the menu.
    m_ActiveTournamentId = std::move(i_TournamentId);
    m_ActiveEventId = std::move(i_EventId);
    m_ActiveLeagueId = std::move(i_LeagueId);
}

const ksTDPremiumTournamentEvent* ksMainMenuFSM::activeEvent() const
{
    // An empty tournament id means that no event is active, and gives null without a lookup.
    return m_ActiveTournamentId.empty() ? nullptr : PremiumTournamentUtils::GetEvent(m_ActiveTournamentId, m_ActiveEventId);
}

const ksTDPremiumTournament* ksMainMenuFSM::activeTournament() const
{
    return m_ActiveTournamentId.empty() ? nullptr : PremiumTournamentUtils::GetTournament(m_ActiveTournamentId);
}

const ksTDPremiumTournamentEventLeague* ksMainMenuFSM::activeLeagueEvent() const
{
    return PremiumTournamentUtils::GetEventLeague(activeEvent(), m_ActiveLeagueId);
}

// ---------------------------------------------------------------------------------------
// Premium-tournament notifications

void ksMainMenuFSM::SchedulePremiumTournamentNotifications(Callback_t i_OnCompleted)
{
    // Plans one notification per registration, at its event's start or its end. Every path calls
    // i_OnCompleted, if given, before returning; the event list's back button relies on it to
    // leave the screen.
    const float tolerance = PremiumTournamentUtils::clientTimeTolerance();
    const int32_t wholeTolerance = PremiumTournamentUtils::intClientTimeTolerance();
    // Refused, or no phone service to hold them: the notifications planned before stay as
    // they are.
    if (!ksNotificationUtils::notificationEnabled() || !MobileGameServices::GetModuleMain<MGSNotificationModule>())
    {
        if (i_OnCompleted)
            i_OnCompleted();
        return;
    }
    // Both kinds are cancelled in every slot before any is planned. A slot is a position in the
    // registration list, so after a removal, or once an event has started, the old entry could
    // otherwise stay beside the new one.
    for (int slot = 0; slot < ksNotificationUtils::s_PremiumTournamentNotificationSlots; ++slot)
    {
        ksNotificationUtils::CancelNotificationByKey(ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(slot));
        ksNotificationUtils::CancelNotificationByKey(ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(slot));
    }
    if (const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
    {
        const ksPDPremiumTournamentRegistrations& registrations = playerData->premiumTournamentData().registrations();
        // Registrations beyond the number of slots get no notification, as the cancelling loop
        // above would never reach their keys.
        const int count = std::min(registrations.registrationCount(), ksNotificationUtils::s_PremiumTournamentNotificationSlots);
        for (int i = 0; i < count; ++i)
        {
            const ksPDPremiumTournamentRegistration* registration = registrations.GetRegistration(i);
            // A skipped registration leaves its slot empty; the others keep their own index and do
            // not move up.
            if (!registration || registration->tournamentId().empty())
                continue;
            const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::GetEvent(registration->tournamentId(), registration->eventId());
            // An event that has left the catalogue or is already over has nothing more to
            // announce.
            if (!event || PremiumTournamentUtils::IsEventCompleted(event, tolerance))
                continue;
            // A running event is announced by its end, a coming one by its start. The same choice
            // picks the text keys, the delay and the slot's key, and the three must stay in step.
            const bool started = PremiumTournamentUtils::IsEventStarted(event, tolerance);
            const std::string which = started ? "end" : "start";
            // The tolerance is added after the cast, so the sum is made in 64 bits. With 3600
            // seconds to the start and a tolerance of 60, the delay is 3660.
            const int64_t delay = static_cast<int64_t>(started ? PremiumTournamentUtils::GetSecondsToEnd(event)
                                                               : PremiumTournamentUtils::GetSecondsToStart(event)) +
                                  wholeTolerance;
            // The delay is limited to what a 32-bit int can hold before the narrowing cast: -30
            // becomes 0, and anything above 2147483647 becomes that number.
            ksNotificationUtils::RescheduleNotification(
                started ? ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(i) : ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(i),
                TextManager::GetLocalizedTextMain("title_notification_premiumtournament_" + which),
                TextManager::GetLocalizedTextMain("message_notification_premiumtournament_" + which),
                static_cast<int>(std::clamp<int64_t>(delay, 0, std::numeric_limits<int32_t>::max())));
        }
    }
    if (i_OnCompleted)
        i_OnCompleted();
}
