#pragma once
#include "engine/routine/Coroutine.h"

enum class RoutineState
{
    None = 0,
    Running = 1,
    Paused = 2,
    Stopped = 3,
    Finished = 4,
};

// A routine driven one step at a time by its owner, with an explicit state. Each Step()
// advances the wrapped routine once (while running) and waits for what it waited for.
// The Routine must outlive the steps it hands out.
class Routine
{
public:
    explicit Routine(Coroutine i_Enumerator) : m_Enumerator(std::move(i_Enumerator)) {}
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    RoutineState state() const { return m_State; }
    bool isRunning() const { return m_State == RoutineState::Running; }
    bool isPaused() const { return m_State == RoutineState::Paused; }
    bool isFinished() const { return m_State == RoutineState::Finished; }
    bool isStopped() const { return m_State == RoutineState::Stopped; }

    void Start();
    void Pause();
    void Resume();
    // Ends the routine for good, unless it has already finished.
    void Stop();

    Coroutine Step();

private:
    Coroutine m_Enumerator;
    RoutineState m_State = RoutineState::None;
};
