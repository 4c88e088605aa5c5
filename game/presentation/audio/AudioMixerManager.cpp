/*
 * Keeps the requested snapshots sorted and transitions to the front one after each insertion or
 * removal.
 */
#include "game/presentation/audio/AudioMixerManager.h"

#include <algorithm>

void AudioMixerManager::SetSnapshpt(std::shared_ptr<AudioMixerSnapshot> i_Snapshot, float i_FadeTime, double i_Priority)
{
    if (!i_Snapshot)
        return;
    // Finds the place after equal priorities: with 1, 2, 5 queued, a new 2 goes just before the 5.
    auto at = std::upper_bound(m_Queue.begin(), m_Queue.end(), i_Priority,
                               [](double p, const Entry& e) { return p < e.priority; });
    m_Queue.insert(at, Entry{i_Priority, {std::move(i_Snapshot), i_FadeTime}});
    Apply();
}

void AudioMixerManager::Remove(const std::shared_ptr<AudioMixerSnapshot>& i_Snapshot)
{
    // Takes out the first match only, so a snapshot added twice needs two removals.
    auto it = std::find_if(m_Queue.begin(), m_Queue.end(), [&](const Entry& e) { return e.data.m_Snapshot == i_Snapshot; });
    if (it == m_Queue.end())
        return;
    m_Queue.erase(it);
    Apply();
}

void AudioMixerManager::Apply()
{
    if (m_Queue.empty())
        return;
    const AudioMixerSnapshotData& first = m_Queue.front().data;
    first.m_Snapshot->TransitionTo(first.m_FadeTime);
}
