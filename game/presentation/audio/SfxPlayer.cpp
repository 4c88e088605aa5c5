/*
 * Moves audio sources between two lists: pool holds the idle ones, activatedInstances the sounding
 * ones. Awake fills the pool, Play takes a source from its back, and Update resets finished
 * sources and returns them. The shorter Play overloads all end in the one with position and
 * rotation, so its checks cover them too.
 */
#include "game/presentation/audio/SfxPlayer.h"

#include "engine/scene/SceneObject.h"

void SfxPlayer::Awake()
{
    for (int i = 0; i < maxAudioSources; ++i)
    {
        SceneObject* holder = SceneObject::Create("SfxEffect", gameObject());
        AudioSource* source = holder->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        holder->SetActive(false);
        pool.push_back(source);
    }
}

void SfxPlayer::Play(const std::shared_ptr<AudioClip>& i_Clip) { Play(i_Clip, nullptr, 1.0f, 1.0f, {}, {}); }

void SfxPlayer::Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group)
{
    Play(i_Clip, i_Group, 1.0f, 1.0f, {}, {});
}

void SfxPlayer::Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group, float i_Volume)
{
    Play(i_Clip, i_Group, i_Volume, 1.0f, {}, {});
}

void SfxPlayer::Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group, float i_Volume,
                     float i_Pitch)
{
    Play(i_Clip, i_Group, i_Volume, i_Pitch, {}, {});
}

void SfxPlayer::Play(const SfxDescriptor* i_Descriptor)
{
    if (!i_Descriptor || !i_Descriptor->m_AudioClip)
        return;
    Play(i_Descriptor->m_AudioClip, i_Descriptor->m_AudioMixerGroup, i_Descriptor->volume(), 1.0f, {}, {});
}

void SfxPlayer::Play(const std::shared_ptr<AudioClip>& i_Clip, const std::shared_ptr<AudioMixerGroup>& i_Group, float i_Volume,
                     float i_Pitch, Vector3 i_Position, Quaternion i_Rotation)
{
    if (!i_Clip)
        return;
    AudioSource* source = nullptr;
    // The references are weak, so a source may have been destroyed while idle. Dead ones are
    // popped and discarded until a live source turns up or the pool is empty.
    while (!pool.empty() && !source)
    {
        source = pool.back().Get();
        pool.pop_back();
    }
    if (!source)
        return;
    SceneObject* holder = source->gameObject();
    holder->SetActive(true);
    holder->transform().SetPosition(i_Position);
    holder->transform().SetRotation(i_Rotation);
    source->outputAudioMixerGroup = i_Group;
    source->clip = i_Clip;
    // Used as given; only the descriptor overload clamps the volume beforehand.
    source->volume = i_Volume;
    source->pitch = i_Pitch;
    activatedInstances.push_back(source);
    source->Play();
}

void SfxPlayer::Update()
{
    // The index advances only past sounds still playing. Erasing entry 1 of three moves entry 2
    // into its place, so the same index has to be checked again.
    for (size_t i = 0; i < activatedInstances.size();)
    {
        AudioSource* source = activatedInstances[i].Get();
        if (source && source->isPlaying())
        {
            ++i;
            continue;
        }
        activatedInstances.erase(activatedInstances.begin() + static_cast<std::ptrdiff_t>(i));
        // A destroyed source leaves the list without returning to the pool, which shrinks for
        // good.
        if (!source)
            continue;
        source->Stop();
        source->volume = 0.0f;
        // Drops the shared reference, so an idle source does not keep its clip in memory.
        source->clip = nullptr;
        source->outputAudioMixerGroup = nullptr;
        source->gameObject()->transform().SetPosition({});
        source->gameObject()->transform().SetRotation({});
        source->gameObject()->SetActive(false);
        pool.push_back(source);
    }
}
