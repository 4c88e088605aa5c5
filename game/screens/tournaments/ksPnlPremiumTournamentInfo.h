/*
 * Declares a panel that keeps the result of its last Setup: a state, the layout that belongs to it
 * and the ids of the active and the succeeding event. Callers read these through const accessors
 * and listen to three events that the panel relays from its layouts. Enabling the panel only
 * connects those relays; the owner has to call Setup to choose and fill a layout.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/presentation/ui/ksUIPanel.h"
#include "game/screens/tournaments/ksUIPTNoActiveNoRegistrationLayout.h"
#include "game/screens/tournaments/ksUIPTNoActiveYesRegistrationLayout.h"
#include "game/screens/tournaments/ksUIPTYesActiveNoRegistrationLayout.h"
#include "game/screens/tournaments/ksUIPTYesActiveYesRegistrationLayout.h"

#include <string>

// The premium-tournament box of the home screens. From the player's registrations it picks
// one of four layouts: nothing ahead or running, a registered event to come, one under way,
// or both. It raises the ranking button, the next-events buttons and a refresh request for
// the menu flow.
class ksPnlPremiumTournamentInfo : public ksUIPanel
{
public:
    // Active: a registered event that has started; Registration: one that has not yet.
    enum class UIState
    {
        // The state before the first Setup and after Clear; no layout belongs to it.
        None = 0,
        NoActiveNoRegistration = 1,
        NoActiveYesRegistration = 2,
        YesActiveNoRegistration = 3,
        YesActiveYesRegistration = 4,
    };

    // SetContentVisible shows either this or the content root.
    WeakRef<SceneObject> m_LoadingRoot;
    WeakRef<SceneObject> m_ContentRoot;
    // One layout for each state other than None. These are weak references that may be empty, and
    // the code checks each before use.
    WeakRef<ksUIPTNoActiveNoRegistrationLayout> m_NoActiveNoRegistration_Layout;
    WeakRef<ksUIPTNoActiveYesRegistrationLayout> m_NoActiveYesRegistration_Layout;
    WeakRef<ksUIPTYesActiveNoRegistrationLayout> m_YesActiveNoRegistration_Layout;
    WeakRef<ksUIPTYesActiveYesRegistrationLayout> m_YesActiveYesRegistration_Layout;

    // Takes a snapshot of the registrations at the time of the call, so it must be called again
    // after they change.
    void Setup();
    // Empties the ids and the layouts without hiding the layout on screen.
    void Clear();
    void SetContentVisible(bool i_Visible);
    void InvalidateCurrentEventRankData();

    UIState currentState() const { return m_CurrentState; }
    // Null before the first Setup, after Clear, or when the chosen state has no layout wired.
    ksUIPremiumTournamentLayout* activeLayout() const { return m_ActiveLayout.Get(); }
    const std::string& currentActiveTournamentId() const { return m_CurrentActiveTournamentId; }
    const std::string& currentActiveEventId() const { return m_CurrentActiveEventId; }
    const std::string& currentActiveLeagueId() const { return m_CurrentActiveLeagueId; }
    // "Succeeding" means the next highlighted event that Setup found, not the future one after it.
    const std::string& currentSucceedingTournamentId() const { return m_CurrentSucceedingTournamentId; }
    const std::string& currentSucceedingEventId() const { return m_CurrentSucceedingEventId; }
    const std::string& currentSucceedingLeagueId() const { return m_CurrentSucceedingLeagueId; }

    Event<>& onEventRankingSelectedEvent() { return m_OnEventRankingSelectedEvent; }
    Event<>& onNextEventsSelectedEvent() { return m_OnNextEventsSelectedEvent; }
    // The panel does not refresh itself; it only passes the request on.
    Event<>& refreshRequestedEvent() { return m_RefreshRequestedEvent; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchLayout(UIState i_State);
    ksUIPremiumTournamentLayout* LayoutOf(UIState i_State) const;
    void OnEventRankingSelected() { m_OnEventRankingSelectedEvent.Raise(); }
    void OnNextEventsSelected() { m_OnNextEventsSelectedEvent.Raise(); }
    void OnRefreshRequested() { m_RefreshRequestedEvent.Raise(); }

    std::string m_CurrentActiveTournamentId, m_CurrentActiveEventId, m_CurrentActiveLeagueId;
    std::string m_CurrentSucceedingTournamentId, m_CurrentSucceedingEventId, m_CurrentSucceedingLeagueId;
    WeakRef<ksUIPremiumTournamentLayout> m_ActiveLayout;
    UIState m_CurrentState = UIState::None;
    Event<> m_OnEventRankingSelectedEvent;
    Event<> m_OnNextEventsSelectedEvent;
    Event<> m_RefreshRequestedEvent;
    // Holds the connections to the layouts' events, filled in OnEnable and emptied in OnDisable,
    // so a disabled panel relays nothing.
    std::vector<ScopedConnection> m_Forwards;
};
