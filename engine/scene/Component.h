#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Coroutine.h"

#include <memory>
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
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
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

    SceneObject* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_ActiveAndEnabled = false;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Destroyed = false;
    uint32_t m_EngineIndex = 0;
    // The routines this component started, in starting order, so stopping them does not
    // look through every routine of the engine. Engine bookkeeping: a copy starts with none,
    // and finished ones are pruned as new ones start.
    mutable std::vector<std::weak_ptr<RunningCoroutine>> m_Routines;
    uint32_t m_RoutinesPruneAt = 8;
};

#define KS_CLONEABLE(Type) \
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Type>(*this); }
