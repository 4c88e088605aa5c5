#pragma once
#include "game/core/text/StringUtils.h"

#include <cstdint>
#include <string>

// A transition of the plain state machine: decides by itself (in a subclass) whether it
// fires, and names its target state.
class FSMTransition
{
public:
    FSMTransition(std::string i_Id, std::string i_TargetStateId)
        : m_Id(std::move(i_Id)), m_HashId(StringUtils::GetHashCode(m_Id)), m_TargetStateId(std::move(i_TargetStateId)),
          m_TargetStateHashId(StringUtils::GetHashCode(m_TargetStateId)) {}
    virtual ~FSMTransition() = default;

    const std::string& id() const { return m_Id; }
    int32_t hashId() const { return m_HashId; }
    const std::string& targetStateId() const { return m_TargetStateId; }
    int32_t targetStateHashId() const { return m_TargetStateHashId; }

    bool Evaluate(float i_DeltaTime) { return OnEvaluate(i_DeltaTime); }

protected:
    virtual bool OnEvaluate(float i_DeltaTime) = 0;

private:
    std::string m_Id;
    int32_t m_HashId;
    std::string m_TargetStateId;
    int32_t m_TargetStateHashId;
};
