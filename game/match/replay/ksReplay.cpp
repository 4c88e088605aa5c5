/*
 * Builds a match's replay from its asset form and looks up its turns by index. Each turn goes into
 * a map under its own index, and once all are in, ProcessData takes the weapon and its steps from
 * turn 0. Code that fills a replay through AddTurn has to call ProcessData itself afterwards, or
 * the weapon fields keep their earlier values.
 */
#include "game/match/replay/ksReplay.h"

#include "base/Invariant.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplayDescriptor.h"
#include "game/match/replay/ksReplayFormatError.h"

#include <optional>

ksReplay::ksReplay(const ksReplayDescriptor* i_Descriptor)
{
    if (i_Descriptor == nullptr)
        return;
    for (int i = 0; i < i_Descriptor->turnCount(); ++i)
        AddTurn(ksTurnReplay(*i_Descriptor->GetTurn(i)));
    if (!ProcessData())
        throw ksReplayFormatError("weapon steps of the first turn");
}

void ksReplay::AddTurn(ksTurnReplay i_Turn)
{
    const int index = i_Turn.index();
    m_Turns.insert_or_assign(index, std::move(i_Turn));
}

bool ksReplay::TryGetTurn(int i_Index, const ksTurnReplay*& o_Turn) const
{
    o_Turn = GetTurn(i_Index);
    return o_Turn != nullptr;
}

const ksTurnReplay* ksReplay::GetTurn(int i_Index) const
{
    const auto found = m_Turns.find(i_Index);
    return found == m_Turns.end() ? nullptr : &found->second;
}

ksTurnReplay* ksReplay::GetTurn(int i_Index)
{
    const auto found = m_Turns.find(i_Index);
    return found == m_Turns.end() ? nullptr : &found->second;
}

bool ksReplay::ProcessData()
{
    const ksTurnReplay* first = GetTurn(0);
    // Without a turn 0, or with no key points in it, there is nothing to read; that counts as
    // success and leaves the weapon fields as they were.
    if (first == nullptr || first->dataCount() == 0)
        return true;
    const ksReplayKeyPoint& keyPoint = *first->GetKeyPoint(0);
    std::string text;
    // The steps are gathered here and reach the members only after all five have parsed, so a
    // failure on the last one leaves no mix of old and new.
    int steps[5] = {};
    const char* keys[5] = {Kestrune::ReplayUtils::s_ReplayInfo_WeaponPrecisionStep,
        Kestrune::ReplayUtils::s_ReplayInfo_RangeStep, Kestrune::ReplayUtils::s_ReplayInfo_ZoomStep,
        Kestrune::ReplayUtils::s_ReplayInfo_ReliabilityStep, Kestrune::ReplayUtils::s_ReplayInfo_TimeStep};
    for (int i = 0; i < 5; ++i)
    {
        if (!keyPoint.TryGetAdditionalInfo(keys[i], text))
            return false;
        const std::optional<int32_t> step = Invariant::ParseInt(text);
        if (!step)
            return false;
        steps[i] = *step;
    }
    // A missing weapon id reads as an empty text and does not fail, unlike a missing step.
    m_WeaponId = keyPoint.GetAdditionalInfo(Kestrune::ReplayUtils::s_ReplayInfo_WeaponId);
    m_WeaponPrecisionStep = steps[0];
    m_WeaponRangeStep = steps[1];
    m_WeaponZoomStep = steps[2];
    m_WeaponReliabilityStep = steps[3];
    m_WeaponTimeStep = steps[4];
    return true;
}
