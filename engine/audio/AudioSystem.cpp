#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace
{
struct SystemState
{
    uint64_t runId = 0;
    std::unique_ptr<AudioSystem> system;
};
SystemState& State()
{
    static SystemState s_State;
    return s_State;
}
}

AudioSystem& AudioSystem::Get()
{
    SystemState& state = State();
    if (!state.system || state.runId != Engine::runId())
    {
        state.system = std::make_unique<AudioSystem>();
        state.runId = Engine::runId();
        Engine::Get().AddSystem(state.system.get());
    }
    return *state.system;
}

AudioSystem* AudioSystem::Existing()
{
    SystemState& state = State();
    return state.system && state.runId == Engine::runId() ? state.system.get() : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> i_Backend)
{
    m_Backend = i_Backend ? std::move(i_Backend) : std::make_unique<AudioBackend>();
}

void AudioSystem::Register(AudioSource* i_Source)
{
    if (std::find(m_Sources.begin(), m_Sources.end(), i_Source) == m_Sources.end())
        m_Sources.push_back(i_Source);
}

void AudioSystem::Unregister(AudioSource* i_Source) { std::erase(m_Sources, i_Source); }

void AudioSystem::OnBeginFrame()
{
    const float delta = Engine::Get().unscaledDeltaTime();
    for (AudioSource* source : m_Sources)
        source->Advance(delta);
    m_Backend->Mix(m_Sources);
}
