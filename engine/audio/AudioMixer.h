#pragma once
#include <memory>
#include <string>
#include <vector>

class AudioMixer;

// A bus of the mixer that sources send their sound to.
class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string i_Name, std::weak_ptr<AudioMixer> i_Mixer) : m_Name(std::move(i_Name)), m_Mixer(std::move(i_Mixer)) {}
    const std::string& name() const { return m_Name; }
    std::shared_ptr<AudioMixer> audioMixer() const { return m_Mixer.lock(); }

private:
    std::string m_Name;
    std::weak_ptr<AudioMixer> m_Mixer;
};

// A saved state of the mixer's settings, reached by a timed transition.
class AudioMixerSnapshot
{
public:
    AudioMixerSnapshot(std::string i_Name, std::weak_ptr<AudioMixer> i_Mixer) : m_Name(std::move(i_Name)), m_Mixer(std::move(i_Mixer)) {}
    const std::string& name() const { return m_Name; }
    std::shared_ptr<AudioMixer> audioMixer() const { return m_Mixer.lock(); }
    // Moves the mixer to this snapshot over the seconds given.
    void TransitionTo(float i_Seconds);

private:
    std::string m_Name;
    std::weak_ptr<AudioMixer> m_Mixer;
};

// A mixer: named groups and snapshots, and the snapshot it is heading for.
class AudioMixer : public std::enable_shared_from_this<AudioMixer>
{
public:
    static std::shared_ptr<AudioMixer> Create(std::string i_Name);
    const std::string& name() const { return m_Name; }

    std::shared_ptr<AudioMixerGroup> AddGroup(std::string i_Name);
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string i_Name);
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots() const { return m_Snapshots; }
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& i_Name) const;
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& i_Name) const;

    void TransitionToSnapshot(const std::shared_ptr<AudioMixerSnapshot>& i_Snapshot, float i_Seconds);
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot() const { return m_Current.lock(); }
    float transitionTime() const { return m_TransitionTime; }

private:
    explicit AudioMixer(std::string i_Name) : m_Name(std::move(i_Name)) {}
    std::string m_Name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_Groups;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> m_Snapshots;
    std::weak_ptr<AudioMixerSnapshot> m_Current;
    float m_TransitionTime = 0.0f;
};
