/*
 * Keeps parameters and states in plain vectors and looks both up by name hash with a linear
 * search. Setters write through Find, and Update reads only bool parameters to choose a
 * transition; when none applies it advances the clock and may follow the state's own next state.
 * The current state is an index into m_States, with -1 while there are none, and m_StateTime is
 * reset or carried over whenever that index changes. Triggers are not consumed here: one stays set
 * until ResetTrigger.
 */
#include "engine/render/Animator.h"

#include "base/Fnv.h"
#include "engine/core/Engine.h"

#include <cstdint>

int Animator::StringToHash(std::string_view i_Name) { return static_cast<int>(Fnv::Hash32(i_Name)); }

void Animator::AddParameter(std::string i_Name, AnimatorControllerParameterType i_Type)
{
    AnimatorControllerParameter p;
    // Hash before the move on the next line, which leaves i_Name without its text.
    p.nameHash = StringToHash(i_Name);
    p.name = std::move(i_Name);
    p.type = i_Type;
    m_Parameters.push_back(std::move(p));
}

AnimatorControllerParameter* Animator::Find(int i_Hash, AnimatorControllerParameterType i_Type)
{
    // The type is part of the key, so an int and a bool may share a name; among duplicates of one
    // type the earliest added wins.
    for (auto& p : m_Parameters)
        if (p.nameHash == i_Hash && p.type == i_Type)
            return &p;
    return nullptr;
}

const AnimatorControllerParameter* Animator::Find(int i_Hash, AnimatorControllerParameterType i_Type) const
{
    // Casting const away lets both overloads share one search; the search itself modifies nothing.
    return const_cast<Animator*>(this)->Find(i_Hash, i_Type);
}

void Animator::SetTrigger(int i_Hash)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Trigger))
        p->boolValue = true;
}

void Animator::ResetTrigger(int i_Hash)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Trigger))
        p->boolValue = false;
}

void Animator::SetBool(int i_Hash, bool i_Value)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Bool))
        p->boolValue = i_Value;
}

void Animator::SetInteger(int i_Hash, int i_Value)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Int))
        p->intValue = i_Value;
}

void Animator::SetFloat(int i_Hash, float i_Value)
{
    if (auto* p = Find(i_Hash, AnimatorControllerParameterType::Float))
        p->floatValue = i_Value;
}

bool Animator::GetBool(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Bool);
    return p && p->boolValue;
}

bool Animator::IsTriggerSet(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Trigger);
    return p && p->boolValue;
}

int Animator::GetInteger(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Int);
    return p ? p->intValue : 0;
}

float Animator::GetFloat(int i_Hash) const
{
    const auto* p = Find(i_Hash, AnimatorControllerParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

bool AnimatorStateInfo::IsName(std::string_view i_Name) const { return shortNameHash == Animator::StringToHash(i_Name); }

void Animator::AddState(std::string i_Name, float i_Length, std::string_view i_NextState)
{
    AnimatorState state;
    state.nameHash = StringToHash(i_Name);
    state.name = std::move(i_Name);
    state.length = i_Length;
    // Zero is reserved for "no next state", and Update tests for it before looking the state up.
    // The next state may be added later, because only its hash is stored here.
    state.nextStateHash = i_NextState.empty() ? 0 : StringToHash(i_NextState);
    m_States.push_back(std::move(state));
    if (m_CurrentState < 0)
        m_CurrentState = 0;
}

const AnimatorState* Animator::FindState(int i_Hash) const
{
    for (const auto& state : m_States)
        if (state.nameHash == i_Hash)
            return &state;
    return nullptr;
}

void Animator::CrossFade(int i_StateHash, float, int i_Layer)
{
    // Only positive layers are refused, so the default of -1 acts on layer 0.
    if (i_Layer > 0)
        return;
    const AnimatorState* state = FindState(i_StateHash);
    if (!state)
        return;
    // An index stays valid when AddState makes the vector reallocate, whereas a stored pointer
    // would not. Crossing to the state already current restarts it, since the time is cleared
    // either way.
    m_CurrentState = static_cast<int>(state - m_States.data());
    m_StateTime = 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int i_Layer) const
{
    AnimatorStateInfo info;
    if (i_Layer != 0 || m_CurrentState < 0)
        return info;
    const AnimatorState& state = m_States[static_cast<size_t>(m_CurrentState)];
    info.shortNameHash = state.nameHash;
    info.length = state.length;
    // This is not capped at 1: a state of length 0.5 held for 1.25 seconds reports 2.5.
    info.normalizedTime = state.length > 0.0f ? m_StateTime / state.length : 0.0f;
    return info;
}

void Animator::AddTransition(std::string_view i_From, std::string_view i_To, std::string_view i_BoolParameter, bool i_Value)
{
    m_Transitions.push_back({i_From.empty() ? 0 : StringToHash(i_From), StringToHash(i_To), StringToHash(i_BoolParameter), i_Value});
}

void Animator::Update()
{
    if (m_CurrentState < 0)
        return;
    const int current = m_States[static_cast<size_t>(m_CurrentState)].nameHash;
    // Transitions are tried in the order they were added and the first that fits ends the update,
    // so at most one is taken per frame and the new state starts at exactly 0.
    for (const AnimatorTransition& t : m_Transitions)
    {
        // Skipping moves into the current state keeps an any-state transition from restarting its
        // target every frame while the bool holds.
        if ((t.fromStateHash != 0 && t.fromStateHash != current) || t.toStateHash == current)
            continue;
        const auto* p = Find(t.parameterHash, AnimatorControllerParameterType::Bool);
        const AnimatorState* to = FindState(t.toStateHash);
        if (p && to && p->boolValue == t.value)
        {
            m_CurrentState = static_cast<int>(to - m_States.data());
            m_StateTime = 0.0f;
            return;
        }
    }
    m_StateTime += Time::deltaTime();
    const AnimatorState& state = m_States[static_cast<size_t>(m_CurrentState)];
    if (state.length > 0.0f && state.nextStateHash != 0 && m_StateTime >= state.length)
    {
        // The overshoot goes to the next state so chained timings don't drift: length 1.0 reached
        // at 1.1 starts the next one at 0.1. Only one hop happens per update, even if the
        // remainder exceeds the next length.
        const float left = m_StateTime - state.length;
        if (const AnimatorState* next = FindState(state.nextStateHash))
        {
            m_CurrentState = static_cast<int>(next - m_States.data());
            m_StateTime = left;
        }
    }
}
