#pragma once
#include "engine/core/Math.h"
#include "game/match/replay/ksReplayKeyPoint.h"

#include <algorithm>
#include <utility>
#include <vector>

class ksTurnReplayDescriptor;

// One recorded turn: its key points in tick order and what the playback derives from them.
class ksTurnReplay
{
public:
    // A turn of outside text holding more key points than this is malformed. A recorded turn
    // holds a few hundred; the bound also keeps the exact-order sort of a shuffled turn with
    // repeated ticks (quadratic) to a few tens of milliseconds.
    static constexpr int s_MaxKeyPoints = 10000;

    explicit ksTurnReplay(int i_Index) : m_Index(i_Index) {}
    explicit ksTurnReplay(const ksTurnReplayDescriptor& i_Descriptor);

    int index() const { return m_Index; }
    int dataCount() const { return static_cast<int>(m_Data.size()); }
    float duration() const { return m_Duration; }
    float shotTime() const { return m_ShotTime; }
    bool shot() const { return m_Shot; }
    bool timedOut() const { return m_TimedOut; }
    float score() const { return m_Score; }
    const std::vector<float>& timestamps() const { return m_Timestamps; }

    // Appends; with i_Sort the turn is sorted and its derived data recomputed.
    void AddKeyPoint(ksReplayKeyPoint i_KeyPoint, bool i_Sort);
    void Sort();
    // Nothing for an empty turn; otherwise the key point at i clamped into the list.
    const ksReplayKeyPoint* GetKeyPoint(int i_Index) const;
    ksReplayKeyPoint* GetKeyPoint(int i_Index);
    void SortData();
    void RecomputeDerivedData();
    // Aim rotation at an elapsed fraction (0..1) of the turn.
    Vector3 GetMovementAtTime(float i_Fraction) const;

    bool operator==(const ksTurnReplay&) const = default;

    // Ascending by tick exactly as a pairwise exchange over every i < j would leave it, so
    // key points of equal ticks end in the same order on every client.
    template <typename T>
    static void SortByTick(std::vector<T>& io_Items)
    {
        const auto tick = [](const T& i_Item) { return i_Item.index(); };
        if (std::is_sorted(io_Items.begin(), io_Items.end(),
                [&](const T& a, const T& b) { return tick(a) < tick(b); }))
            return; // the exchange never fires on ordered input
        std::vector<int> ticks;
        ticks.reserve(io_Items.size());
        for (const T& item : io_Items)
            ticks.push_back(tick(item));
        std::sort(ticks.begin(), ticks.end());
        if (std::adjacent_find(ticks.begin(), ticks.end()) == ticks.end())
        {
            // Distinct ticks have only one ascending order.
            std::sort(io_Items.begin(), io_Items.end(), [&](const T& a, const T& b) { return tick(a) < tick(b); });
            return;
        }
        for (size_t i = 0; i + 1 < io_Items.size(); ++i)
            for (size_t j = i + 1; j < io_Items.size(); ++j)
                if (tick(io_Items[j]) < tick(io_Items[i]))
                    std::swap(io_Items[i], io_Items[j]);
    }

private:
    int m_Index = -1;
    std::vector<ksReplayKeyPoint> m_Data;
    std::vector<float> m_Timestamps;
    std::vector<Vector3> m_Movement;
    float m_Duration = 0.0f;
    float m_ShotTime = 0.0f;
    bool m_Shot = false;
    bool m_TimedOut = false;
    float m_Score = 0.0f;
};
