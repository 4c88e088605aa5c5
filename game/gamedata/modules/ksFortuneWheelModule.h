#pragma once
#include "game/backend/results/ksFortuneWheelResult.h"
#include "game/core/runtime/GameModule.h"

#include <optional>

// One fortune-wheel outcome waiting for the main menu; pending exactly while one is held.
class ksFortuneWheelModule : public GameModule
{
public:
    bool hasPendingResult() const { return m_PendingResult; }
    const std::optional<ksFortuneWheelResult>& result() const { return m_Result; }
    // Replaces any result held before.
    void SetResult(ksFortuneWheelResult i_Result)
    {
        m_Result = std::move(i_Result);
        m_PendingResult = true;
    }
    // The held result (or nothing), leaving the module empty.
    std::optional<ksFortuneWheelResult> ConsumeResult()
    {
        std::optional<ksFortuneWheelResult> result = std::move(m_Result);
        Clear();
        return result;
    }
    void Clear()
    {
        m_Result.reset();
        m_PendingResult = false;
    }

private:
    bool m_PendingResult = false;
    std::optional<ksFortuneWheelResult> m_Result;
};
