#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioMixer;

// A bus of the mixer that sources send their sound to. Its volume is linear, 0 to 1; a group
// under another sounds at its own volume times its parent's.
class AudioMixerGroup
{
public:
    AudioMixerGroup(std::string i_Name, std::weak_ptr<AudioMixer> i_Mixer, std::weak_ptr<AudioMixerGroup> i_Parent = {})
        : m_Name(std::move(i_Name)), m_Mixer(std::move(i_Mixer)), m_Parent(std::move(i_Parent))
    {
    }
    const std::string& name() const { return m_Name; }
    std::shared_ptr<AudioMixer> audioMixer() const { return m_Mixer.lock(); }
    std::shared_ptr<AudioMixerGroup> parent() const { return m_Parent.lock(); }

    float volume() const { return m_Volume; }
    void SetVolume(float i_Volume);
    // The volume its sources sound at: its own times every group's above it.
    float effectiveVolume() const;

private:
    std::string m_Name;
    std::weak_ptr<AudioMixer> m_Mixer;
    std::weak_ptr<AudioMixerGroup> m_Parent;
    float m_Volume = 1.0f;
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

    // The volumes the snapshot gives groups, by name; a group it does not name keeps its own.
    void SetGroupVolume(const std::string& i_Group, float i_Volume);
    const std::map<std::string, float>& groupVolumes() const { return m_GroupVolumes; }

private:
    std::string m_Name;
    std::weak_ptr<AudioMixer> m_Mixer;
    std::map<std::string, float> m_GroupVolumes;
};

// A mixer: named groups and snapshots, and the snapshot it is heading for.
class AudioMixer : public std::enable_shared_from_this<AudioMixer>
{
public:
    static std::shared_ptr<AudioMixer> Create(std::string i_Name);
    const std::string& name() const { return m_Name; }

    // A group under the parent one (under the mixer's master when none).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string i_Name, const std::shared_ptr<AudioMixerGroup>& i_Parent = nullptr);
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string i_Name);
    const std::vector<std::shared_ptr<AudioMixerSnapshot>>& snapshots() const { return m_Snapshots; }
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& i_Name) const;
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& i_Name) const;

    // Moves the groups' volumes from where they are to the snapshot's, evenly over the seconds
    // given (at once for 0), as the audio frames advance.
    void TransitionToSnapshot(const std::shared_ptr<AudioMixerSnapshot>& i_Snapshot, float i_Seconds);
    std::shared_ptr<AudioMixerSnapshot> currentSnapshot() const { return m_Current.lock(); }
    float transitionTime() const { return m_TransitionTime; }

    // Advances the transition under way by the seconds given.
    void Advance(float i_Seconds);
    // Advances every mixer still alive (the audio system does, once a frame).
    static void AdvanceAll(float i_Seconds);

private:
    explicit AudioMixer(std::string i_Name) : m_Name(std::move(i_Name)) {}
    std::string m_Name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_Groups;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> m_Snapshots;
    std::weak_ptr<AudioMixerSnapshot> m_Current;
    float m_TransitionTime = 0.0f;
    struct Fade
    {
        std::shared_ptr<AudioMixerGroup> group;
        float from;
        float to;
    };
    std::vector<Fade> m_Fades;
    float m_FadeElapsed = 0.0f;
};
