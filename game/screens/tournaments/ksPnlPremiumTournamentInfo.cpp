/*
 * Chooses which of four layouts the tournament box shows and fills it with event ids. Setup clears
 * the old state, asks PremiumTournamentUtils for the active, next and future events, derives a
 * state from the first two, switches to its layout and passes the ids on. While the panel is
 * enabled, it also relays the layouts' button and refresh events through its own events, so
 * listeners need not know which layout is showing.
 */
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"

#include "engine/scene/SceneObject.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"

using Kestrune::PremiumTournamentUtils;

void ksPnlPremiumTournamentInfo::Awake() { ksUIPanel::Awake(); }

void ksPnlPremiumTournamentInfo::OnEnable()
{
    ksUIPanel::OnEnable();
    // Old connections are dropped before new ones are made, so enabling again does not relay the
    // same click twice.
    m_Forwards.clear();
    if (auto* layout = m_NoActiveNoRegistration_Layout.Get())
        m_Forwards.push_back(layout->onNextEventsSelectedEvent().Connect(this, &ksPnlPremiumTournamentInfo::OnNextEventsSelected));
    if (auto* layout = m_NoActiveYesRegistration_Layout.Get())
    {
        m_Forwards.push_back(layout->onNextEventsSelectedEvent().Connect(this, &ksPnlPremiumTournamentInfo::OnNextEventsSelected));
        m_Forwards.push_back(layout->refreshRequestedEvent().Connect(this, &ksPnlPremiumTournamentInfo::OnRefreshRequested));
    }
    // The two layouts with an active event have different types. Casting the second to the first's
    // type gives the list one element type, so a single loop connects both.
    for (ksUIPTYesActiveNoRegistrationLayout* layout : {m_YesActiveNoRegistration_Layout.Get(),
                                                         static_cast<ksUIPTYesActiveNoRegistrationLayout*>(m_YesActiveYesRegistration_Layout.Get())})
    {
        if (!layout)
            continue;
        m_Forwards.push_back(layout->onNextEventsSelectedEvent().Connect(this, &ksPnlPremiumTournamentInfo::OnNextEventsSelected));
        m_Forwards.push_back(layout->onEventRankingSelectedEvent().Connect(this, &ksPnlPremiumTournamentInfo::OnEventRankingSelected));
    }
}

void ksPnlPremiumTournamentInfo::OnDisable() { m_Forwards.clear(); }

// Content and loading roots are always set to opposite values, so one call swaps them.
void ksPnlPremiumTournamentInfo::SetContentVisible(bool i_Visible)
{
    if (SceneObject* root = m_ContentRoot.Get())
        root->SetActive(i_Visible);
    if (SceneObject* root = m_LoadingRoot.Get())
        root->SetActive(!i_Visible);
}

// Forgets the state, the ids and the layouts' data, but does not deactivate any layout object. The
// one that was showing stays active until SwitchLayout runs.
void ksPnlPremiumTournamentInfo::Clear()
{
    m_CurrentState = UIState::None;
    m_ActiveLayout = nullptr;
    for (std::string* id : {&m_CurrentActiveTournamentId, &m_CurrentActiveEventId, &m_CurrentActiveLeagueId, &m_CurrentSucceedingTournamentId,
                            &m_CurrentSucceedingEventId, &m_CurrentSucceedingLeagueId})
        id->clear();
    for (UIState state : {UIState::NoActiveNoRegistration, UIState::NoActiveYesRegistration, UIState::YesActiveNoRegistration, UIState::YesActiveYesRegistration})
        if (ksUIPremiumTournamentLayout* layout = LayoutOf(state))
            layout->Clear();
}

ksUIPremiumTournamentLayout* ksPnlPremiumTournamentInfo::LayoutOf(UIState i_State) const
{
    switch (i_State)
    {
    case UIState::NoActiveNoRegistration:
        return m_NoActiveNoRegistration_Layout.Get();
    case UIState::NoActiveYesRegistration:
        return m_NoActiveYesRegistration_Layout.Get();
    case UIState::YesActiveNoRegistration:
        return m_YesActiveNoRegistration_Layout.Get();
    case UIState::YesActiveYesRegistration:
        return m_YesActiveYesRegistration_Layout.Get();
    case UIState::None:
        break;
    }
    // Reached for None, which has no layout. A layout that is not wired also gives null, so
    // callers must check.
    return nullptr;
}

void ksPnlPremiumTournamentInfo::SwitchLayout(UIState i_State)
{
    // Clear resets the state to None, so a Setup that picks the same state as before still passes
    // this test and activates its layout again.
    if (i_State == m_CurrentState)
        return;
    // All four are switched off, not just the last one shown, because Clear may already have
    // forgotten which that was.
    for (UIState state : {UIState::NoActiveNoRegistration, UIState::NoActiveYesRegistration, UIState::YesActiveNoRegistration, UIState::YesActiveYesRegistration})
        if (ksUIPremiumTournamentLayout* layout = LayoutOf(state))
            layout->gameObject()->SetActive(false);
    ksUIPremiumTournamentLayout* shown = LayoutOf(i_State);
    if (shown)
        shown->gameObject()->SetActive(true);
    m_ActiveLayout = shown;
    // The state is recorded even when its layout is missing; activeLayout() is then null while
    // currentState() still tells the case.
    m_CurrentState = i_State;
}

void ksPnlPremiumTournamentInfo::Setup()
{
    Clear();
    std::string activeTournament, activeEvent, activeLeague;
    std::string nextTournament, nextEvent, nextLeague;
    std::string futureTournament, futureEvent, futureLeague;
    // Each query fills its three id strings, and the returned pointer is only tested for null.
    const bool hasActive = PremiumTournamentUtils::GetHighlightedEvent(activeTournament, activeEvent, activeLeague) != nullptr;
    const bool hasNext = PremiumTournamentUtils::GetNextHighlightedEvent(nextTournament, nextEvent, nextLeague) != nullptr;
    // The future event has no say in the state. Its ids are used only when there is a next event
    // and no active one, and are not kept in the panel.
    PremiumTournamentUtils::GetFutureHighlightedEvent(futureTournament, futureEvent, futureLeague);

    // An active event without a next one gives YesActiveNoRegistration; a next one without an
    // active one gives NoActiveYesRegistration.
    const UIState state = hasActive ? (hasNext ? UIState::YesActiveYesRegistration : UIState::YesActiveNoRegistration)
                                    : (hasNext ? UIState::NoActiveYesRegistration : UIState::NoActiveNoRegistration);
    SwitchLayout(state);
    m_CurrentActiveTournamentId = activeTournament;
    m_CurrentActiveEventId = activeEvent;
    m_CurrentActiveLeagueId = activeLeague;
    m_CurrentSucceedingTournamentId = nextTournament;
    m_CurrentSucceedingEventId = nextEvent;
    m_CurrentSucceedingLeagueId = nextLeague;

    switch (state)
    {
    case UIState::YesActiveYesRegistration:
        if (auto* layout = m_YesActiveYesRegistration_Layout.Get())
        {
            // This layout takes two separate sets of ids, one for the running event and one for
            // the next.
            layout->SetActiveEventData(activeTournament, activeEvent, activeLeague);
            layout->SetNextEventData(nextTournament, nextEvent, nextLeague);
        }
        break;
    case UIState::YesActiveNoRegistration:
        if (auto* layout = m_YesActiveNoRegistration_Layout.Get())
            layout->SetActiveEventData(activeTournament, activeEvent, activeLeague);
        break;
    case UIState::NoActiveYesRegistration:
        if (auto* layout = m_NoActiveYesRegistration_Layout.Get())
        {
            layout->SetNextEventData(nextTournament, nextEvent, nextLeague);
            layout->SetFutureEventData(futureTournament, futureEvent, futureLeague);
        }
        break;
    case UIState::NoActiveNoRegistration:
    case UIState::None:
        break;
    }
}

// Tells both layouts that can show an active event, whichever is current, so the call does not
// depend on the present state.
void ksPnlPremiumTournamentInfo::InvalidateCurrentEventRankData()
{
    if (auto* layout = m_YesActiveNoRegistration_Layout.Get())
        layout->InvalidateCurrentEventRankData();
    if (auto* layout = m_YesActiveYesRegistration_Layout.Get())
        layout->InvalidateCurrentEventRankData();
}
