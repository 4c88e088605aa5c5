/*
 * Takes a component through waking, enabling and disabling, and routes its memory and routines to
 * the pool and the engine. SetEnabled and the scene object both go through RefreshActive, which
 * compares the wanted state with m_ActiveAndEnabled and calls back only on a change.
 */
#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/scene/ComponentPool.h"
#include "engine/scene/SceneObject.h"

// Sanitized builds give each component its own block, so a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define KS_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_COMPONENT_POOL 0
#endif
#endif
#ifndef KS_COMPONENT_POOL
#define KS_COMPONENT_POOL 1
#endif

void* Component::operator new(size_t i_Size)
{
#if KS_COMPONENT_POOL
    return ComponentPool::Shared().Allocate(i_Size);
#else
    return ::operator new(i_Size);
#endif
}

void Component::operator delete(void* i_Memory, size_t i_Size) noexcept
{
#if KS_COMPONENT_POOL
    ComponentPool::Shared().Free(i_Memory, i_Size);
#else
    static_cast<void>(i_Size);
    ::operator delete(i_Memory);
#endif
}

// Only the base object and the enabled flag are copied; the rest keeps its defaults, so a copy is
// unattached and gets its own Awake and Start.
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
        // Set before the call, so an Awake that changes the enabled state can't be entered twice.
        m_Awoken = true;
        Awake();
    }
    // Worked out after Awake, which may have disabled the component or its object. A disabled
    // component on an active object is still awoken, but gets no OnEnable.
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
        // Comes after OnDisable, so routines started there are stopped too.
        engine.StopCoroutinesOf(this);
    }
}

void Component::OnDestroyRequested() { Engine::Get().m_DestroyQueue.push_back(handle()); }

CoroutineHandle Component::StartCoroutine(Coroutine i_Routine) { return Engine::Get().StartCoroutine(std::move(i_Routine), this); }

void Component::StopCoroutine(const CoroutineHandle& i_Routine) { Engine::Get().StopCoroutine(i_Routine); }

void Component::StopAllCoroutines() { Engine::Get().StopCoroutinesOf(this); }
