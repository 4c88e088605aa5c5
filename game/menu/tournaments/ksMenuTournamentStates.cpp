/*
 * Runs two menu states, the list of tournament events and the ranking of the highlighted event,
 * with the notification question asked on the way out of the ranking. Entering a state shows its
 * screen and then connects the panels' events to the handlers here, which push another state or go
 * back through the menu frame. The frame holds the active event: entering the ranking sets it, and
 * leaving clears it. While the ranking is open, its update looks for an ended event and hands it
 * to the frame's completion check.
 */
#include "game/menu/tournaments/ksMenuTournamentStates.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"

#include <string>

using Kestrune::PremiumTournamentUtils;
using State = ksMainMenuFSMState;

KS_MAIN_MENU_STATES_DEFINE(ksMenuTournamentStates)

std::string ksMenuTournamentStates::PlayerLevelText()
{
    // Level 1 stands in when the statistics are not there, so that an analytics event can always
    // be sent.
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return std::to_string(statistics ? statistics->level() : 1);
}

// ---------------------------------------------------------------------------------------
// GameEvents

void ksMenuTournamentStates::GameEvents_Enter()
{
    ksMainMenuFSM& m = menu();
    GA::NewDesignEventMain({"NEWTOURNAMENT", "NextTournaments", PlayerLevelText()});
    m.ShowScreen({m.m_Pnl_GameEvents.panel()}, true, true, false);
    auto& connections = m_GameEventsConnections;
    // Emptied before connecting, since a connection left from an earlier entry would make one
    // press run its handler twice.
    connections.clear();
    if (ksPnlGameEvents* events = m.m_Pnl_GameEvents.Get())
    {
        connections.push_back(events->onBackEvent.Connect(this, &ksMenuTournamentStates::On_GameEvents_BackRequested));
        // The list has add-coins and add-bucks events of its own, tied to other handlers than
        // those of the currency panel below, which do nothing while the details popup is open.
        connections.push_back(events->onAddCoinsRequestedEvent.Connect(this, &ksMenuTournamentStates::On_GameEvents_BuyCoinsRequested));
        connections.push_back(events->onAddBucksRequestedEvent.Connect(this, &ksMenuTournamentStates::On_GameEvents_BuyBucksRequested));
    }
    if (ksPnlPlayerInfo* card = m.m_Pnl_PlayerInfo.Get())
        connections.push_back(card->onPlayerProfileSelectedEvent().Connect(this, &ksMenuTournamentStates::On_GameEvents_PlayerProfileSelected));
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
    {
        connections.push_back(currency->onAddCoinsRequestedEvent.Connect(this, &ksMenuTournamentStates::On_GameEvents_AddCoinsRequested));
        connections.push_back(currency->onAddBucksRequestedEvent.Connect(this, &ksMenuTournamentStates::On_GameEvents_AddBucksRequested));
    }
}

bool ksMenuTournamentStates::DetailsPopupOpened() const
{
    // A missing panel counts as a closed popup, so the currency buttons keep working without it.
    const ksPnlGameEvents* events = menu().m_Pnl_GameEvents.Get();
    return events && events->isDetailsPopupOpened();
}

void ksMenuTournamentStates::On_GameEvents_AddCoinsRequested()
{
    // The currency panel can still send its event while the popup is open; pushing the store then
    // would leave the popup behind it.
    if (!DetailsPopupOpened())
        menu().Push(State::StoreCoins);
}

void ksMenuTournamentStates::On_GameEvents_AddBucksRequested()
{
    if (!DetailsPopupOpened())
        menu().Push(State::StoreBucks);
}

void ksMenuTournamentStates::On_GameEvents_PlayerProfileSelected() { menu().Push(State::PlayerProfile); }

void ksMenuTournamentStates::On_GameEvents_BackRequested()
{
    // Notifications are planned only when some registration still names an event of the
    // catalogue; the planning answers at once.
    bool known = false;
    // One registration with a known event is enough, and the loop stops there. Without player data
    // the answer stays false and the menu goes back directly.
    if (const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain())
    {
        const ksPDPremiumTournamentRegistrations& registrations = playerData->premiumTournamentData().registrations();
        for (int i = 0; i < registrations.registrationCount() && !known; ++i)
            if (const ksPDPremiumTournamentRegistration* registration = registrations.GetRegistration(i))
                known = PremiumTournamentUtils::GetEvent(registration->tournamentId(), registration->eventId()) != nullptr;
    }
    if (!known)
    {
        menu().Back();
        return;
    }
    WeakRef<ksMainMenuFSM> frame = &menu();
    // Going back is left to the callback, which the scheduling calls on each of its paths, even
    // when notifications are refused.
    menu().SchedulePremiumTournamentNotifications([frame] {
        if (ksMainMenuFSM* m = frame.Get())
            m->Back();
    });
}

// ---------------------------------------------------------------------------------------
// PremiumTournament

void ksMenuTournamentStates::PremiumTournament_Enter()
{
    ksMainMenuFSM& m = menu();
    std::string tournamentId, eventId, leagueId;
    PremiumTournamentUtils::GetHighlightedEvent(tournamentId, eventId, leagueId);
    // Must come before the ranking is filled below, as the ids given to it are read back through
    // the frame's active event.
    m.SetActiveEvent(tournamentId, eventId, leagueId);
    if (!tournamentId.empty())
        GA::NewDesignEventMain({"NEWTOURNAMENT", "ViewStandings", tournamentId, PlayerLevelText()});
    m.ShowScreen({m.m_Pnl_PremiumTournament.panel()}, false, false, false);
    // A flag left set from an earlier visit would keep the update from ever looking for an ended
    // event.
    m_PremiumTournament_IsInspectingPlayer = false;
    auto& connections = m_PremiumTournamentConnections;
    connections.clear();
    if (ksPnlPremiumTournament* ranking = m.m_Pnl_PremiumTournament.Get())
    {
        // The ids of the records found, empty for each one missing.
        ranking->SetData(m.activeTournament() ? m.activeTournamentId() : std::string(), m.activeEvent() ? m.activeEventId() : std::string(),
                         m.activeLeagueEvent() ? m.activeLeagueId() : std::string());
        ranking->Refresh();
        connections.push_back(ranking->onPlayerInspectionRequestedEvent.Connect(this, &ksMenuTournamentStates::On_PremiumTournament_PlayerInspectionRequested));
        connections.push_back(ranking->onBackEvent.Connect(this, &ksMenuTournamentStates::On_PremiumTournament_Back));
    }
    if (ksPnlPlayerInspector* inspector = m.m_Pnl_PlayerInspector.Get())
        connections.push_back(inspector->onCloseEvent.Connect(this, &ksMenuTournamentStates::On_PremiumTournament_PlayerInspectorCloseEvent));
    if (ksPnlPremiumTournamentInfo* box = m.m_Pnl_PremiumTournamentInfo.Get())
        box->InvalidateCurrentEventRankData();
}

void ksMenuTournamentStates::PremiumTournament_Update()
{
    ksMainMenuFSM& m = menu();
    // Looks for an ended event only when nothing would be disturbed: no check running, no player
    // being inspected, and the ranking neither loading nor covered by a panel of its own. A
    // missing ranking does not hold the check back.
    if (m.m_CheckingPremiumTournament || m_PremiumTournament_IsInspectingPlayer)
        return;
    if (const ksPnlPremiumTournament* ranking = m.m_Pnl_PremiumTournament.Get();
        ranking && (ranking->isLoading() || ranking->isAddingData() || ranking->hasAnyPanelOpened()))
        return;
    std::string tournamentId, eventId, leagueId;
    // The ids found here are dropped; the frame's check asks again and keeps its own copy.
    if (PremiumTournamentUtils::CheckCompletedEvent(PremiumTournamentUtils::clientTimeTolerance(), tournamentId, eventId, leagueId))
        m.CheckPremiumTournament();
}

void ksMenuTournamentStates::PremiumTournament_Exit()
{
    // With the active event cleared, the frame's accessors give null until a ranking is entered
    // again.
    menu().ClearActiveEvent();
    m_PremiumTournamentConnections.clear();
}

void ksMenuTournamentStates::On_PremiumTournament_PlayerInspectionRequested(const ksPlayerInspectorData* i_Data)
{
    // Without data nothing changes, so the ranking is not hidden with no inspector to replace it.
    if (!i_Data)
        return;
    m_PremiumTournament_IsInspectingPlayer = true;
    // Hidden, not closed: the ranking keeps its pages and scroll position.
    if (ksPnlPremiumTournament* ranking = menu().m_Pnl_PremiumTournament.Get())
        ranking->SetVisible(false);
    if (ksPnlPlayerInspector* inspector = menu().m_Pnl_PlayerInspector.Get())
    {
        // Filled before it is made active, so that the inspector does not appear with the previous
        // player's data.
        inspector->SetData(i_Data);
        inspector->gameObject()->SetActive(true);
    }
}

void ksMenuTournamentStates::On_PremiumTournament_PlayerInspectorCloseEvent()
{
    // Undoes the request above, and the update may look for an ended event again from the next
    // frame on.
    m_PremiumTournament_IsInspectingPlayer = false;
    if (ksPnlPlayerInspector* inspector = menu().m_Pnl_PlayerInspector.Get())
        inspector->gameObject()->SetActive(false);
    if (ksPnlPremiumTournament* ranking = menu().m_Pnl_PremiumTournament.Get())
        ranking->SetVisible(true);
}

void ksMenuTournamentStates::On_PremiumTournament_Back()
{
    // Called on each press of back, before it is decided whether to ask the question.
    ksNotificationUtils::TournamentView();
    if (!ksNotificationUtils::showNotificationQuestionForTournament())
    {
        menu().Back();
        return;
    }
    // No Back() here: the dialog's two buttons do the leaving, so the ranking stays open until the
    // player has answered.
    ShowNotificationQuestion();
}

void ksMenuTournamentStates::ShowNotificationQuestion()
{
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "PushNotification", "TotalView"});
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "PushNotification", "View"});
    // Marked when the dialog is opened, not when it is answered, so a question left unanswered
    // counts as seen too.
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(true);
    ksDialogConfig config("lbl_push1_title", "lbl_push1_msg");
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    WeakRef<ksMainMenuFSM> frame = &menu();
    config.AddEntry("lbl_push1_btn1", "", [frame] {
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "PushNotification", "Confirm"});
        // Stored before the frame is looked up, so the choice is kept even if the menu has gone.
        // It plans nothing yet: leaving the event list does that, if the setting allows it.
        ksNotificationUtils::SetNotificationEnabled(true);
        if (ksMainMenuFSM* m = frame.Get())
        {
            m->CloseDialog();
            m->Back();
        }
    });
    config.AddEntry("lbl_push1_btn2", "", [frame] {
        // The refusal is stored the same way and also leaves the ranking; later scheduling then
        // returns before touching any slot.
        ksNotificationUtils::SetNotificationEnabled(false);
        if (ksMainMenuFSM* m = frame.Get())
        {
            m->CloseDialog();
            m->Back();
        }
    });
    menu().OpenDialog(config);
}
