#include "engine/audio/AudioMixer.h"

void AudioMixerSnapshot::TransitionTo(float i_Seconds)
{
    if (auto mixer = m_Mixer.lock())
        for (const auto& snapshot : mixer->snapshots())
            if (snapshot.get() == this)
                mixer->TransitionToSnapshot(snapshot, i_Seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string i_Name)
{
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(i_Name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string i_Name)
{
    m_Groups.push_back(std::make_shared<AudioMixerGroup>(std::move(i_Name), weak_from_this()));
    return m_Groups.back();
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string i_Name)
{
    m_Snapshots.push_back(std::make_shared<AudioMixerSnapshot>(std::move(i_Name), weak_from_this()));
    return m_Snapshots.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& i_Name) const
{
    for (const auto& group : m_Groups)
        if (group->name() == i_Name)
            return group;
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& i_Name) const
{
    for (const auto& snapshot : m_Snapshots)
        if (snapshot->name() == i_Name)
            return snapshot;
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(const std::shared_ptr<AudioMixerSnapshot>& i_Snapshot, float i_Seconds)
{
    if (!i_Snapshot || i_Snapshot->audioMixer().get() != this)
        return;
    m_Current = i_Snapshot;
    m_TransitionTime = i_Seconds < 0 ? 0 : i_Seconds;
}
