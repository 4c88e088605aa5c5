#pragma once
#include "game/backend/results/ksFortuneWheelSpinResult.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

class ksFakeWheelResult;

// The spins of one grant, in the order the wheel plays them.
class ksFortuneWheelResult
{
public:
    // Nothing for no array; elements that are not objects are skipped. Throws for a spin
    // member of a refused kind.
    static std::optional<ksFortuneWheelResult> Build(const nlohmann::json* i_Array);
    static std::optional<ksFortuneWheelResult> BuildFromFake(const ksFakeWheelResult* i_Fake);

    int spinResultCount() const { return static_cast<int>(m_SpinResults.size()); }
    // Nothing outside the list.
    const ksFortuneWheelSpinResult* GetSpinResult(int i_Index) const;
    void AddSpinResult(std::optional<ksFortuneWheelSpinResult> i_Spin);

private:
    std::vector<ksFortuneWheelSpinResult> m_SpinResults;
};
