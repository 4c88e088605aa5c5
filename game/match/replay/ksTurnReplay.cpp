/*
 * Turns a list of key points into data a playback can sample. Sorting puts them in tick order, and
 * one pass then derives timestamps, aim rotations, duration, score and shot flags. Key-point times
 * count down from the first one, while timestamps run from 0 to 1. GetMovementAtTime reads only
 * the derived lists, so key points added without sorting stay out of it until Sort or
 * RecomputeDerivedData runs.
 */
#include "game/match/replay/ksTurnReplay.h"

#include "game/match/replay/ksTurnReplayDescriptor.h"

#include <cmath>

namespace
{
float Clamp01(float i_Value) { return i_Value < 0.0f ? 0.0f : (i_Value > 1.0f ? 1.0f : i_Value); }

float ClampedPercentage(float i_Value, float i_Min, float i_Max)
{
    if (std::fabs(i_Max - i_Min) < 0.00001f)
        return 0.0f;
    return Clamp01((i_Value - i_Min) / (i_Max - i_Min));
}

// Along the shorter arc; the result is not brought back into 0..360.
float LerpAngle(float i_From, float i_To, float i_T)
{
    float delta = i_To - i_From;
    // Brings the difference into one turn: from 350 to 10 it is -340, floor gives -1, so delta
    // becomes 20 and the result runs up to 370. From 10 to 350 it is 340, which the last test
    // turns into -20.
    delta = delta - std::floor(delta / 360.0f) * 360.0f;
    delta = delta < 0.0f ? 0.0f : (delta > 360.0f ? 360.0f : delta);
    if (delta > 180.0f)
        delta -= 360.0f;
    return i_From + delta * i_T;
}
}

ksTurnReplay::ksTurnReplay(const ksTurnReplayDescriptor& i_Descriptor) : m_Index(i_Descriptor.index())
{
    for (int i = 0; i < i_Descriptor.dataCount(); ++i)
        m_Data.emplace_back(*i_Descriptor.GetKeyPoint(i));
    Sort();
}

void ksTurnReplay::AddKeyPoint(ksReplayKeyPoint i_KeyPoint, bool i_Sort)
{
    m_Data.push_back(std::move(i_KeyPoint));
    if (i_Sort)
        Sort();
}

void ksTurnReplay::Sort()
{
    SortData();
    RecomputeDerivedData();
}

const ksReplayKeyPoint* ksTurnReplay::GetKeyPoint(int i_Index) const
{
    if (m_Data.empty())
        return nullptr;
    const int last = static_cast<int>(m_Data.size()) - 1;
    return &m_Data[static_cast<size_t>(i_Index < 0 ? 0 : (i_Index > last ? last : i_Index))];
}

ksReplayKeyPoint* ksTurnReplay::GetKeyPoint(int i_Index)
{
    // as_const picks the const overload; without it this method would call itself.
    return const_cast<ksReplayKeyPoint*>(std::as_const(*this).GetKeyPoint(i_Index));
}

void ksTurnReplay::SortData()
{
    SortByTick(m_Data);
}

void ksTurnReplay::RecomputeDerivedData()
{
    m_Timestamps.clear();
    m_Movement.clear();
    m_Score = 0.0f;
    m_Duration = 0.0f;
    m_ShotTime = 0.0f;
    m_Shot = false;
    m_TimedOut = false;
    // The first key point's time is taken as the whole duration, so the list must be in tick order
    // by now.
    if (!m_Data.empty())
        m_Duration = m_Data.front().time();
    for (const ksReplayKeyPoint& keyPoint : m_Data)
    {
        // With a duration of 20, a time of 15 gives 0.75 and so timestamp 0.25; a negative time
        // gives 1.
        const float ratio = keyPoint.time() / m_Duration;
        float timestamp = ratio < 0.0f ? 1.0f : 1.0f - std::min(ratio, 1.0f);
        // A turn that starts with no time left divides 0 by 0; give it the turn's start.
        if (std::isnan(timestamp))
            timestamp = 0.0f;
        timestamp = Clamp01(timestamp);
        m_Timestamps.push_back(timestamp);
        m_Movement.push_back(keyPoint.xyz());
        // When an action occurs more than once, the last key point in tick order decides.
        switch (keyPoint.action())
        {
        case ksReplayKeyPointAction::End:
            m_Score = keyPoint.score();
            break;
        case ksReplayKeyPointAction::Timeout:
            m_TimedOut = true;
            break;
        case ksReplayKeyPointAction::Shot:
            m_ShotTime = timestamp;
            m_Shot = true;
            break;
        default:
            break;
        }
    }
}

Vector3 ksTurnReplay::GetMovementAtTime(float i_Fraction) const
{
    if (m_Movement.empty())
        return Vector3{};
    if (m_Movement.size() == 1)
        return m_Movement.front();
    if (i_Fraction <= m_Timestamps.front())
        return m_Movement.front();
    if (i_Fraction >= m_Timestamps.back())
        return m_Movement.back();
    for (size_t i = 0; i + 1 < m_Timestamps.size(); ++i)
    {
        // The open lower end skips pairs of equal stamps.
        if (m_Timestamps[i] < i_Fraction && i_Fraction <= m_Timestamps[i + 1])
        {
            const float p = ClampedPercentage(i_Fraction, m_Timestamps[i], m_Timestamps[i + 1]);
            const Vector3 a = m_Movement[i];
            const Vector3 b = m_Movement[i + 1];
            return Vector3{LerpAngle(a.x, b.x, p), LerpAngle(a.y, b.y, p), LerpAngle(a.z, b.z, p)};
        }
    }
    // A fraction between the first and last stamps lies in some pair, so only a NaN gets here.
    return Vector3{};
}
