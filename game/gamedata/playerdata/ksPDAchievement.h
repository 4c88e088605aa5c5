/*
 * Pairs a fixed achievement id with a changeable state and tells subscribers about changes. The
 * state starts as None, so ksAchievementUnlocker, which accepts only Locked, passes over an
 * achievement until its state has been set.
 */
#pragma once
#include "engine/core/Event.h"
#include "game/gamedata/constants/AchievementState.h"

#include <string>

// The player's state of one achievement.
class ksPDAchievement
{
public:
    using StateChangedEvent = Event<const std::string&, Kestrune::AchievementState, Kestrune::AchievementState>;

    explicit ksPDAchievement(std::string i_Id) : m_Id(std::move(i_Id)) {}
    // Not copyable, so there is one state and one list of subscribers for each object.
    ksPDAchievement(const ksPDAchievement&) = delete;
    ksPDAchievement& operator=(const ksPDAchievement&) = delete;

    const std::string& id() const { return m_Id; }
    Kestrune::AchievementState state() const { return m_State; }
    // A different state is stored, then announced with the previous and the new state.
    void SetState(Kestrune::AchievementState i_State)
    {
        // Storing the same state again raises nothing, so handlers don't run twice for one change.
        if (i_State == m_State)
            return;
        const Kestrune::AchievementState previous = m_State;
        // Stored before the event, so a handler that calls state() already sees the new value.
        m_State = i_State;
        m_OnStateChangedEvent.Raise(m_Id, previous, m_State);
    }
    // Raises the event with the given states and leaves m_State alone, so state() need not match
    // what handlers are told.
    void NotifyStateChanged(Kestrune::AchievementState i_Previous, Kestrune::AchievementState i_New)
    {
        m_OnStateChangedEvent.Raise(m_Id, i_Previous, i_New);
    }
    StateChangedEvent& onStateChangedEvent() { return m_OnStateChangedEvent; }

private:
    std::string m_Id;
    Kestrune::AchievementState m_State = Kestrune::AchievementState::None;
    StateChangedEvent m_OnStateChangedEvent;
};
