#pragma once
#include "engine/audio/AudioMixer.h"
#include "game/core/runtime/Singleton.h"

#include <memory>
#include <vector>

struct AudioMixerSnapshotData
{
    std::shared_ptr<AudioMixerSnapshot> m_Snapshot;
    float m_FadeTime = 0.0f;
};

// Mixer snapshots by priority: the entry with the smallest priority is the one applied,
// equal priorities in the order they were added.
class AudioMixerManager : public Singleton<AudioMixerManager>
{
public:
    void Initialize() {}
    static void InitializeMain() { Instance(); }

    void SetSnapshpt(std::shared_ptr<AudioMixerSnapshot> i_Snapshot, float i_FadeTime, double i_Priority);
    static void SetSnapshotMain(std::shared_ptr<AudioMixerSnapshot> i_Snapshot, float i_FadeTime, double i_Priority)
    {
        if (AudioMixerManager* self = Instance())
            self->SetSnapshpt(std::move(i_Snapshot), i_FadeTime, i_Priority);
    }
    void Remove(const std::shared_ptr<AudioMixerSnapshot>& i_Snapshot);
    void Clear() { m_Queue.clear(); }
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot() const
    {
        return m_Queue.empty() ? nullptr : m_Queue.front().data.m_Snapshot;
    }
    KS_TWIN(Remove)
    KS_TWIN(Clear)
    KS_TWIN(currentSnapshot)

private:
    void Apply();
    struct Entry
    {
        double priority;
        AudioMixerSnapshotData data;
    };
    std::vector<Entry> m_Queue; // kept in order
};
