#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PostQueue.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#include <atomic>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

class AudioBackend;
class AudioSystem;
class Component;
class InputSystem;
class SceneObject;
class UIEventSystem;
class WebRequests;

// A piece of the engine that takes part in every frame (input, UI, audio, rendering).
class EngineSystem
{
public:
    virtual ~EngineSystem() = default;
    // Before any callback of the frame: input and other outside events are taken in here.
    virtual void OnBeginFrame() {}
    // After scene loads and destruction, last of all: drawing.
    virtual void OnDraw() {}
};

using SceneBuilder = std::function<void(Scene&)>;

// The frame loop. One engine exists at a time; Engine::Get() reaches it. Step(dt) runs one
// frame in this order:
//   1. time advances by dt (scaled by the time scale for game time);
//   2. systems' OnBeginFrame in their list's order (input, UI events, audio, then the systems
//      added with AddSystem), then the post queue: work handed over from other threads, web
//      completions and ThreadDispatcher jobs among it;
//   3. Start of components not yet started, then FixedUpdate once per elapsed fixed step;
//   4. Start of components added since, then Update;
//   5. routines (each at most once, never in the frame it suspended in);
//   6. LateUpdate;
//   7. scene loads and unloads that were asked for;
//   8. deferred destruction;
//   9. systems' OnDraw.
//
// The engine owns its systems. Made in this order when it starts:
//   1. the post queue (the one hand-off to the main thread);
//   2. the web requests (answered through the post queue);
//   3. the input, 4. the UI events (reading the input's pointer events), 5. the audio (with
//      the backend the configuration chooses, the null one when it chooses none);
//   6. the per-run state registry (RunState), filled on first use: the singletons' records
//      and other state that lasts one run;
//   7. the first scene.
// Torn down in this order when it goes:
//   1. the web requests are cancelled: no callback of this run runs any more;
//   2. the scenes and every object, with their callbacks, the surviving scene last (every
//      system, the run states and the post queue still serve these callbacks);
//   3. the remaining deferred destruction, then the routines still running;
//   4. the post queue closes: work still waiting is dropped unrun;
//   5. the run states, newest first;
//   6. the systems, in reverse order of making: audio, UI events, input, web requests.
// Nothing of a run survives in function-local statics: a new engine starts afresh.
class Engine
{
public:
    struct Config
    {
        IClock* clock = nullptr; // the system clock when empty
        std::string dataDir;     // the built-in data folder when empty
        float fixedDeltaTime = 0.02f;
        // Where sound goes, chosen at start (a window's backend); the null backend when empty.
        std::function<std::unique_ptr<AudioBackend>()> audioBackend;
    };

    Engine() : Engine(Config{}) {}
    explicit Engine(Config i_Config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_Current; }
    static Engine& Get();

    void Step(float i_Delta);
    void RunFrames(int i_Count, float i_Delta);
    // Steps frames until the condition holds or the frame budget runs out; true if it held.
    bool StepUntil(const std::function<bool()>& i_Condition, int i_MaxFrames, float i_Delta = 1.0f / 60.0f);

    // Time.
    double time() const { return m_Time; }
    float deltaTime() const { return m_DeltaTime; }
    double unscaledTime() const { return m_UnscaledTime; }
    float unscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float timeScale() const { return m_TimeScale; }
    void SetTimeScale(float i_Scale) { m_TimeScale = i_Scale < 0 ? 0 : i_Scale; }
    float fixedDeltaTime() const { return m_FixedDeltaTime; }
    void SetFixedDeltaTime(float i_Step) { m_FixedDeltaTime = i_Step; }
    uint64_t frameCount() const { return m_FrameCount; }
    // Real seconds since the engine started, read from the clock.
    double realtimeSinceStartup() const { return m_Clock->RealtimeSeconds() - m_RealtimeStart; }
    const IClock& clock() const { return *m_Clock; }
    IClock& clock() { return *m_Clock; }

    const std::string& dataDir() const { return m_DataDir; }

    // Scenes.
    void RegisterScene(std::string i_Name, SceneBuilder i_Builder);
    int sceneCountInBuild() const { return static_cast<int>(m_SceneOrder.size()); }
    std::string SceneNameByIndex(int i_Index) const;
    // Loads take effect at the end of the frame; false for an unknown scene.
    bool LoadScene(const std::string& i_Name, LoadSceneMode i_Mode = LoadSceneMode::Single);
    bool LoadScene(int i_BuildIndex, LoadSceneMode i_Mode = LoadSceneMode::Single);
    void UnloadScene(const std::string& i_Name);
    Scene* activeScene() const { return m_ActiveScene; }
    Scene* GetSceneByName(const std::string& i_Name) const;
    Scene& persistentScene() const { return *m_PersistentScene; }
    // Loaded scenes, the persistent one last.
    std::vector<Scene*> loadedScenes() const;
    Event<Scene*, LoadSceneMode> onSceneLoaded;
    Event<Scene*> onSceneUnloaded;

    // Components, in creation order. Each class of component has its own list, so a search
    // walks only the lists of the classes that are a T.
    template <typename T>
    T* FindObjectOfType(bool i_IncludeInactive = false) const
    {
        T* best = nullptr;
        for (const TypeList* list : TypeListsOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
            for (Component* c : list->components)
                if (c && IsFindable(c, i_IncludeInactive))
                {
                    if (!best || EngineIndexOf(c) < EngineIndexOf(best))
                        best = static_cast<T*>(c);
                    break;
                }
        return best;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool i_IncludeInactive = false) const
    {
        // A list is known to hold only T's, so its members convert without a cast check.
        std::vector<T*> found;
        const auto& lists = TypeListsOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        for (const TypeList* list : lists)
            for (Component* c : list->components)
                if (c && IsFindable(c, i_IncludeInactive))
                    found.push_back(static_cast<T*>(c));
        if (lists.size() > 1)
            std::sort(found.begin(), found.end(), [](const T* a, const T* b) { return EngineIndexOf(a) < EngineIndexOf(b); });
        return found;
    }
    // Every findable T handed to i_Visit without gathering them first (nothing is allocated):
    // class by class, in creation order within a class only; CreatedBefore orders any two.
    template <typename T, typename Visit>
    void ForEachObjectOfType(Visit&& i_Visit, bool i_IncludeInactive = false) const
    {
        // By index: a visit that adds components may grow these lists.
        const auto& lists = TypeListsOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        for (size_t l = 0; l < lists.size(); ++l)
        {
            const TypeList* list = lists[l];
            for (size_t i = 0; i < list->components.size(); ++i)
                if (Component* c = list->components[i]; c && IsFindable(c, i_IncludeInactive))
                    i_Visit(static_cast<T*>(c));
        }
    }
    // Whether a was created before b (both registered, not yet destroyed).
    static bool CreatedBefore(const Component* i_A, const Component* i_B) { return EngineIndexOf(i_A) < EngineIndexOf(i_B); }
    size_t objectCount() const { return m_Objects.size(); }

    // Routines.
    CoroutineHandle StartCoroutine(Coroutine i_Routine, Component* i_Owner);
    void StopCoroutine(const CoroutineHandle& i_Routine);
    void StopCoroutinesOf(const Component* i_Owner);
    const RunningCoroutine* FindRunning(Coroutine::Handle i_Handle) const;
    size_t runningCoroutineCount() const;

    // Runs on the main thread during the next frame; callable from any thread.
    void Post(std::function<void()> i_Work);
    // The queue Post fills, for those that hand work over after the engine may have gone.
    const std::shared_ptr<PostQueue>& postQueue() const { return m_PostQueue; }

    // The engine's own systems (see the order above).
    InputSystem& input() const { return *m_Input; }
    UIEventSystem& uiEvents() const { return *m_UIEvents; }
    AudioSystem& audio() const { return *m_Audio; }
    WebRequests& webRequests() const { return *m_WebRequests; }

    // State that lasts one run: one T per engine, made (value-initialised) on first use and
    // destroyed with the engine after every object, the newest first.
    template <typename T>
    T& RunState()
    {
        const size_t slot = RunStateSlot<T>();
        if (slot >= m_RunStates.size())
            m_RunStates.resize(slot + 1);
        if (!m_RunStates[slot])
        {
            m_RunStates[slot] = std::make_unique<RunStateOf<T>>();
            m_RunStateOrder.push_back(slot);
        }
        return static_cast<RunStateOf<T>&>(*m_RunStates[slot]).value;
    }

    // The application going to or coming back from the background.
    void SetApplicationPaused(bool i_Paused);

    void AddSystem(EngineSystem* i_System);
    void RemoveSystem(EngineSystem* i_System);

    void RequestQuit() { m_QuitRequested = true; }
    bool quitRequested() const { return m_QuitRequested; }

private:
    friend class SceneObject;
    friend class Component;

    static bool IsFindable(const Component* i_Component, bool i_IncludeInactive);
    Scene* CreationScene() const { return m_BuildingScene ? m_BuildingScene : m_ActiveScene; }
    SceneObject* NewObject(std::string i_Name, Scene* i_Scene);
    void RegisterComponent(Component* i_Component);
    void RunPendingStarts();
    void StepCoroutines();
    void RunSceneRequests();
    void RunDestruction();
    void DestroyImmediate(SceneObject* i_Object);
    void DestroyComponentImmediate(Component* i_Component);
    void UnloadSceneNow(Scene* i_Scene);
    void FinishCoroutine(RunningCoroutine& i_Running);

    struct RunStateBase
    {
        virtual ~RunStateBase() = default;
    };
    template <typename T>
    struct RunStateOf final : RunStateBase
    {
        T value{};
    };
    // A number per type, the same in every run: the slot of its run state.
    template <typename T>
    static size_t RunStateSlot()
    {
        static const size_t s_Slot = s_NextRunStateSlot++;
        return s_Slot;
    }
    void AddOwnSystem(std::unique_ptr<EngineSystem> i_System);

    static inline Engine* s_Current = nullptr;
    static inline std::atomic<size_t> s_NextRunStateSlot{0};

    std::unique_ptr<IClock> m_OwnClock;
    IClock* m_Clock = nullptr;
    std::string m_DataDir;
    double m_Time = 0.0;
    double m_UnscaledTime = 0.0;
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_TimeScale = 1.0f;
    float m_FixedDeltaTime = 0.02f;
    double m_FixedAccumulator = 0.0;
    uint64_t m_FrameCount = 0;
    double m_RealtimeStart = 0.0;
    bool m_QuitRequested = false;

    std::map<std::string, SceneBuilder> m_SceneBuilders;
    std::vector<std::string> m_SceneOrder;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_PersistentScene;
    Scene* m_ActiveScene = nullptr;
    Scene* m_BuildingScene = nullptr;
    struct SceneRequest
    {
        std::string name;
        LoadSceneMode mode;
        bool unload;
    };
    std::vector<SceneRequest> m_SceneRequests;

    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    std::vector<Component*> m_Components;
    // Per pass (fixed, per-frame, late), in creation order, the components that may need it;
    // emptied slots are closed up once they are half of the list.
    struct Pass
    {
        std::vector<Component*> list;
        size_t holes = 0;
    };
    Pass m_Passes[3];
    void RunPass(int i_Pass);
    void LeavePass(int i_Pass, Component* i_Component);
    // The components of one class, in creation order, and which searched-for types it is.
    struct TypeList
    {
        std::vector<Component*> components;
        size_t holes = 0;
    };
    std::unordered_map<std::type_index, std::unique_ptr<TypeList>> m_TypeLists;
    std::vector<TypeList*> m_TypeListOrder; // in order of the first component of each class
    // What one searched-for type has matched so far: the lists of its classes (in no set
    // order: every search orders by creation), how many of m_TypeListOrder it has looked at,
    // and those it could not ask yet because they held no component.
    struct TypeQuery
    {
        std::vector<const TypeList*> lists;
        std::vector<size_t> unasked;
        size_t examined = 0;
    };
    mutable std::unordered_map<std::type_index, TypeQuery> m_TypeQueries;
    // The lists whose class is a T; a list is asked once per searched type, through one of
    // its components, and the answer kept, so a search allocates nothing once the classes
    // are known. Only grows: a search may keep walking it by index.
    static uint32_t EngineIndexOf(const Component* i_Component);
    const std::vector<const TypeList*>& TypeListsOf(const std::type_info& i_Type, bool (*i_IsA)(Component*)) const;
    std::vector<Component*> m_PendingStarts;
    std::vector<Component*> m_StartBatch;
    bool m_HasDestroyedComponents = false;
    std::vector<ObjectHandle> m_DestroyQueue;

    std::vector<std::shared_ptr<RunningCoroutine>> m_Coroutines; // every started routine, in starting order
    size_t m_FinishedCoroutines = 0;
    // Routines checked every frame, in starting order, and those started since the last step.
    std::vector<std::shared_ptr<RunningCoroutine>> m_AwakeCoroutines;
    std::vector<std::shared_ptr<RunningCoroutine>> m_StartedCoroutines;
    std::vector<std::shared_ptr<RunningCoroutine>> m_DueCoroutines;   // this frame's woken sleepers
    std::vector<std::shared_ptr<RunningCoroutine>> m_FrameCoroutines; // this frame's routines, in starting order
    // Routines waiting on game or real time sleep in a queue by their wake-up time, so a
    // frame touches only those due.
    struct Sleeper
    {
        double until;
        uint64_t sequence;
        std::weak_ptr<RunningCoroutine> routine;
    };
    std::vector<Sleeper> m_GameTimeSleepers;
    std::vector<Sleeper> m_RealTimeSleepers;
    size_t m_SleepingCoroutines = 0;
    uint64_t m_NextCoroutineSequence = 0;
    void ParkCoroutine(const std::shared_ptr<RunningCoroutine>& i_Running, std::vector<std::shared_ptr<RunningCoroutine>>& o_Awake);
    void WakeDueCoroutines(std::vector<Sleeper>& io_Sleepers, double i_Now, std::vector<std::shared_ptr<RunningCoroutine>>& o_Due);

    std::vector<EngineSystem*> m_Systems;

    // Owned systems, in the order of making; torn down in reverse (see above).
    std::shared_ptr<PostQueue> m_PostQueue;
    std::unique_ptr<WebRequests> m_WebRequests;
    std::vector<std::unique_ptr<EngineSystem>> m_OwnSystems;
    InputSystem* m_Input = nullptr;
    UIEventSystem* m_UIEvents = nullptr;
    AudioSystem* m_Audio = nullptr;
    std::vector<std::unique_ptr<RunStateBase>> m_RunStates;
    std::vector<size_t> m_RunStateOrder;
};

// Shorthands for the current engine's time, as game code reads it.
namespace Time
{
inline double time() { return Engine::Get().time(); }
inline float deltaTime() { return Engine::Get().deltaTime(); }
inline double unscaledTime() { return Engine::Get().unscaledTime(); }
inline float unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
inline float timeScale() { return Engine::Get().timeScale(); }
inline void SetTimeScale(float i_Scale) { Engine::Get().SetTimeScale(i_Scale); }
inline double realtimeSinceStartup() { return Engine::Get().realtimeSinceStartup(); }
inline uint64_t frameCount() { return Engine::Get().frameCount(); }
}
