/*
 * Keeps the ids of two events and looks both up again on every redraw and every frame. The setters
 * store ids and redraw everything, so they may be called in either order; Update then keeps the
 * countdowns moving and watches for the start of the next event. A click travels from the button
 * to its view's event and from there to this layout's event, which is the one a menu listens to.
 * Both views are filled alike, whichever of them is visible.
 */
#include "game/screens/tournaments/ksUIPTNoActiveYesRegistrationLayout.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

#include <algorithm>

using Kestrune::PremiumTournamentTexts;
using Kestrune::PremiumTournamentUtils;

namespace
{
// Counts as unset only when both ids are empty; with just one of them empty the catalogue is still
// asked.
const ksTDPremiumTournamentEvent* Find(const std::string& i_TournamentId, const std::string& i_EventId)
{
    if (i_TournamentId.empty() && i_EventId.empty())
        return nullptr;
    return PremiumTournamentUtils::GetEvent(i_TournamentId, i_EventId);
}
}

const ksTDPremiumTournamentEvent* ksUIPTNoActiveYesRegistrationLayout::nextEvent() const { return Find(m_NextTournamentId, m_NextEventId); }

const ksTDPremiumTournamentEvent* ksUIPTNoActiveYesRegistrationLayout::futureEvent() const { return Find(m_FutureTournamentId, m_FutureEventId); }

void ksUIPTNoActiveYesRegistrationLayout::OnEnable()
{
    // The box always shows the view with the future event's countdown.
    if (!m_ViewsChosen)
    {
        // Done on the first enable only; later ones leave the views' active state as it stands.
        m_ViewsChosen = true;
        if (auto* single = m_SingleButtonView.Get())
            single->gameObject()->SetActive(false);
        if (auto* dual = m_DoubleButtonView.Get())
            dual->gameObject()->SetActive(true);
    }
    // Both views are connected, not just the visible one, and both end in the same handler.
    if (auto* single = m_SingleButtonView.Get())
        m_SingleNextEvents = single->onNextEventsSelectedEvent().Connect(this, &ksUIPTNoActiveYesRegistrationLayout::OnNextEventsSelected);
    if (auto* dual = m_DoubleButtonView.Get())
        m_DoubleNextEvents = dual->onNextEventsSelectedEvent().Connect(this, &ksUIPTNoActiveYesRegistrationLayout::OnNextEventsSelected);
}

void ksUIPTNoActiveYesRegistrationLayout::OnDisable()
{
    m_SingleNextEvents.Disconnect();
    m_DoubleNextEvents.Disconnect();
}

void ksUIPTNoActiveYesRegistrationLayout::SetNextEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string&)
{
    m_NextTournamentId = i_TournamentId;
    m_NextEventId = i_EventId;
    // Arms the start notice again, even when the ids are the same as before. The time of the last
    // request is left alone, so the wait between requests still holds.
    m_NextEventStartNotified = false;
    RebuildDisplay();
}

void ksUIPTNoActiveYesRegistrationLayout::SetFutureEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string&)
{
    m_FutureTournamentId = i_TournamentId;
    m_FutureEventId = i_EventId;
    RebuildDisplay();
}

// Blanks the next event's widgets at once. The future countdown follows with the next
// UpdateCountdowns, since empty ids give a null event and a null event gives "".
void ksUIPTNoActiveYesRegistrationLayout::Clear()
{
    m_NextTournamentId.clear();
    m_NextEventId.clear();
    m_FutureTournamentId.clear();
    m_FutureEventId.clear();
    m_NextEventStartNotified = false;
    if (auto* single = m_SingleButtonView.Get())
    {
        PremiumTournamentTexts::SetText(single->m_NextEventTitle.Get(), "");
        PremiumTournamentTexts::SetIcon(single->m_NextEventIcon.Get(), nullptr);
        PremiumTournamentTexts::SetText(single->m_NextEventTimer.Get(), "");
    }
    if (auto* dual = m_DoubleButtonView.Get())
    {
        PremiumTournamentTexts::SetText(dual->m_NextEventTitle.Get(), "");
        PremiumTournamentTexts::SetIcon(dual->m_NextEventIcon.Get(), nullptr);
        PremiumTournamentTexts::SetText(dual->m_NextEventTimer.Get(), "");
    }
}

// Redraws what changes only with the ids, namely title, picture and choice of timer view, and
// leaves the timers to UpdateCountdowns at the end.
void ksUIPTNoActiveYesRegistrationLayout::RebuildDisplay()
{
    auto* single = m_SingleButtonView.Get();
    auto* dual = m_DoubleButtonView.Get();
    const ksTDPremiumTournamentEvent* next = nextEvent();
    const std::string title = PremiumTournamentTexts::EventTitle(next);
    if (single)
    {
        PremiumTournamentTexts::SetText(single->m_NextEventTitle.Get(), title);
        PremiumTournamentTexts::SetIcon(single->m_NextEventIcon.Get(), PremiumTournamentTexts::EventIcon(next));
        PremiumTournamentTexts::SetText(single->m_NextEventTimer.Get(), "");
    }
    if (dual)
    {
        PremiumTournamentTexts::SetText(dual->m_NextEventTitle.Get(), title);
        PremiumTournamentTexts::SetIcon(dual->m_NextEventIcon.Get(), PremiumTournamentTexts::EventIcon(next));
        PremiumTournamentTexts::SetText(dual->m_NextEventTimer.Get(), "");
        // Asks the catalogue rather than the stored ids, so an id it does not know also selects
        // the view without a timer.
        const bool withFuture = futureEvent() != nullptr;
        if (SceneObject* view = dual->m_Timer_View.Get())
            view->SetActive(withFuture);
        if (SceneObject* view = dual->m_NoTimer_View.Get())
            view->SetActive(!withFuture);
    }
    UpdateCountdowns();
}

// Formats the next event's countdown once and gives both views the same string.
void ksUIPTNoActiveYesRegistrationLayout::UpdateCountdowns()
{
    const std::string next = PremiumTournamentTexts::StartCountdown(nextEvent());
    if (auto* single = m_SingleButtonView.Get())
        PremiumTournamentTexts::SetText(single->m_NextEventTimer.Get(), next);
    if (auto* dual = m_DoubleButtonView.Get())
    {
        PremiumTournamentTexts::SetText(dual->m_NextEventTimer.Get(), next);
        PremiumTournamentTexts::SetText(dual->m_FutureEventTimer.Get(), PremiumTournamentTexts::StartCountdown(futureEvent()));
    }
}

void ksUIPTNoActiveYesRegistrationLayout::Update()
{
    UpdateCountdowns();
    const ksTDPremiumTournamentEvent* next = nextEvent();
    // A menu that set the same next event up again at once would otherwise be asked every frame.
    const bool waited = Time::time() - m_LastRefreshRequestTime >= std::max(0.0f, m_TimeBetweenRefreshRequests);
    // With the default of 2 seconds, a request at 10.0 whose handler sets the event up again at
    // 10.1 is followed by another at 12.0 at the earliest. The very first passes at once, because
    // the last request time starts far in the past.
    if (next && !m_NextEventStartNotified && waited && PremiumTournamentUtils::IsEventStarted(next, PremiumTournamentUtils::clientTimeTolerance()))
    {
        // Both values are written before the event is raised: a handler may call SetNextEventData
        // straight away, and setting the flag afterwards would undo its re-arming.
        m_NextEventStartNotified = true;
        m_LastRefreshRequestTime = Time::time();
        m_RefreshRequestedEvent.Raise();
    }
}
