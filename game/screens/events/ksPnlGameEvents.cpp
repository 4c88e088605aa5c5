/*
 * Runs the events list and the way from a tapped card to a booked registration. Enabling the panel
 * starts Refresh_Routine, which renews outdated data, waits for the pictures and builds the cards;
 * Update starts it again once a listed event has begun. The popup's request passes
 * RequestRegistration for the rules, CheckFunds for the balance and SendRegistration for the back
 * end, and the first two may stop at a dialog. Clear is the common reset and has to run before
 * cards are rebuilt, since AddEvent only appends. Callbacks handed to dialogs and to the back end
 * hold a WeakRef to the panel.
 */
#include "game/screens/events/ksPnlGameEvents.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/data/PlayFabTime.h"
#include "game/backend/economy/ksPlayFabEconomy.h"
#include "game/backend/results/ksRegisterForPremiumTournamentResult.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/gamedata/tournaments/ksPDPremiumTournamentRegistration.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/events/EventWidgetUtils.h"
#include "game/screens/events/ksPremiumTournamentSnapshot.h"

using Kestrune::Currency;
using Kestrune::EventWidgetUtils;
using Kestrune::PremiumTournamentUtils;

namespace
{
std::string LevelText()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return std::to_string(statistics ? statistics->level() : 1);
}

// Without statistics the player counts as level 1, here for the choice of a league and in
// LevelText for the analytics.
int32_t PlayerLevel()
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return statistics ? statistics->level() : 1;
}

// The dialog panel is shared, so this closes it whatever it is showing.
void CloseDialog()
{
    if (ksPnlDialog* dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(Kestrune::UIPanelId::s_PnlId_Dialog))
        ksUI::Close(dialog);
}

void OpenDialog(const ksDialogConfig& i_Config)
{
    ksPnlDialog* dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(Kestrune::UIPanelId::s_PnlId_Dialog);
    if (!dialog)
    {
        Log::Warning("ksPnlGameEvents: no dialog panel for \"" + i_Config.title() + "\"");
        return;
    }
    // Configured before it is opened, so the shared panel does not come up with the texts and
    // buttons of its previous use.
    dialog->Config(i_Config);
    ksUI::Open(dialog);
}
}

ksPnlDialog* ksPnlGameEvents::Dialog() { return ksStaticUI::GetPanelMain<ksPnlDialog>(Kestrune::UIPanelId::s_PnlId_Dialog); }

ksPnlLoading* ksPnlGameEvents::Loading() { return ksStaticUI::GetPanelMain<ksPnlLoading>(Kestrune::UIPanelId::s_PnlId_Loading); }

void ksPnlGameEvents::Awake() { ksUIPanel::Awake(); }

void ksPnlGameEvents::OnEnable()
{
    ksUIPanel::OnEnable();
    if (UIButton* button = m_BackButton.Get(); button && !m_BackButtonClicked.connected())
        m_BackButtonClicked = button->onClick.Connect([this] { onBackEvent.Raise(); });
    // OnDisable leaves the popup as it is, so a panel hidden with the popup open resets it here.
    // Otherwise m_DetailsPopupOpened would stay true and Update would no longer watch for event
    // starts.
    CloseDetailsPopup();
    if (ksUIEventDetails* popup = m_DetailsPopup.Get())
    {
        m_PopupRegistration = popup->onRegistrationRequestedEvent.Connect(
            [this](const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId) {
                RequestRegistration(i_TournamentId, i_EventId, i_LeagueId);
            });
        m_PopupClose = popup->onCloseEvent.Connect([this] { CloseDetailsPopup(); });
    }
    Clear();
    StartRefreshRoutine();
}

void ksPnlGameEvents::OnDisable()
{
    m_PopupRegistration.Disconnect();
    m_PopupClose.Disconnect();
    // Also stops the coroutines and cancels the pending request, so no refresh goes on for a
    // hidden panel.
    Clear();
    m_BackButtonClicked.Disconnect();
}

void ksPnlGameEvents::Update()
{
    // While the popup is open the list is not rebuilt behind it; an event that starts meanwhile is
    // noticed in the first update after closing. The first flag is off during a refresh, when the
    // list is incomplete.
    if (!m_CheckEventStarts || m_DetailsPopupOpened)
        return;
    const float tolerance = PremiumTournamentUtils::clientTimeTolerance();
    bool started = false;
    // One started event is enough to rebuild the whole list, because the refresh then asks each
    // tournament again for its upcoming event.
    for (const WeakRef<ksUIEvent>& ref : m_UIEvents)
        if (const ksUIEvent* card = ref.Get())
            started = PremiumTournamentUtils::IsEventStarted(card->tournamentId(), card->eventId(), tolerance) || started;
    if (!started)
        return;
    Clear();
    StartRefreshRoutine();
}

void ksPnlGameEvents::Refresh()
{
    // StartRefreshRoutine does not remove cards, so without this step a refresh would add a second
    // set to the first.
    Clear();
    StartRefreshRoutine();
}

void ksPnlGameEvents::StartRefreshRoutine()
{
    // Whatever a former refresh left running is stopped first, so two refreshes do not add cards
    // side by side. The handles end only the coroutines; the cloud request is cancelled
    // separately, by its context.
    StopCoroutine(m_RefreshRoutine);
    StopCoroutine(m_PicturesRoutine);
    m_PicturesRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Refresh);
    m_RefreshRoutine = StartCoroutine(Refresh_Routine());
}

void ksPnlGameEvents::Clear()
{
    StopCoroutine(m_RefreshRoutine);
    m_RefreshRoutine = {};
    StopCoroutine(m_PicturesRoutine);
    m_PicturesRoutine = {};
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_Refresh);
    // A routine stopped halfway does not reach the line that resets this flag, so it is reset
    // here.
    m_RefreshingData = false;
    ShowOnly(m_LoadingRoot);
    DestroyEvents();
    // Off until the next refresh has finished, so that Update does not check a list still being
    // built.
    m_CheckEventStarts = false;
}

void ksPnlGameEvents::ShowOnly(const WeakRef<SceneObject>& i_Root)
{
    // At most one root ends up active. If i_Root is gone, nothing matches and all the roots are
    // switched off.
    for (const WeakRef<SceneObject>* root : {&m_LoadingRoot, &m_ContentRoot, &m_NoEventsRoot})
        EventWidgetUtils::SetActive(*root, root->Get() != nullptr && root->Get() == i_Root.Get());
}

void ksPnlGameEvents::DestroyEvents()
{
    for (const WeakRef<ksUIEvent>& ref : m_UIEvents)
        if (ksUIEvent* card = ref.Get())
        {
            // The card lives on until the end of the frame, so its handlers are removed now and a
            // late tap opens nothing.
            card->onSelectedEvent.Clear();
            SceneObject* object = card->gameObject();
            // Out of the grid's layout now; the object itself goes at the end of the frame.
            object->SetActive(false);
            Object::Destroy(object);
        }
    m_UIEvents.clear();
}

Coroutine ksPnlGameEvents::Refresh_Routine()
{
    m_RefreshingData = true;
    ShowOnly(m_LoadingRoot);

    // While the local snapshot is still valid the request is skipped and the cards are built from
    // the data already held.
    if (PlayFabTime::UTCNowMain() >= PremiumTournamentUtils::localSnapshotInvalidationTime())
        for (;;)
        {
            // Tries again without limit until a snapshot arrives, pausing m_TimeBetweenRequest
            // seconds after each failure. The loop is ended from outside, when Clear or
            // StartRefreshRoutine stops the routine. The shared pointer keeps the outcome readable
            // after the await.
            std::shared_ptr<ksPremiumTournamentSnapshot::Call> call = ksPremiumTournamentSnapshot::Begin(s_CloudScriptContext_Refresh);
            co_await ksPremiumTournamentSnapshot::Arrived(call);
            if (call->succeeded)
                break;
            co_await WaitForSeconds(m_TimeBetweenRequest);
        }

    // Started on its own handle: stopping this routine does not stop a routine it awaits, and
    // a stopped refresh must leave no download running behind it.
    m_PicturesRoutine = StartCoroutine(ksPremiumTournamentSnapshot::DownloadEventPictures());
    co_await WaitForRoutine(m_PicturesRoutine);
    // The pictures are done, so a later Clear has no finished routine to stop.
    m_PicturesRoutine = {};

    // Without title data no card is made and the refresh ends on the no-events root.
    if (const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain())
    {
        const ksTDPremiumTournamentsConfig& config = titleData->premiumTournamentsConfig();
        const int32_t level = PlayerLevel();
        for (int t = 0; t < config.tournamentCount(); ++t)
        {
            const ksTDPremiumTournament* tournament = config.GetTournament(t);
            const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::GetUpcomingEvent(tournament);
            // A tournament gets at most one card, for its upcoming event, and none when that event
            // is closed.
            if (!event || event->closed())
                continue;
            std::string leagueId;
            // A registered player sees the league of that registration, even if the present level
            // would pick another; the level decides only when there is none. If no league results,
            // the event gets no card.
            if (const ksPDPremiumTournamentRegistration* registration = PremiumTournamentUtils::GetRegistration(tournament->id(), event->id(), ""))
                leagueId = registration->leagueId();
            else
                leagueId = PremiumTournamentUtils::GetBestLeagueId(event, level);
            if (!leagueId.empty())
                AddEvent(tournament->id(), event->id(), leagueId);
        }
    }

    // Laid out once, after the last card is in and before the content root is shown, so the cards
    // appear in their places.
    if (!m_UIEvents.empty())
        if (UIGrid* grid = m_Grid.Get())
            grid->Reposition();
    ShowOnly(m_UIEvents.empty() ? m_NoEventsRoot : m_ContentRoot);
    // The list is complete from here on, so Update may begin to watch it for started events.
    m_CheckEventStarts = true;
    m_RefreshingData = false;
    m_RefreshRoutine = {};
}

void ksPnlGameEvents::AddEvent(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    ksUIEvent* cardTemplate = m_EventTemplate.Get();
    UIGrid* grid = m_Grid.Get();
    if (!cardTemplate)
        return;
    // Without a grid the copy goes directly under the panel.
    SceneObject* object = SceneObject::Instantiate(*cardTemplate->gameObject(), grid ? grid->gameObject() : gameObject());
    object->SetName(i_TournamentId + "_" + i_EventId + "_" + i_LeagueId);
    // The copy takes over the template's inactive state, so it has to be switched on. SetData
    // therefore works on an active card.
    object->SetActive(true);
    ksUIEvent* card = object->GetComponent<ksUIEvent>();
    if (!card)
        return;
    card->SetData(i_TournamentId, i_EventId, i_LeagueId);
    // Captures the plain this, not a WeakRef. That relies on DestroyEvents emptying the event,
    // which happens through Clear each time the panel is disabled.
    card->onSelectedEvent.Subscribe([this](const std::string& i_Tournament, const std::string& i_Event, const std::string& i_League) {
        OpenDetailsPopup(i_Tournament, i_Event, i_League);
    });
    // Lets a drag that begins on a card move the list. A component that came with the template is
    // used again, so the card does not get a second one.
    UIDragScrollView* drag = object->GetComponent<UIDragScrollView>();
    if (!drag)
        drag = object->AddComponent<UIDragScrollView>();
    drag->scrollView = m_ScrollView;
    if (UIWidget* widget = object->GetComponent<UIWidget>(); widget && m_ScrollView)
    {
        SceneObject* view = m_ScrollView->gameObject();
        widget->bottomAnchor = {view, 0.0f, m_BottomPadding};
        widget->topAnchor = {view, 1.0f, m_TopPadding};
    }
    // Update and DestroyEvents know only the cards in this list; one left out would be neither
    // watched nor removed.
    m_UIEvents.push_back(card);
}

void ksPnlGameEvents::OpenDetailsPopup(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    // Each opening is reported, but "Choose" only when the player is not yet registered in this
    // league.
    GA::NewDesignEventMain({"NEWTOURNAMENT", "DetailsPopup", i_TournamentId, LevelText()});
    if (!PremiumTournamentUtils::IsRegistered(i_TournamentId, i_EventId, i_LeagueId))
        GA::NewDesignEventMain({"NEWTOURNAMENT", "Choose", i_TournamentId, LevelText()});
    ksUIEventDetails* popup = m_DetailsPopup.Get();
    if (!popup)
        return;
    // Filled before it is switched on, so the popup appears with this event's data and not with
    // that of the one before.
    popup->SetData(i_TournamentId, i_EventId, i_LeagueId);
    popup->gameObject()->SetActive(true);
    m_DetailsPopupOpened = true;
}

void ksPnlGameEvents::CloseDetailsPopup()
{
    if (ksUIEventDetails* popup = m_DetailsPopup.Get())
    {
        popup->Clear();
        popup->gameObject()->SetActive(false);
    }
    // Reset outside the test, so Update resumes even when the popup object is gone.
    m_DetailsPopupOpened = false;
}

void ksPnlGameEvents::RequestRegistration(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    const ksTDPremiumTournamentEvent* event = PremiumTournamentUtils::GetEvent(i_TournamentId, i_EventId);
    if (!event)
        return;
    bool sceneryCheck = false;
    bool weaponCheck = false;
    PremiumTournamentUtils::CheckEventRules(event, sceneryCheck, weaponCheck);
    // With both checks passed the player goes straight on to the funds; otherwise the dialog
    // warns, and its proceed button leads to the same step.
    if (sceneryCheck && weaponCheck)
    {
        CheckFunds(i_TournamentId, i_EventId, i_LeagueId);
        return;
    }
    GA::NewDesignEventMain({"NEWTOURNAMENT", "TournamentRules", i_TournamentId, "View", LevelText()});
    // At least one check has failed here. If weaponCheck holds, only the scenery is at fault; when
    // both fail, the weapons message is shown.
    ksDialogConfig config("lbl_event_alert_rules_title", weaponCheck ? "lbl_event_alert_rules_message_scenery" : "lbl_event_alert_rules_message_weapons");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.SetCloseCallback([] { CloseDialog(); });
    WeakRef<ksPnlGameEvents> self = this;
    config.AddEntry("lbl_event_alert_rules_proceed", "", [self, i_TournamentId, i_EventId, i_LeagueId] {
        GA::NewDesignEventMain({"NEWTOURNAMENT", "TournamentRules", i_TournamentId, "Confirm", LevelText()});
        // Closed before going on, because CheckFunds may open the same dialog panel for missing
        // funds, and a later close would take that message away.
        CloseDialog();
        if (ksPnlGameEvents* panel = self.Get())
            panel->CheckFunds(i_TournamentId, i_EventId, i_LeagueId);
    });
    OpenDialog(config);
}

void ksPnlGameEvents::CheckFunds(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    const ksTDPremiumTournamentEventLeague* league = PremiumTournamentUtils::GetEventLeague(i_TournamentId, i_EventId, i_LeagueId);
    if (!league)
        return;
    // Only compares with the balances and takes nothing; the amounts are subtracted in
    // BookRegistration once the back end has accepted.
    const bool coins = ksPlayFabEconomy::CanSpendMain(Currency::s_CoinsCode, league->coinsBuyIn());
    const bool bucks = ksPlayFabEconomy::CanSpendMain(Currency::s_BucksCode, league->bucksBuyIn());
    if (coins && bucks)
    {
        SendRegistration(i_TournamentId, i_EventId, i_LeagueId);
        return;
    }
    // Bucks first: a player short of both is sent to the bucks store.
    const bool buyBucks = !bucks;
    const std::string kind = buyBucks ? "BuyBucks" : "BuyCoins";
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", kind, "View"});
    ksDialogConfig config("lbl_allert_title", buyBucks ? "btn_NoCur2" : "btn_NoCur1");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.SetCloseCallback([] { CloseDialog(); });
    // The dialog is a separate panel and may outlast this one, so its button must not rely on a
    // plain pointer.
    WeakRef<ksPnlGameEvents> self = this;
    config.AddEntry("btn_Buy", buyBucks ? m_BucksIcon : m_CoinsIcon, [self, kind, buyBucks] {
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", kind, "Confirm"});
        CloseDialog();
        ksPnlGameEvents* panel = self.Get();
        if (!panel)
            return;
        // The popup goes first, so it is no longer open when the handlers of the store request
        // run.
        panel->CloseDetailsPopup();
        (buyBucks ? panel->onAddBucksRequestedEvent : panel->onAddCoinsRequestedEvent).Raise();
    });
    OpenDialog(config);
}

void ksPnlGameEvents::SendRegistration(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId)
{
    // Stays up during the round trip. Both callbacks close it, the successful one at the start of
    // OnRegistrationAnswer, ahead of any dialog.
    if (ksPnlLoading* loading = Loading())
        ksUI::Open(loading);
    WeakRef<ksPnlGameEvents> self = this;
    ksPlayFabManager::ExecuteCloudScriptMain(
        s_RegisterFunction,
        nlohmann::json{{"premiumTournamentId", i_TournamentId}, {"premiumTournamentEventId", i_EventId}, {"premiumTournamentEventLeagueId", i_LeagueId}},
        [self, i_TournamentId, i_EventId, i_LeagueId](const nlohmann::json& i_Result) {
            OnRegistrationAnswer(self, i_Result, i_TournamentId, i_EventId, i_LeagueId);
        },
        [](const BackendError*) {
            // A request that fails books nothing and leaves the details popup open, so the player
            // can press the button again.
            if (ksPnlLoading* loading = Loading())
                ksUI::Close(loading);
        },
        "");
}

// Brings the local data in line with what the back end has already done: it subtracts the charged
// amounts and records the registration. Ids and amounts come from the answer, not from the
// request. Returns false when nothing was booked.
bool ksPnlGameEvents::BookRegistration(const ksRegisterForPremiumTournamentResult& i_Answer)
{
    const std::string tournamentId = i_Answer.tournamentId().value_or("");
    const std::string eventId = i_Answer.eventId().value_or("");
    const std::string leagueId = i_Answer.leagueId().value_or("");
    // Tested before the subtraction, so an answer lacking one of the ids does not lower the
    // balance without recording a registration.
    if (tournamentId.empty() || eventId.empty() || leagueId.empty())
    {
        Log::Warning("ksPnlGameEvents: an accepted registration without its ids books nothing");
        return false;
    }
    ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_CoinsCode, i_Answer.buyInCoins(), s_RegistrationItemType, tournamentId);
    ksPlayFabEconomy::SubtractCurrencyMain(Currency::s_BucksCode, i_Answer.buyInBucks(), s_RegistrationItemType, tournamentId);
    // Keeps a registration that is already known from being recorded a second time.
    if (!PremiumTournamentUtils::IsRegistered(tournamentId, eventId, leagueId))
        PremiumTournamentUtils::AddRegistration(tournamentId, eventId, leagueId);
    return true;
}

// Static, with a WeakRef to the panel, so that an accepted registration is booked even if the
// panel has gone while the request was under way. Only closing the popup and the retry need the
// panel itself.
void ksPnlGameEvents::OnRegistrationAnswer(WeakRef<ksPnlGameEvents> i_Panel, const nlohmann::json& i_Result, std::string i_TournamentId,
                                           std::string i_EventId, std::string i_LeagueId)
{
    if (ksPnlLoading* loading = Loading())
        ksUI::Close(loading);
    // An answer that cannot be read ends here, with the loading panel closed and no dialog shown.
    const std::optional<ksRegisterForPremiumTournamentResult> answer = ksRegisterForPremiumTournamentResult::Build(&i_Result);
    if (!answer)
        return;
    // An answer without a code is treated as a refusal.
    if (answer->code().value_or("") == "ok")
    {
        // Booked now, not when the player acknowledges it: the back end has charged already,
        // and a restart before the button is pressed must not lose the registration.
        BookRegistration(*answer);
        // Copied for the button's callback, which runs after the answer has gone out of scope.
        const std::string answeredTournament = answer->tournamentId().value_or("");
        ksDialogConfig config("lbl_registration_response_title", "lbl_registration_response_message_01");
        config.SetLocalizeTitle(true);
        config.SetLocalizeMessage(true);
        config.AddEntry("lbl_registration_response_button_01", "", [i_Panel, answeredTournament] {
            CloseDialog();
            GA::NewDesignEventMain({"NEWTOURNAMENT", "Buy", answeredTournament, LevelText()});
            if (ksPnlGameEvents* panel = i_Panel.Get())
                panel->CloseDetailsPopup();
        });
        OpenDialog(config);
        return;
    }
    // All codes other than "ok" get the same message, with a retry button.
    ksDialogConfig config("lbl_registration_response_title", "lbl_registration_response_message_02");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    config.SetCloseCallback([] { CloseDialog(); });
    // The retry asks again for what the player chose; a refusal's answer may name other ids.
    config.AddEntry("lbl_common_retry", "", [i_Panel, i_TournamentId, i_EventId, i_LeagueId] {
        // Closed first, because the retry passes the rules and funds checks anew and may need the
        // same dialog panel.
        CloseDialog();
        if (ksPnlGameEvents* panel = i_Panel.Get())
            panel->RequestRegistration(i_TournamentId, i_EventId, i_LeagueId);
    });
    OpenDialog(config);
}
