/*
 * Collects the spins of a wheel grant from a JSON array or from a hand-made wheel. Both paths
 * build each spin with the matching ksFortuneWheelSpinResult builder and hand it to AddSpinResult,
 * which drops empty optionals and keeps the order. An empty source gives a result with no spins,
 * not nullopt.
 */
#include "game/backend/results/ksFortuneWheelResult.h"

#include "game/backend/results/ksFakeWheelResult.h"

std::optional<ksFortuneWheelResult> ksFortuneWheelResult::Build(const nlohmann::json* i_Array)
{
    if (i_Array == nullptr)
        return std::nullopt;
    ksFortuneWheelResult result;
    for (const nlohmann::json& element : *i_Array)
        if (element.is_object())
            result.AddSpinResult(ksFortuneWheelSpinResult::Build(&element));
    return result;
}

std::optional<ksFortuneWheelResult> ksFortuneWheelResult::BuildFromFake(const ksFakeWheelResult* i_Fake)
{
    if (i_Fake == nullptr)
        return std::nullopt;
    ksFortuneWheelResult result;
    // Absent elements are skipped and the rest close up: a fake list of spin, absent, spin gives
    // two results.
    for (int i = 0; i < i_Fake->spinCount(); ++i)
        if (const ksFakeSpinResult* fake = i_Fake->GetFakeSpinResult(i))
            result.AddSpinResult(ksFortuneWheelSpinResult::BuildFromFake(fake));
    return result;
}

// Points into the vector, so a later AddSpinResult can invalidate it.
const ksFortuneWheelSpinResult* ksFortuneWheelResult::GetSpinResult(int i_Index) const
{
    if (i_Index < 0 || i_Index >= spinResultCount())
        return nullptr;
    return &m_SpinResults[static_cast<size_t>(i_Index)];
}

void ksFortuneWheelResult::AddSpinResult(std::optional<ksFortuneWheelSpinResult> i_Spin)
{
    if (i_Spin)
        m_SpinResults.push_back(std::move(*i_Spin));
}
