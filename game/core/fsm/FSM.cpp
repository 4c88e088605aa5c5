/*
 * Holds the states and moves between them: Update runs the current state, asks it for a target and
 * hands that to SetState.
 */
#include "game/core/fsm/FSM.h"

#include <algorithm>

void FSM::AddState(std::shared_ptr<FSMState> i_State)
{
    if (!i_State)
        return;
    const int32_t hash = i_State->hashId();
    if (std::any_of(m_States.begin(), m_States.end(), [&](const auto& s) { return s->hashId() == hash; }))
        return;
    m_States.push_back(std::move(i_State));
}

void FSM::SetState(int32_t i_StateHashId)
{
    auto it = std::find_if(m_States.begin(), m_States.end(), [&](const auto& s) { return s->hashId() == i_StateHashId; });
    if (it == m_States.end())
        return;
    if (m_CurrentState)
        m_CurrentState->OnStateExit();
    // Raw pointer into m_States, which keeps the state alive.
    m_CurrentState = it->get();
    m_CurrentState->OnStateEnter();
}

void FSM::Update(float i_DeltaTime)
{
    if (!m_CurrentState)
        return;
    m_CurrentState->OnUpdate(i_DeltaTime);
    // m_CurrentState is read again, so if OnUpdate switched states, the new one is asked.
    const int32_t target = m_CurrentState->DoTransitions(i_DeltaTime);
    if (target != Hash::s_NULL())
        SetState(target);
}
