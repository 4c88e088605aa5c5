#pragma once
#include "game/backend/results/ksFortuneWheelResult.h"

#include <nlohmann/json.hpp>

#include <optional>

// Answer of "CheckLastLogin": the daily spins of the fortune wheel.
class ksCheckLastLoginResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksCheckLastLoginResult> Build(const nlohmann::json* i_Result);

    const std::optional<ksFortuneWheelResult>& wheelResult() const { return m_WheelResult; }
    void SetWheelResult(std::optional<ksFortuneWheelResult> i_Value) { m_WheelResult = std::move(i_Value); }
    // Also true for a wheel result without spins.
    bool hasWheelResult() const { return m_WheelResult.has_value(); }

private:
    std::optional<ksFortuneWheelResult> m_WheelResult;
};
