#pragma once
#include "game/core/fsm/FSMTransition.h"
#include "game/core/types/Hash.h"
#include "game/core/text/StringUtils.h"

#include <memory>
#include <string>
#include <vector>

// A state of the plain state machine with its ordered transitions.
class FSMState
{
public:
    explicit FSMState(std::string i_Id) : m_Id(std::move(i_Id)), m_HashId(StringUtils::GetHashCode(m_Id)) {}
    virtual ~FSMState() = default;

    const std::string& id() const { return m_Id; }
    int32_t hashId() const { return m_HashId; }
    int transitionsCount() const { return static_cast<int>(m_Transitions.size()); }

    // Nothing is ignored; the same transition may be added twice.
    void AddTransition(std::shared_ptr<FSMTransition> i_Transition)
    {
        if (i_Transition)
            m_Transitions.push_back(std::move(i_Transition));
    }
    void Update(float i_DeltaTime) { OnUpdate(i_DeltaTime); }

    // Asks every transition in order; the last that fires decides. Hash::s_NULL for none.
    virtual int32_t DoTransitions(float i_DeltaTime)
    {
        int32_t target = Hash::s_NULL();
        for (const auto& transition : m_Transitions)
            if (transition->Evaluate(i_DeltaTime))
                target = transition->targetStateHashId();
        return target;
    }
    virtual void OnStateEnter() {}
    virtual void OnStateExit() {}
    virtual void OnUpdate(float /*i_DeltaTime*/) {}

private:
    std::string m_Id;
    int32_t m_HashId;
    std::vector<std::shared_ptr<FSMTransition>> m_Transitions;
};
