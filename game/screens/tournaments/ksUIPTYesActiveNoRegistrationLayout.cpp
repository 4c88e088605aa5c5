/*
 * Shows the running event and fetches the player's rank through a coroutine.
 * StartPositionRoutineIfNeeded is the one way in, called on enable, on new event data and every
 * frame, and its guard lets a fetch begin only while none is running and no valid position is
 * held. StopPositionRoutine is the way out for disabling and clearing. The two flags
 * m_UpdatingPositionData and m_PositionDataValid tie these together, and the time of the last
 * request outlives both, so restarts keep to the interval.
 */
#include "game/screens/tournaments/ksUIPTYesActiveNoRegistrationLayout.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/results/ksGetPremiumTournamentUserRankResult.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/screens/tournaments/ksPremiumTournamentTexts.h"

#include <algorithm>
#include <optional>

using Kestrune::PremiumTournamentTexts;
using Kestrune::PremiumTournamentUtils;

const ksTDPremiumTournamentEvent* ksUIPTYesActiveNoRegistrationLayout::activeEvent() const
{
    if (m_ActiveTournamentId.empty() && m_ActiveEventId.empty())
        return nullptr;
    return PremiumTournamentUtils::GetEvent(m_ActiveTournamentId, m_ActiveEventId);
}

void ksUIPTYesActiveNoRegistrationLayout::OnEnable()
{
    if (UIButton* button = m_EventRanking_Button.Get())
        m_EventRankingClick = button->onClick.Connect(this, &ksUIPTYesActiveNoRegistrationLayout::OnEventRankingClicked);
    if (UIButton* button = m_NextEvents_Button.Get())
        m_NextEventsClick = button->onClick.Connect(this, &ksUIPTYesActiveNoRegistrationLayout::OnNextEventsClicked);
    StartPositionRoutineIfNeeded();
}

void ksUIPTYesActiveNoRegistrationLayout::OnDisable()
{
    m_EventRankingClick.Disconnect();
    m_NextEventsClick.Disconnect();
    StopPositionRoutine();
}

// A stopped routine never reaches the lines that reset its flags, so they are reset here; a
// leftover m_UpdatingPositionData would block every later start. m_PositionDataValid stays as it
// is, so a position already fetched survives disabling and enabling.
void ksUIPTYesActiveNoRegistrationLayout::StopPositionRoutine()
{
    StopCoroutine(m_UpdatePositionRoutine);
    m_UpdatePositionRoutine = {};
    m_UpdatingPositionData = false;
    m_WaitingForPositionUpdate = false;
    ksPlayFabManager::CancelCloudScriptRequestMain(s_CloudScriptContext_GetPosition);
}

void ksUIPTYesActiveNoRegistrationLayout::StartPositionRoutineIfNeeded()
{
    // Without an active event there is nobody's position to ask for.
    if (!isActiveAndEnabled() || m_PositionDataValid || m_UpdatingPositionData || !activeEvent())
        return;
    // The routine sets m_UpdatingPositionData only once its body runs, so one that was started but
    // has not got that far is replaced rather than doubled.
    StopCoroutine(m_UpdatePositionRoutine);
    m_UpdatePositionRoutine = StartCoroutine(UpdatePosition_Routine());
}

void ksUIPTYesActiveNoRegistrationLayout::SetActiveEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string&)
{
    m_ActiveTournamentId = i_TournamentId;
    m_ActiveEventId = i_EventId;
    RebuildDisplay();
    StartPositionRoutineIfNeeded();
}

void ksUIPTYesActiveNoRegistrationLayout::Clear()
{
    // Stopped before the ids are emptied, so the routine cannot send a request with empty ids.
    StopPositionRoutine();
    m_ActiveTournamentId.clear();
    m_ActiveEventId.clear();
    PremiumTournamentTexts::SetText(m_ActiveEventTitle.Get(), "");
    PremiumTournamentTexts::SetIcon(m_ActiveEventIcon.Get(), nullptr);
    PremiumTournamentTexts::SetText(m_ActiveEventTimer.Get(), "");
}

void ksUIPTYesActiveNoRegistrationLayout::RebuildDisplay()
{
    const ksTDPremiumTournamentEvent* active = activeEvent();
    PremiumTournamentTexts::SetText(m_ActiveEventTitle.Get(), PremiumTournamentTexts::EventTitle(active));
    PremiumTournamentTexts::SetIcon(m_ActiveEventIcon.Get(), PremiumTournamentTexts::EventIcon(active));
    PremiumTournamentTexts::SetText(m_ActiveEventTimer.Get(), "");
    // A virtual call: a derived layout's own timers are refreshed here too.
    UpdateCountdowns();
}

void ksUIPTYesActiveNoRegistrationLayout::UpdateCountdowns()
{
    PremiumTournamentTexts::SetText(m_ActiveEventTimer.Get(), PremiumTournamentTexts::EndCountdown(activeEvent()));
}

void ksUIPTYesActiveNoRegistrationLayout::Update()
{
    UpdateCountdowns();
    // InvalidateCurrentEventRankData only lowers a flag; this check is what notices it and fetches
    // again.
    StartPositionRoutineIfNeeded();
}

// Swaps the position for the spinner, asks until a rank arrives, then fills the labels and swaps
// back. Nothing but success ends the loop from within; otherwise it runs until
// StopPositionRoutine.
Coroutine ksUIPTYesActiveNoRegistrationLayout::UpdatePosition_Routine()
{
    m_UpdatingPositionData = true;
    if (SceneObject* root = m_ActiveEventPosition_Root.Get())
        root->SetActive(false);
    if (SceneObject* root = m_ActiveEventPositionLoading_Root.Get())
        root->SetActive(true);
    PremiumTournamentTexts::SetText(m_ActiveEventPosition.Get(), "");

    std::optional<ksGetPremiumTournamentUserRankResult> record;
    for (;;)
    {
        // A negative interval counts as 0. With 2 seconds, a request at 10.0 that fails at 10.4 is
        // repeated after another 1.6 at 12.0, while one that fails at 13.0 is repeated at once.
        const double interval = std::max(0.0f, m_TimeBetweenPositionRequests);
        const double nextAllowed = m_LastPositionRequestTime + interval;
        if (Time::time() < nextAllowed)
            co_await WaitForSeconds(nextAllowed - Time::time());
        // Stamped when the request is sent, not when it is answered, so the interval runs from
        // request to request.
        m_LastPositionRequestTime = Time::time();
        ++m_PositionRequestCount;

        // The answer lands in a shared record: one that comes after this routine stopped
        // writes nothing the layout reads.
        auto answer = std::make_shared<std::optional<std::optional<ksGetPremiumTournamentUserRankResult>>>();
        m_WaitingForPositionUpdate = true;
        // The ids are read anew for each request, so a retry asks about the event set by then.
        ksPlayFabManager::ExecuteCloudScriptMain(
            "PremiumTournament_GetUserRank", nlohmann::json{{"premiumTournamentId", m_ActiveTournamentId}, {"premiumTournamentEventId", m_ActiveEventId}},
            [answer](const nlohmann::json& i_Result) { answer->emplace(ksGetPremiumTournamentUserRankResult::Build(&i_Result)); },
            [answer](const BackendError*) { answer->emplace(std::nullopt); }, s_CloudScriptContext_GetPosition);
        auto answered = [answer] { return answer->has_value(); };
        co_await WaitUntil(answered);
        m_WaitingForPositionUpdate = false;
        // The outer optional tells that an answer came, the inner one whether it holds a rank. The
        // error callback stores an empty inner one, which sends the loop round again.
        record = **answer;
        if (record)
            break;
    }

    // Positions count from 0, so 0 is shown as "# 1".
    PremiumTournamentTexts::SetText(m_ActiveEventPosition.Get(), "# " + std::to_string(record->playerPosition() + 1));
    // The player counts as a competitor, so a count of 0 is shown as 1.
    const int count = record->playerCount() < 2 ? 1 : record->playerCount();
    PremiumTournamentTexts::SetText(m_ActiveEventCompetitors.Get(), TextManager::GetLocalizedTextMain(PremiumTournamentUtils::s_LabelId_EventPosition_OutOf_01) +
                                                                        " " + std::to_string(count) + " " +
                                                                        TextManager::GetLocalizedTextMain(PremiumTournamentUtils::s_LabelId_EventPosition_OutOf_02) + ".");
    if (SceneObject* root = m_ActiveEventPosition_Root.Get())
        root->SetActive(true);
    if (SceneObject* root = m_ActiveEventPositionLoading_Root.Get())
        root->SetActive(false);
    // There is no suspension between these two writes, so the per-frame check cannot find both
    // flags down and start a second fetch.
    m_UpdatingPositionData = false;
    m_PositionDataValid = true;
}
