#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class SceneObject;
class Transform;

// A behaviour attached to a scene object. The engine calls, in this order over a
// component's life: Awake (when first active), OnEnable, Start (before its first
// per-frame callback), then each frame FixedUpdate (per fixed step), Update, LateUpdate;
// OnDisable whenever it stops being active and enabled; OnDestroy last.
class Component : public Object
{
public:
    Component() = default;
    Component(const Component& i_Other);
    ~Component() override = default;

    // Components come from the component pool, the components of one class side by side in
    // creation order, so the frame's passes stream through them (see ComponentPool).
    static void* operator new(size_t i_Size);
    static void operator delete(void* i_Memory, size_t i_Size) noexcept;
    static void* operator new(size_t i_Size, std::align_val_t i_Align) { return ::operator new(i_Size, i_Align); }
    static void operator delete(void* i_Memory, size_t, std::align_val_t i_Align) noexcept
    {
        ::operator delete(i_Memory, i_Align);
    }
    static void* operator new(size_t, void* i_Place) noexcept { return i_Place; }
    static void operator delete(void*, void*) noexcept {}

    SceneObject* gameObject() const { return m_Object; }
    Transform& transform() const;

    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool i_Enabled);
    // Enabled, on an object active in the hierarchy, and not yet destroyed.
    bool isActiveAndEnabled() const { return m_ActiveAndEnabled; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component; its first step runs now.
    CoroutineHandle StartCoroutine(Coroutine i_Routine);
    void StopCoroutine(const CoroutineHandle& i_Routine);
    void StopAllCoroutines();

    // A copy for a copied scene object; components that can be copied say so with
    // KS_CLONEABLE. Those that cannot are left out of the copy.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // A component that does not override one of these three is dropped from that pass after
    // the first call: the base versions mark it. An override never calls them.
    virtual void Update() { m_NoCallbacks |= kNoUpdate; }
    virtual void LateUpdate() { m_NoCallbacks |= kNoLateUpdate; }
    virtual void FixedUpdate() { m_NoCallbacks |= kNoFixedUpdate; }
    virtual void OnApplicationPause(bool /*i_Paused*/) {}
    virtual void OnDestroy() {}
    // Runs after OnDestroy, for bases that must act on every destruction (shared services).
    virtual void OnAfterDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    void OnDestroyRequested() override;
    void RefreshActive();
    // Told when the engine registers the component and when it destroys it, for the lists
    // kept of one kind of component (the UI's widgets).
    virtual void OnEngineRegistered() {}
    virtual void OnEngineDestroyed() {}

    static constexpr uint8_t kNoFixedUpdate = 1;
    static constexpr uint8_t kNoUpdate = 2;
    static constexpr uint8_t kNoLateUpdate = 4;

    // The flags every pass reads come first, beside the object's own fields.
    bool m_Enabled = true;
    bool m_ActiveAndEnabled = false;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Destroyed = false;
    // The engine's per-pass lists: which passes the component needs, and its place in each.
    uint8_t m_NoCallbacks = 0;
    SceneObject* m_Object = nullptr;
    uint32_t m_PassIndex[3] = {0, 0, 0};
    // Its class's list in the engine, and its place there.
    void* m_TypeList = nullptr;
    uint32_t m_TypeIndex = 0;
    uint32_t m_EngineIndex = 0;
    // The routines this component started, in starting order, so stopping them does not
    // look through every routine of the engine. Engine bookkeeping: a copy starts with none,
    // and finished ones are pruned as new ones start.
    mutable std::vector<std::weak_ptr<RunningCoroutine>> m_Routines;
    uint32_t m_RoutinesPruneAt = 8;
};

#define KS_CLONEABLE(Type) \
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Type>(*this); }
