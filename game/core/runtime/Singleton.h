#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <type_traits>

// Base of every process-wide service: one instance per service class, found among the live
// components or made on a new object (named after the class) that survives scene changes.
// Once any component of the class has been destroyed, the class reports no instance for the
// rest of the run, so calls made during shutdown do nothing instead of reviving it.
template <typename T>
class Singleton : public Component
{
public:
    static T* Instance()
    {
        if (!Engine::Current())
            return nullptr; // no run: nothing to serve
        State& state = GetState();
        if (state.quitting)
            return nullptr;
        if (T* found = state.instance.Get())
            return found;
        if (T* found = Engine::Get().FindObjectOfType<T>())
        {
            state.instance = found;
            return found;
        }
        SceneObject* holder = SceneObject::Create(TypeName::SimpleOf<T>());
        SceneObject::DontDestroyOnLoad(holder);
        T* created = holder->AddComponent<T>();
        state.instance = created;
        return created;
    }

    // True once a component of the class has been destroyed in this run (and with no run).
    static bool IsQuitting() { return !Engine::Current() || GetState().quitting; }
    // The instance if one exists, without creating one.
    static T* ExistingInstance() { return IsQuitting() ? nullptr : GetState().instance.Get(); }

protected:
    virtual void OnSingletonDestroy() {}

private:
    struct State
    {
        WeakRef<T> instance;
        bool quitting = false;
    };

    // One copy per service class in the engine's per-run registry: a new run starts afresh.
    static State& GetState() { return Engine::Get().RunState<State>(); }

    void OnAfterDestroy() final
    {
        OnSingletonDestroy();
        if (Engine::Current())
            GetState().quitting = true;
    }
};

// Second service base: registers the first component of its class, destroys the object of
// any later one. Nothing derives from it; it is kept for parity with the framework.
template <typename T>
class SingletonBehaviour : public Component
{
public:
    static T* Instance()
    {
        WeakRef<T>& instance = Registered();
        if (!instance)
        {
            instance = Engine::Get().FindObjectOfType<T>();
            // With no live component there is nothing to keep across scene loads.
            if (T* found = instance.Get())
                SceneObject::DontDestroyOnLoad(found->gameObject());
        }
        return instance.Get();
    }

protected:
    virtual void OnAwake() {}

    void Awake() override
    {
        WeakRef<T>& instance = Registered();
        if (!instance)
        {
            instance = static_cast<T*>(this);
            SceneObject::DontDestroyOnLoad(gameObject());
        }
        else if (instance.Get() != this)
        {
            Object::Destroy(gameObject());
        }
        OnAwake();
    }

private:
    struct Registration
    {
        WeakRef<T> instance;
    };
    // Kept in the engine's per-run registry: a new run starts with none.
    static WeakRef<T>& Registered() { return Engine::Get().RunState<Registration>().instance; }
};

// Static twins. Inside a service class T (deriving from Singleton<T>):
//   KS_TWIN(GetLocalizedText)   ->  static auto GetLocalizedTextMain(args...)
// forwards to the instance, or gives the neutral value of the result type (false, 0, "",
// nothing) once the class is quitting. An asynchronous operation's twin is written by hand
// with KsCallFailure, which calls the failure callback once with no error object.
#define KS_TWIN(Name)                                                                     \
    template <typename... TwinArgs>                                                       \
    static decltype(auto) Name##Main(TwinArgs&&... i_TwinArgs)                            \
    {                                                                                     \
        using TwinResult = decltype(Instance()->Name(std::forward<TwinArgs>(i_TwinArgs)...)); \
        if (auto* twinInstance = Instance())                                              \
            return static_cast<TwinResult>(twinInstance->Name(std::forward<TwinArgs>(i_TwinArgs)...)); \
        if constexpr (!std::is_void_v<TwinResult>)                                        \
            return KsNeutral<TwinResult>();                                               \
    }

template <typename R>
R KsNeutral()
{
    if constexpr (std::is_reference_v<R>)
    {
        static std::remove_cvref_t<R> s_Neutral{};
        s_Neutral = {};
        return s_Neutral;
    }
    else
        return R{};
}

// Calls a failure callback that takes a pointer to an error with no error.
template <typename Callback>
void KsCallFailure(const Callback& i_OnFail)
{
    if (i_OnFail)
        i_OnFail(nullptr);
}
