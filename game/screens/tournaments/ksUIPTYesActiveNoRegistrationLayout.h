#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEvent.h"
#include "game/screens/tournaments/ksUIPremiumTournamentLayout.h"

#include <memory>
#include <string>

// The box with a registered event under way: its title, picture, end countdown and the
// player's current position, fetched from the back end once and kept until the menu says it
// is stale, with a ranking button and a button to the events list.
class ksUIPTYesActiveNoRegistrationLayout : public ksUIPremiumTournamentLayout
{
public:
    static inline const std::string s_CloudScriptContext_GetPosition = "PT_GetPosition";

    float m_TimeBetweenPositionRequests = 2.0f;
    WeakRef<SceneObject> m_ActiveEventPosition_Root;
    WeakRef<SceneObject> m_ActiveEventPositionLoading_Root;
    WeakRef<UIButton> m_EventRanking_Button;
    WeakRef<UILabel> m_ActiveEventTitle;
    WeakRef<UITexture> m_ActiveEventIcon;
    WeakRef<UILabel> m_ActiveEventPosition;
    WeakRef<UILabel> m_ActiveEventCompetitors;
    WeakRef<UILabel> m_ActiveEventTimer;
    WeakRef<UIButton> m_NextEvents_Button;

    Event<>& onEventRankingSelectedEvent() { return m_OnEventRankingSelectedEvent; }
    Event<>& onNextEventsSelectedEvent() { return m_OnNextEventsSelectedEvent; }

    void SetActiveEventData(const std::string& i_TournamentId, const std::string& i_EventId, const std::string& i_LeagueId);
    void InvalidateCurrentEventRankData() { m_PositionDataValid = false; }
    void Clear() override;

    const ksTDPremiumTournamentEvent* activeEvent() const;
    bool positionDataValid() const { return m_PositionDataValid; }
    bool updatingPositionData() const { return m_UpdatingPositionData; }
    int positionRequestCount() const { return m_PositionRequestCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void RebuildDisplay();
    virtual void UpdateCountdowns();

private:
    void StartPositionRoutineIfNeeded();
    void StopPositionRoutine();
    Coroutine UpdatePosition_Routine();
    void OnEventRankingClicked() { m_OnEventRankingSelectedEvent.Raise(); }
    void OnNextEventsClicked() { m_OnNextEventsSelectedEvent.Raise(); }

    bool m_UpdatingPositionData = false;
    bool m_PositionDataValid = false;
    bool m_WaitingForPositionUpdate = false;
    std::string m_ActiveTournamentId;
    std::string m_ActiveEventId;
    CoroutineHandle m_UpdatePositionRoutine;
    // Game time of the last rank request; a restarted routine waits out the rest of the
    // interval, so no way of restarting it sends more than one request per interval.
    double m_LastPositionRequestTime = -1.0e9;
    int m_PositionRequestCount = 0;
    ScopedConnection m_EventRankingClick;
    ScopedConnection m_NextEventsClick;
    Event<> m_OnEventRankingSelectedEvent;
    Event<> m_OnNextEventsSelectedEvent;
};
