#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

Component::Component(const Component& i_Other) : Object(i_Other), m_Enabled(i_Other.m_Enabled) {}

Transform& Component::transform() const { return m_Object->transform(); }

void Component::SetEnabled(bool i_Enabled)
{
    if (m_Enabled == i_Enabled)
        return;
    m_Enabled = i_Enabled;
    RefreshActive();
}

void Component::RefreshActive()
{
    if (!m_Object)
        return;
    if (!m_Awoken && m_Object->activeInHierarchy() && !m_Destroyed)
    {
        m_Awoken = true;
        Awake();
    }
    const bool wanted = m_Enabled && m_Object->activeInHierarchy() && !m_Destroyed && m_Awoken;
    if (wanted == m_ActiveAndEnabled)
        return;
    m_ActiveAndEnabled = wanted;
    Engine& engine = Engine::Get();
    if (wanted)
    {
        if (!m_Started)
            engine.m_PendingStarts.push_back(this);
        OnEnable();
    }
    else
    {
        OnDisable();
        engine.StopCoroutinesOf(this);
    }
}

void Component::OnDestroyRequested() { Engine::Get().m_DestroyQueue.push_back(handle()); }

CoroutineHandle Component::StartCoroutine(Coroutine i_Routine) { return Engine::Get().StartCoroutine(std::move(i_Routine), this); }

void Component::StopCoroutine(const CoroutineHandle& i_Routine) { Engine::Get().StopCoroutine(i_Routine); }

void Component::StopAllCoroutines() { Engine::Get().StopCoroutinesOf(this); }
