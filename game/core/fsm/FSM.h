#pragma once
#include "game/core/fsm/FSMState.h"

#include <memory>
#include <string>
#include <vector>

// A minimal state machine of plain objects; states and transitions are compared by the
// hashes of their identifiers.
class FSM
{
public:
    explicit FSM(std::string i_Id = "") : m_Id(std::move(i_Id)), m_HashId(StringUtils::GetHashCode(m_Id)) {}

    const std::string& id() const { return m_Id; }
    int32_t hashId() const { return m_HashId; }
    int statesCount() const { return static_cast<int>(m_States.size()); }
    FSMState* currentState() const { return m_CurrentState; }

    // Nothing, or a second state with the same identifier, is ignored.
    void AddState(std::shared_ptr<FSMState> i_State);
    void SetState(const std::string& i_StateId) { SetState(StringUtils::GetHashCode(i_StateId)); }
    // Exits the current state and enters the found one (again, when it is the current one);
    // a hash no state has changes nothing.
    void SetState(int32_t i_StateHashId);
    void Update(float i_DeltaTime);

private:
    std::string m_Id;
    int32_t m_HashId;
    std::vector<std::shared_ptr<FSMState>> m_States;
    FSMState* m_CurrentState = nullptr;
};
