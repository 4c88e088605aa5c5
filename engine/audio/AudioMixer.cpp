/*
 * Holds volume groups in a parent tree and fades them towards a snapshot's volumes. A mixer owns
 * its groups and snapshots, which point back weakly, so no ownership cycle keeps it alive.
 * TransitionToSnapshot records a start and a target for each group concerned, and Advance then
 * moves them by elapsed time. Create enters each mixer in a shared weak list that AdvanceAll
 * walks; nothing here locks that list.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace
{
// Every mixer made, so the audio frames can advance their transitions.
std::vector<std::weak_ptr<AudioMixer>>& Mixers()
{
    static std::vector<std::weak_ptr<AudioMixer>> s_Mixers;
    return s_Mixers;
}
}

void AudioMixerGroup::SetVolume(float i_Volume) { m_Volume = std::clamp(i_Volume, 0.0f, 1.0f); }

float AudioMixerGroup::effectiveVolume() const
{
    float volume = m_Volume;
    // A loop in the parents (which AddGroup cannot make) would stop at the depth limit.
    int depth = 0;
    // A parent that no longer exists ends the chain. A group at 0.5 under one at 0.5 gives 0.25.
    for (auto parent = m_Parent.lock(); parent && depth < 64; parent = parent->m_Parent.lock(), ++depth)
        volume *= parent->m_Volume;
    return volume;
}

void AudioMixerSnapshot::SetGroupVolume(const std::string& i_Group, float i_Volume) { m_GroupVolumes[i_Group] = std::clamp(i_Volume, 0.0f, 1.0f); }

void AudioMixerSnapshot::TransitionTo(float i_Seconds)
{
    // The mixer takes a shared pointer, so the snapshot finds its own in the mixer's list. One
    // whose mixer is gone, or that is not listed, does nothing.
    if (auto mixer = m_Mixer.lock())
        for (const auto& snapshot : mixer->snapshots())
            if (snapshot.get() == this)
                mixer->TransitionToSnapshot(snapshot, i_Seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string i_Name)
{
    // The mixer must be owned by a shared_ptr before groups are added, because weak_from_this
    // would otherwise hand them an empty pointer.
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(i_Name)));
    std::erase_if(Mixers(), [](const std::weak_ptr<AudioMixer>& i_Mixer) { return i_Mixer.expired(); });
    Mixers().push_back(mixer);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string i_Name, const std::shared_ptr<AudioMixerGroup>& i_Parent)
{
    // Only a group of this mixer can be the parent.
    const bool ours = i_Parent && std::find(m_Groups.begin(), m_Groups.end(), i_Parent) != m_Groups.end();
    // A parent from another mixer is dropped, and the group is still made, at the top level.
    m_Groups.push_back(std::make_shared<AudioMixerGroup>(std::move(i_Name), weak_from_this(),
                                                         ours ? std::weak_ptr<AudioMixerGroup>(i_Parent) : std::weak_ptr<AudioMixerGroup>()));
    return m_Groups.back();
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string i_Name)
{
    m_Snapshots.push_back(std::make_shared<AudioMixerSnapshot>(std::move(i_Name), weak_from_this()));
    return m_Snapshots.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& i_Name) const
{
    // Names may repeat; the first group added wins.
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
    // A new transition replaces one under way. Fades start from the present volumes, so the change
    // makes no jump.
    m_Fades.clear();
    m_FadeElapsed = 0.0f;
    // Every group with a matching name fades, and a name without a group is passed over.
    for (const auto& [name, volume] : i_Snapshot->groupVolumes())
        for (const auto& group : m_Groups)
            if (group->name() == name)
                m_Fades.push_back({group, group->volume(), volume});
    // Applies the volumes now; without this an immediate change would wait for the next frame.
    if (m_TransitionTime <= 0.0f)
        Advance(0.0f);
}

void AudioMixer::Advance(float i_Seconds)
{
    if (m_Fades.empty())
        return;
    m_FadeElapsed += std::max(0.0f, i_Seconds);
    // Works from the total time elapsed: a fade from 1 to 0 over 2 seconds stands at t = 0.25 and
    // volume 0.75 after half a second. The cap at 1 keeps a long frame from overshooting.
    const float t = m_TransitionTime > 0.0f ? std::min(1.0f, m_FadeElapsed / m_TransitionTime) : 1.0f;
    for (const Fade& fade : m_Fades)
        fade.group->SetVolume(fade.from + (fade.to - fade.from) * t);
    // Until the fades are cleared, a volume set by hand on a fading group is overwritten at the
    // next advance.
    if (t >= 1.0f)
        m_Fades.clear();
}

void AudioMixer::AdvanceAll(float i_Seconds)
{
    // By index, each one held while it advances: advancing may let go of the last owner of a
    // mixer or make a new one, and a frame copies nothing.
    std::vector<std::weak_ptr<AudioMixer>>& mixers = Mixers();
    for (size_t i = 0; i < mixers.size(); ++i)
        if (auto mixer = mixers[i].lock())
            mixer->Advance(i_Seconds);
}
