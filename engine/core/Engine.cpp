/*
 * Runs the game in steps: each one moves time on, lets the systems begin the frame, drains posted
 * work, runs component callbacks and routines, applies scene requests, destroys what was queued
 * and draws. m_Objects owns the scene objects, while m_Components, the passes and the type lists
 * hold bare component pointers whose positions are stored in the component. Callbacks may create
 * or destroy things in the middle of a walk, so a removed component leaves a null hole that is
 * closed later, and request queues are swapped out before they are worked through.
 */
#include "engine/core/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/web/WebClient.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include "BuildConfig.h"

Engine::Engine(Config i_Config)
{
    if (s_Current)
        throw std::logic_error("only one Engine may exist at a time");
    // Set before anything is built, so that code run further down, such as the audio backend
    // factory, already gets this engine from Get().
    s_Current = this;
    // The systems, in the documented order (Engine.h).
    m_PostQueue = std::make_shared<PostQueue>();
    m_WebRequests = std::make_unique<WebRequests>(m_PostQueue);
    auto input = std::make_unique<InputSystem>();
    // The plain pointer is taken before the move, which leaves the unique pointer empty. The order
    // of the AddOwnSystem calls is the order in which the systems begin each frame: input, UI
    // events, audio.
    m_Input = input.get();
    AddOwnSystem(std::move(input));
    auto uiEvents = std::make_unique<UIEventSystem>();
    m_UIEvents = uiEvents.get();
    AddOwnSystem(std::move(uiEvents));
    auto audio = std::make_unique<AudioSystem>(i_Config.audioBackend ? i_Config.audioBackend() : nullptr);
    m_Audio = audio.get();
    AddOwnSystem(std::move(audio));
    // A clock from the configuration is only pointed to, so it has to outlive the engine; without
    // one the engine makes and owns its own.
    if (i_Config.clock)
        m_Clock = i_Config.clock;
    else
    {
        m_OwnClock = std::make_unique<SystemClock>();
        m_Clock = m_OwnClock.get();
    }
    m_DataDir = i_Config.dataDir;
    if (m_DataDir.empty())
    {
        const char* env = std::getenv("KESTRUNE_DATA");
        // A variable that is set but empty counts as unset and gives way to the build's default.
        m_DataDir = env && *env ? env : KS_DATA_DIR;
    }
    m_FixedDeltaTime = i_Config.fixedDeltaTime;
    m_RealtimeStart = m_Clock->RealtimeSeconds();
    // Kept outside m_Scenes, so loading a scene in Single mode leaves it and its objects alone.
    m_PersistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    m_Scenes.push_back(std::make_unique<Scene>("Untitled", -1));
    m_ActiveScene = m_Scenes.back().get();
}

Engine::~Engine()
{
    // Torn down in the documented order (Engine.h).
    // 1. Callbacks of this run can never be delivered: free the workers for the next engine.
    m_WebRequests->CancelAll();
    // 2. Scenes and objects.
    // Everything is destroyed with its callbacks, the surviving scene last.
    while (!m_Scenes.empty())
    {
        UnloadSceneNow(m_Scenes.back().get());
        m_Scenes.pop_back();
    }
    // The active scene was freed by the loop, and the callbacks of the persistent scene still run
    // after this.
    m_ActiveScene = nullptr;
    UnloadSceneNow(m_PersistentScene.get());
    // Objects its callbacks created landed in a new scene: it goes the same way.
    while (!m_Scenes.empty())
    {
        UnloadSceneNow(m_Scenes.back().get());
        m_Scenes.pop_back();
    }
    m_ActiveScene = nullptr;
    // 3. Deferred destruction, then routines.
    RunDestruction();
    // A routine frame's locals may start another routine as they go: take the list first.
    while (!m_Coroutines.empty())
    {
        std::vector<std::shared_ptr<RunningCoroutine>> routines;
        routines.swap(m_Coroutines);
        for (auto& running : routines)
            FinishCoroutine(*running);
    }
    m_AwakeCoroutines.clear();
    m_StartedCoroutines.clear();
    m_DueCoroutines.clear();
    m_FrameCoroutines.clear();
    m_GameTimeSleepers.clear();
    m_RealTimeSleepers.clear();
    // 4. The hand-off: what still waits is dropped.
    m_PostQueue->Close();
    // 5. Run states, newest first.
    for (auto it = m_RunStateOrder.rbegin(); it != m_RunStateOrder.rend(); ++it)
        m_RunStates[*it].reset();
    // The loop above destroyed the states one by one because clearing the map would follow an
    // order of its own.
    m_RunStates.clear();
    // 6. Systems, in reverse order of making.
    m_Systems.clear();
    // The list of systems to call is emptied before any of them is freed; popping from the back
    // then destroys audio first, UI events next and input last.
    while (!m_OwnSystems.empty())
        m_OwnSystems.pop_back();
    m_Audio = nullptr;
    m_UIEvents = nullptr;
    m_Input = nullptr;
    m_WebRequests.reset();
    // Comes last so that Get() still answers during the teardown above.
    s_Current = nullptr;
}

void Engine::AddOwnSystem(std::unique_ptr<EngineSystem> i_System)
{
    // m_Systems is what the frame loop calls and m_OwnSystems is what the engine frees; a system
    // given to AddSystem is in the first list only.
    m_Systems.push_back(i_System.get());
    m_OwnSystems.push_back(std::move(i_System));
}

Engine& Engine::Get()
{
    if (!s_Current)
        throw std::logic_error("no Engine is running");
    return *s_Current;
}

void Engine::Step(float i_Delta)
{
    // 1. Time.
    ++m_FrameCount;
    m_UnscaledDeltaTime = i_Delta;
    // With a time scale of 0.5 a step of 0.02 gives a delta of 0.01, while the unscaled time still
    // gains the full 0.02.
    m_DeltaTime = i_Delta * m_TimeScale;
    m_UnscaledTime += i_Delta;
    m_Time += m_DeltaTime;
    m_Clock->OnFrame(i_Delta);

    // 2. Input and the other systems, then work handed over from other threads.
    for (size_t i = 0; i < m_Systems.size(); ++i)
        m_Systems[i]->OnBeginFrame();
    // Comes before the pending starts, so components that the posted work queues for starting can
    // start in this same frame.
    m_PostQueue->Drain();

    // 3. Fixed steps.
    RunPendingStarts();
    // A delta of 0.05 with a fixed step of 0.02 runs two passes and carries about 0.01 over to the
    // next frame.
    m_FixedAccumulator += m_DeltaTime;
    // A fixed step of zero or less turns the fixed passes off; subtracting it would never bring
    // the loop to an end.
    while (m_FixedDeltaTime > 0 && m_FixedAccumulator >= m_FixedDeltaTime)
    {
        m_FixedAccumulator -= m_FixedDeltaTime;
        RunPass(0);
    }

    // 4. Per-frame callbacks.
    RunPendingStarts();
    RunPass(1);

    // 5. Routines.
    StepCoroutines();

    // 6. Late callbacks.
    RunPass(2);

    // 7-8. Scene changes, then deferred destruction.
    RunSceneRequests();
    // Runs after the scene changes, so what their callbacks queued for destruction is gone before
    // anything is drawn.
    RunDestruction();

    // 9. Drawing.
    for (size_t i = 0; i < m_Systems.size(); ++i)
        m_Systems[i]->OnDraw();
}

// i_Pass selects the list, the callback, the bit in kBits and the slot of m_PassIndex together: 0
// is fixed, 1 per frame and 2 late. The list is walked by index because a callback may append to
// it and move its storage. Entries are only nulled during the walk and never shifted, so an index
// stays good until the end of the loop.
void Engine::RunPass(int i_Pass)
{
    static constexpr uint8_t kBits[3] = {Component::kNoFixedUpdate, Component::kNoUpdate, Component::kNoLateUpdate};
    Pass& pass = m_Passes[i_Pass];
    // Components added by a callback wait for the next pass.
    const size_t count = pass.list.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Components live apart from each other: fetch a few ahead so the walk is not one
        // memory stall per component.
        if (i + 16 < count && pass.list[i + 16])
        {
            const char* ahead = reinterpret_cast<const char*>(pass.list[i + 16]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        Component* c = pass.list[i];
        // Null is a hole left by LeavePass. A component that is inactive or not yet started keeps
        // its slot and is merely passed over this time.
        if (!c || !c->m_ActiveAndEnabled || !c->m_Started)
            continue;
        switch (i_Pass)
        {
        case 0: c->FixedUpdate(); break;
        case 1: c->Update(); break;
        default: c->LateUpdate(); break;
        }
        // Still the same component in that slot (it was not destroyed meanwhile) and its class
        // has no such callback: it leaves the pass for good.
        if (pass.list[i] == c && (c->m_NoCallbacks & kBits[i_Pass]))
            LeavePass(i_Pass, c);
    }
    // Holes are closed only after the walk, since that shifts entries and every stored index has
    // to be rewritten. It takes more than 64 holes and more than half of the list: in 200 entries
    // 100 holes stay, and 101 are removed.
    if (pass.holes > 64 && pass.holes * 2 > pass.list.size())
    {
        std::erase(pass.list, nullptr);
        for (size_t i = 0; i < pass.list.size(); ++i)
            pass.list[i]->m_PassIndex[i_Pass] = static_cast<uint32_t>(i);
        pass.holes = 0;
    }
}

// A second call for the same component changes nothing. Its stored index is not reset, but the
// slot is then null, holds another component after a compaction, or lies past the end, so the hole
// is counted once.
void Engine::LeavePass(int i_Pass, Component* i_Component)
{
    Pass& pass = m_Passes[i_Pass];
    const uint32_t index = i_Component->m_PassIndex[i_Pass];
    if (index < pass.list.size() && pass.list[index] == i_Component)
    {
        pass.list[index] = nullptr;
        ++pass.holes;
    }
}

void Engine::RunFrames(int i_Count, float i_Delta)
{
    for (int i = 0; i < i_Count; ++i)
        Step(i_Delta);
}

// The condition is tested before each step and once more after the last one: with i_MaxFrames of 3
// there are up to four tests and three steps, and with 0 a single test and no step.
bool Engine::StepUntil(const std::function<bool()>& i_Condition, int i_MaxFrames, float i_Delta)
{
    for (int i = 0; i < i_MaxFrames; ++i)
    {
        if (i_Condition())
            return true;
        Step(i_Delta);
    }
    return i_Condition();
}

void Engine::RunPendingStarts()
{
    while (!m_PendingStarts.empty())
    {
        // When a Start queues further components, they collect in m_PendingStarts and the outer
        // loop takes them in this same call, until none are left.
        m_StartBatch.swap(m_PendingStarts);
        for (size_t i = 0; i < m_StartBatch.size(); ++i)
        {
            Component* c = m_StartBatch[i];
            if (c && c->m_ActiveAndEnabled && !c->m_Started)
            {
                // Set before the call, so the component already counts as started while its own
                // Start runs.
                c->m_Started = true;
                c->Start();
            }
        }
        m_StartBatch.clear();
    }
}

// ---- Scenes ----------------------------------------------------------------------------

void Engine::RegisterScene(std::string i_Name, SceneBuilder i_Builder)
{
    // Registering a name again replaces its builder but keeps its place in m_SceneOrder, so build
    // indices do not move.
    if (!m_SceneBuilders.contains(i_Name))
        m_SceneOrder.push_back(i_Name);
    m_SceneBuilders[std::move(i_Name)] = std::move(i_Builder);
}

// An index out of range gives an empty name, which LoadScene by index turns into false.
std::string Engine::SceneNameByIndex(int i_Index) const
{
    return i_Index >= 0 && i_Index < sceneCountInBuild() ? m_SceneOrder[static_cast<size_t>(i_Index)] : std::string();
}

bool Engine::LoadScene(const std::string& i_Name, LoadSceneMode i_Mode)
{
    if (!m_SceneBuilders.contains(i_Name))
    {
        Log::Error("Scene '" + i_Name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // The load is only queued here. True means that the name is known; the scene itself is built
    // by RunSceneRequests near the end of the step.
    m_SceneRequests.push_back({i_Name, i_Mode, false});
    return true;
}

bool Engine::LoadScene(int i_BuildIndex, LoadSceneMode i_Mode)
{
    const std::string name = SceneNameByIndex(i_BuildIndex);
    return !name.empty() && LoadScene(name, i_Mode);
}

// The mode only fills the field and is not read for an unload. The name is not checked here
// either: a request for a scene that is not loaded is passed over when its turn comes.
void Engine::UnloadScene(const std::string& i_Name) { m_SceneRequests.push_back({i_Name, LoadSceneMode::Additive, true}); }

// When several loaded scenes share a name, the first one in the list is returned.
Scene* Engine::GetSceneByName(const std::string& i_Name) const
{
    for (const auto& scene : m_Scenes)
        if (scene->name() == i_Name)
            return scene.get();
    return i_Name == m_PersistentScene->name() ? m_PersistentScene.get() : nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const
{
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes)
        scenes.push_back(scene.get());
    scenes.push_back(m_PersistentScene.get());
    return scenes;
}

void Engine::RunSceneRequests()
{
    if (m_SceneRequests.empty())
        return;
    std::vector<SceneRequest> requests;
    // Requests made by builders and callbacks from here on go into the emptied list and wait for
    // the next step.
    requests.swap(m_SceneRequests);
    for (const SceneRequest& request : requests)
    {
        if (request.unload)
        {
            // Only m_Scenes is searched, so the persistent scene cannot be unloaded by its name.
            auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& s) { return s->name() == request.name; });
            if (it == m_Scenes.end())
                continue;
            Scene* scene = it->get();
            UnloadSceneNow(scene);
            std::unique_ptr<Scene> keep = std::move(*it);
            m_Scenes.erase(it);
            if (m_ActiveScene == scene)
                m_ActiveScene = m_Scenes.empty() ? nullptr : m_Scenes.front().get();
            continue;
        }
        if (request.mode == LoadSceneMode::Single)
        {
            while (!m_Scenes.empty())
            {
                UnloadSceneNow(m_Scenes.back().get());
                m_Scenes.pop_back();
            }
            m_ActiveScene = nullptr;
        }
        // LoadScene checked the name and every registered name is in m_SceneOrder, so the search
        // succeeds, and the position found is the build index.
        const auto index = std::find(m_SceneOrder.begin(), m_SceneOrder.end(), request.name) - m_SceneOrder.begin();
        m_Scenes.push_back(std::make_unique<Scene>(request.name, static_cast<int>(index)));
        Scene* scene = m_Scenes.back().get();
        // A scene loaded additively becomes the active one only when there is no other.
        if (request.mode == LoadSceneMode::Single || !m_ActiveScene)
            m_ActiveScene = scene;
        // The former value is put back after the builder, rather than null, so that an enclosing
        // build would go on with its own scene.
        Scene* previousBuilding = m_BuildingScene;
        m_BuildingScene = scene;
        m_SceneBuilders[request.name](*scene);
        m_BuildingScene = previousBuilding;
        // Raised after the builder has returned, so handlers see the scene with its objects in
        // place.
        onSceneLoaded.Raise(scene, request.mode);
    }
}

// Destroys the roots the scene had at the start, then those that appeared on the way. The scene
// object itself stays alive for the unloaded handlers; freeing it is up to the caller.
void Engine::UnloadSceneNow(Scene* i_Scene)
{
    // By handle: a callback may move a later root under an earlier one, which frees it with that one.
    std::vector<ObjectHandle> roots;
    for (SceneObject* root : i_Scene->TakeRoots())
    {
        // The root has left the scene's list already; without a scene DestroyImmediate does not
        // try to remove it there again.
        root->m_Scene = nullptr;
        roots.push_back(root->handle());
    }
    // A root that was freed together with an earlier one no longer resolves, and casting the null
    // pointer gives null, so it is skipped.
    for (ObjectHandle root : roots)
        if (auto* object = dynamic_cast<SceneObject*>(Object::Resolve(root)))
            DestroyImmediate(object);
    // Objects created by callbacks during the unload, the unloaded handlers' too, go with the scene.
    const auto destroyLate = [&] {
        while (SceneObject* late = i_Scene->TakeLastRoot())
        {
            late->m_Scene = nullptr;
            DestroyImmediate(late);
        }
    };
    // Called once so that the unloaded handlers find the scene emptied, and again below for
    // whatever those handlers created in it.
    destroyLate();
    if (i_Scene != m_PersistentScene.get())
        onSceneUnloaded.Raise(i_Scene);
    destroyLate();
}

// ---- Objects and components --------------------------------------------------------------

SceneObject* Engine::NewObject(std::string i_Name, Scene* i_Scene)
{
    Scene* scene = i_Scene ? i_Scene : CreationScene();
    // With no scene to put the object in, a new one is made for it and becomes the active scene.
    if (!scene)
    {
        m_Scenes.push_back(std::make_unique<Scene>("Untitled", -1));
        m_ActiveScene = scene = m_Scenes.back().get();
    }
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(i_Name), scene));
    SceneObject* raw = object.get();
    // The stored position lets DestroyImmediate take the object out of m_Objects without a search;
    // it must be rewritten whenever the object moves in that list.
    raw->m_EngineIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    scene->AddRoot(raw);
    return raw;
}

// Enters the component in all three passes, whether or not its class has the callbacks; RunPass
// takes it out after the first call that shows it has none. typeid gives the exact class only once
// the constructors have finished, so this must not be called from a base class constructor.
void Engine::RegisterComponent(Component* i_Component)
{
    i_Component->m_EngineIndex = static_cast<uint32_t>(m_Components.size());
    m_Components.push_back(i_Component);
    for (int p = 0; p < 3; ++p)
    {
        i_Component->m_PassIndex[p] = static_cast<uint32_t>(m_Passes[p].list.size());
        m_Passes[p].list.push_back(i_Component);
    }
    auto& slot = m_TypeLists[std::type_index(typeid(*i_Component))];
    // The first component of a class creates the list. It is kept even when it runs empty, because
    // TypeListsOf remembers positions in m_TypeListOrder, which must therefore only grow.
    if (!slot)
    {
        slot = std::make_unique<TypeList>();
        m_TypeListOrder.push_back(slot.get());
    }
    i_Component->m_TypeList = slot.get();
    i_Component->m_TypeIndex = static_cast<uint32_t>(slot->components.size());
    slot->components.push_back(i_Component);
    i_Component->OnEngineRegistered();
}

uint32_t Engine::EngineIndexOf(const Component* i_Component) { return i_Component->m_EngineIndex; }

// Finds the type lists whose components are a T and remembers the answer for each T. Components in
// one list share the same exact class, so asking a single one settles the whole list. When three
// of five lists were examined by an earlier call, this one asks only the last two and those that
// were empty before.
const std::vector<const Engine::TypeList*>& Engine::TypeListsOf(const std::type_info& i_Type, bool (*i_IsA)(Component*)) const
{
    TypeQuery& query = m_TypeQueries[std::type_index(i_Type)];
    // True when the list could be asked (it has a component) and its class is a T.
    const auto ask = [&](size_t i_List, bool& o_Asked) {
        o_Asked = false;
        for (Component* c : m_TypeListOrder[i_List]->components)
            if (c)
            {
                o_Asked = true;
                return i_IsA(c);
            }
        return false;
    };
    // A list that had no component earlier could not be asked. Once it has one, its position
    // leaves unasked whether the class matched or not, since the answer will not change.
    if (!query.unasked.empty())
        std::erase_if(query.unasked, [&](size_t i_List) {
            bool asked = false;
            if (ask(i_List, asked))
                query.lists.push_back(m_TypeListOrder[i_List]);
            return asked;
        });
    for (; query.examined < m_TypeListOrder.size(); ++query.examined)
    {
        bool asked = false;
        if (ask(query.examined, asked))
            query.lists.push_back(m_TypeListOrder[query.examined]);
        else if (!asked)
            query.unasked.push_back(query.examined); // asked again once the class has a component
    }
    return query.lists;
}

bool Engine::IsFindable(const Component* i_Component, bool i_IncludeInactive)
{
    // Null is allowed because the type lists contain holes.
    if (!i_Component || i_Component->IsPendingDestroy() || i_Component->m_Destroyed)
        return false;
    return i_IncludeInactive || i_Component->m_ActiveAndEnabled;
}

void Engine::DestroyComponentImmediate(Component* i_Component)
{
    if (i_Component->m_Destroyed)
        return;
    // Set before any callback runs, so that destroying the same component again from inside one
    // returns at once.
    i_Component->m_Destroyed = true;
    i_Component->RefreshActive();
    // Routines end before OnDestroy, so none of them outlives it. A component that never awoke
    // gets no OnDestroy.
    StopCoroutinesOf(i_Component);
    if (i_Component->m_Awoken)
        i_Component->OnDestroy();
    i_Component->OnAfterDestroy();
    std::erase(m_PendingStarts, i_Component);
    // Leaves a hole instead of shifting the list; RunDestruction closes it later and renumbers the
    // rest, so the other stored indices stay right until then.
    m_Components[i_Component->m_EngineIndex] = nullptr;
    for (int p = 0; p < 3; ++p)
        LeavePass(p, i_Component);
    if (auto* list = static_cast<TypeList*>(i_Component->m_TypeList))
    {
        if (i_Component->m_TypeIndex < list->components.size() && list->components[i_Component->m_TypeIndex] == i_Component)
        {
            list->components[i_Component->m_TypeIndex] = nullptr;
            ++list->holes;
        }
        i_Component->m_TypeList = nullptr;
        // Three holes in a list of five are closed, leaving two entries with new indices, while
        // two holes in five would stay. A list with a single component becomes empty at once.
        if (list->holes * 2 > list->components.size())
        {
            std::erase(list->components, nullptr);
            for (size_t i = 0; i < list->components.size(); ++i)
                list->components[i]->m_TypeIndex = static_cast<uint32_t>(i);
            list->holes = 0;
        }
    }
    m_HasDestroyedComponents = true;
    i_Component->OnEngineDestroyed();
}

// Disables the whole hierarchy, then destroys the object's own components, then its children from
// the last to the first, and finally frees the object. Unless its destruction had already begun,
// i_Object is gone on return and must not be used by the caller. Component lists are walked by
// index since callbacks may add to them.
void Engine::DestroyImmediate(SceneObject* i_Object)
{
    if (i_Object->m_DestroyStarted)
        return;
    i_Object->m_DestroyStarted = true;
    i_Object->m_PendingDestroy = true;
    i_Object->RefreshActiveInHierarchy(); // OnDisable down the hierarchy

    for (size_t i = 0; i < i_Object->m_Components.size(); ++i)
        DestroyComponentImmediate(i_Object->m_Components[i].get());
    while (Transform* last = i_Object->m_Transform.lastChild())
    {
        SceneObject& child = last->gameObject();
        // Clearing the scene and detaching the child first keeps the nested call away from the
        // scene's root list, and it lets the loop move on to the next child.
        child.m_Scene = nullptr;
        child.m_Transform.DetachFromParent();
        DestroyImmediate(&child);
    }
    // Components the children's callbacks added meanwhile must not stay registered once freed.
    for (size_t i = 0; i < i_Object->m_Components.size(); ++i)
        DestroyComponentImmediate(i_Object->m_Components[i].get());
    i_Object->m_Transform.DetachFromParent();
    if (i_Object->m_Scene)
        i_Object->m_Scene->RemoveRoot(i_Object);

    // Swap-remove from the owning list, then free.
    const size_t index = i_Object->m_EngineIndex;
    // The index is read this late because callbacks may have destroyed other objects and moved
    // this one. With five objects and index 1, the fifth moves to slot 1 and the list shrinks to
    // four. owned frees the object when the method returns, after the list is in order again.
    std::unique_ptr<SceneObject> owned = std::move(m_Objects[index]);
    if (index + 1 != m_Objects.size())
    {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_EngineIndex = index;
    }
    m_Objects.pop_back();
}

void Engine::RunDestruction()
{
    // Callbacks may queue more objects while a batch is being destroyed; the loop goes on until a
    // round leaves nothing behind.
    while (!m_DestroyQueue.empty())
    {
        std::vector<ObjectHandle> queue;
        queue.swap(m_DestroyQueue);
        for (ObjectHandle handle : queue)
        {
            // The queue holds handles because an entry may have gone along with an earlier one; it
            // then resolves to nothing and both casts give null.
            Object* object = Object::Resolve(handle);
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
                DestroyImmediate(sceneObject);
            else if (auto* component = dynamic_cast<Component*>(object))
            {
                DestroyComponentImmediate(component);
                // Taking the component out of its owner's list comes last, after the engine's own
                // lists have let go of it.
                if (SceneObject* owner = component->m_Object)
                    std::erase_if(owner->m_Components, [&](const auto& c) { return c.get() == component; });
            }
        }
    }
    // The holes in m_Components are closed together, once per call, so destroying many components
    // costs a single renumbering.
    if (m_HasDestroyedComponents)
    {
        std::erase(m_Components, nullptr);
        for (size_t i = 0; i < m_Components.size(); ++i)
            m_Components[i]->m_EngineIndex = static_cast<uint32_t>(i);
        m_HasDestroyedComponents = false;
    }
}

// ---- Routines --------------------------------------------------------------------------

CoroutineHandle Engine::StartCoroutine(Coroutine i_Routine, Component* i_Owner)
{
    if (!i_Routine.IsValid())
        return {};
    if (i_Owner && !i_Owner->isActiveAndEnabled())
    {
        Log::Warning("Coroutine couldn't be started because '" + i_Owner->name() + "' is not active");
        return {};
    }
    auto running = std::make_shared<RunningCoroutine>();
    // Release hands the coroutine frame over to the record; from here on FinishCoroutine is what
    // destroys it.
    running->handle = i_Routine.Release();
    if (i_Owner)
    {
        running->owner = i_Owner;
        running->ownerIndex = i_Owner->handle().index;
        running->ownerGeneration = i_Owner->handle().generation;
        running->hasOwner = true;
        // Pruned when the list has doubled since the last pruning: constant time per start.
        auto& owned = i_Owner->m_Routines;
        // If 20 entries are still live after a pruning, the next one comes at 40; with 3 live it
        // comes at the minimum of 8.
        if (owned.size() >= i_Owner->m_RoutinesPruneAt)
        {
            std::erase_if(owned, [](const std::weak_ptr<RunningCoroutine>& i_Owned) {
                const auto routine = i_Owned.lock();
                return !routine || routine->finished;
            });
            i_Owner->m_RoutinesPruneAt = static_cast<uint32_t>(std::max<size_t>(8, owned.size() * 2));
        }
        owned.push_back(running);
    }
    // The number records the starting order, by which StepCoroutines sorts. A routine started from
    // inside this one gets a higher number.
    running->sequence = m_NextCoroutineSequence++;
    m_Coroutines.push_back(running);
    CoroutineHandle result{running};

    // The routine runs at once, up to its first wait. While the flag is set FinishCoroutine only
    // marks the record, since a frame must not be destroyed while it executes; the test below then
    // catches a routine that stopped itself.
    running->running = true;
    running->handle.resume();
    running->running = false;
    if (running->handle.done() || running->finished)
        FinishCoroutine(*running);
    else
        ParkCoroutine(running, m_StartedCoroutines);
    return result;
}

// Works in up to two stages. The first call marks the record and counts it, and also destroys the
// frame unless the routine is running; in that case whoever resumed it calls again once it has
// returned. After the handle is cleared, further calls do nothing more.
void Engine::FinishCoroutine(RunningCoroutine& i_Running)
{
    if (!i_Running.finished)
        ++m_FinishedCoroutines;
    i_Running.finished = true;
    // The entry in the sleeper queue is not searched for and stays behind; WakeDueCoroutines drops
    // it when it surfaces. The counter covers only routines that are really asleep.
    if (i_Running.sleeping)
    {
        i_Running.sleeping = false;
        --m_SleepingCoroutines;
    }
    if (i_Running.running || !i_Running.handle)
        return;
    // The error lives in the promise, inside the frame, so it has to be reported before destroy().
    // It is logged and not thrown on, so one failing routine does not end the step.
    if (i_Running.handle.done() && i_Running.handle.promise().error)
    {
        try
        {
            std::rethrow_exception(i_Running.handle.promise().error);
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("Routine ended by an exception: ") + e.what());
        }
        catch (...)
        {
            Log::Error("Routine ended by an exception");
        }
    }
    i_Running.handle.destroy();
    i_Running.handle = {};
}

void Engine::StopCoroutine(const CoroutineHandle& i_Routine)
{
    // A handle whose record is already released locks to null, and nothing happens.
    if (auto running = i_Routine.lock())
        FinishCoroutine(*running);
}

void Engine::StopCoroutinesOf(const Component* i_Owner)
{
    if (!i_Owner)
        return;
    // In starting order; a routine's teardown may start another of the same owner, which
    // goes too, as it would in a scan of every routine.
    while (!i_Owner->m_Routines.empty())
    {
        std::vector<std::weak_ptr<RunningCoroutine>> owned;
        owned.swap(i_Owner->m_Routines);
        for (const auto& entry : owned)
            if (const auto running = entry.lock(); running && !running->finished)
                FinishCoroutine(*running);
    }
}

const RunningCoroutine* Engine::FindRunning(Coroutine::Handle i_Handle) const
{
    for (const auto& running : m_Coroutines)
        if (running->handle == i_Handle)
            return running.get();
    return nullptr;
}

// Finished records stay in m_Coroutines until StepCoroutines clears them out, so the size of the
// list could be too high.
size_t Engine::runningCoroutineCount() const
{
    size_t n = 0;
    for (const auto& running : m_Coroutines)
        n += running->finished ? 0 : 1;
    return n;
}

// Decides where a suspended routine waits. Time waits go into a heap and cost nothing per frame
// until they are due; the other kinds go to o_Awake and are looked at in every frame.
void Engine::ParkCoroutine(const std::shared_ptr<RunningCoroutine>& i_Running, std::vector<std::shared_ptr<RunningCoroutine>>& o_Awake)
{
    if (i_Running->finished)
        return;
    const CoroutineWaitState& wait = i_Running->handle.promise().wait;
    if (wait.kind != CoroutineWait::GameTime && wait.kind != CoroutineWait::RealTime)
    {
        o_Awake.push_back(i_Running);
        return;
    }
    std::vector<Sleeper>& sleepers = wait.kind == CoroutineWait::GameTime ? m_GameTimeSleepers : m_RealTimeSleepers;
    // Earliest wake-up first; among equal ones the earlier started.
    auto later = [](const Sleeper& a, const Sleeper& b) { return a.until != b.until ? a.until > b.until : a.sequence > b.sequence; };
    sleepers.push_back({wait.until, i_Running->sequence, i_Running});
    // The standard heap functions keep the greatest element in front; ordered by later, that is
    // the entry with the earliest wake-up.
    std::push_heap(sleepers.begin(), sleepers.end(), later);
    i_Running->sleeping = true;
    ++m_SleepingCoroutines;
    // Routines stopped while asleep leave stale entries; drop them once they are most of the queues.
    const size_t queued = m_GameTimeSleepers.size() + m_RealTimeSleepers.size();
    // With 2000 entries and 400 routines asleep the stale ones are dropped, as 2000 is more than 4
    // * 400; with 600 asleep they stay. At 1024 entries or fewer nothing is done.
    if (queued > 1024 && queued > 4 * m_SleepingCoroutines)
        for (std::vector<Sleeper>* queue : {&m_GameTimeSleepers, &m_RealTimeSleepers})
        {
            std::erase_if(*queue, [](const Sleeper& i_Sleeper) {
                const auto routine = i_Sleeper.routine.lock();
                return !routine || routine->finished || !routine->sleeping;
            });
            // Erasing from the middle breaks the heap order, so the heap is built again.
            std::make_heap(queue->begin(), queue->end(), later);
        }
}

void Engine::WakeDueCoroutines(std::vector<Sleeper>& io_Sleepers, double i_Now, std::vector<std::shared_ptr<RunningCoroutine>>& o_Due)
{
    // Has to be the same order as in ParkCoroutine, or pop_heap would not keep the earliest entry
    // in front.
    auto later = [](const Sleeper& a, const Sleeper& b) { return a.until != b.until ? a.until > b.until : a.sequence > b.sequence; };
    while (!io_Sleepers.empty() && io_Sleepers.front().until <= i_Now)
    {
        std::pop_heap(io_Sleepers.begin(), io_Sleepers.end(), later);
        std::shared_ptr<RunningCoroutine> routine = io_Sleepers.back().routine.lock();
        io_Sleepers.pop_back();
        // The entry is already off the heap here, so a stale one is dropped simply by going on.
        if (!routine || routine->finished || !routine->sleeping)
            continue;
        routine->sleeping = false;
        --m_SleepingCoroutines;
        o_Due.push_back(std::move(routine));
    }
}

void Engine::StepCoroutines()
{
    // This frame's routines, in starting order: those checked every frame, those started
    // since, and the sleepers whose time has come. Routines started while this runs wait for
    // the next frame.
    // The lists are kept between frames, so a steady frame allocates nothing.
    auto bySequence = [](const auto& a, const auto& b) { return a->sequence < b->sequence; };
    std::sort(m_StartedCoroutines.begin(), m_StartedCoroutines.end(), bySequence); // a child starts inside its parent's step
    // Appending keeps the list sorted: routines started since the last frame was put together have
    // higher numbers than those already in it.
    m_AwakeCoroutines.insert(m_AwakeCoroutines.end(), std::make_move_iterator(m_StartedCoroutines.begin()),
                             std::make_move_iterator(m_StartedCoroutines.end()));
    m_StartedCoroutines.clear();
    m_DueCoroutines.clear();
    WakeDueCoroutines(m_GameTimeSleepers, m_Time, m_DueCoroutines);
    WakeDueCoroutines(m_RealTimeSleepers, realtimeSinceStartup(), m_DueCoroutines);
    std::sort(m_DueCoroutines.begin(), m_DueCoroutines.end(), bySequence);
    std::vector<std::shared_ptr<RunningCoroutine>>& frame = m_FrameCoroutines;
    frame.clear();
    // Both inputs are sorted by sequence, as std::merge requires: awake routines 2 and 7 with the
    // due routine 4 give 2, 4, 7.
    std::merge(std::make_move_iterator(m_AwakeCoroutines.begin()), std::make_move_iterator(m_AwakeCoroutines.end()),
               std::make_move_iterator(m_DueCoroutines.begin()), std::make_move_iterator(m_DueCoroutines.end()), std::back_inserter(frame),
               bySequence);
    m_AwakeCoroutines.clear();
    m_DueCoroutines.clear();

    for (const std::shared_ptr<RunningCoroutine>& running : frame)
    {
        if (running->finished)
            continue;
        // This refers into the routine's own frame, so it must not be read after FinishCoroutine
        // has destroyed that frame.
        const CoroutineWaitState& wait = running->handle.promise().wait;
        // A routine is not resumed in the frame in which it was suspended: with suspendedAtFrame
        // at 10 it is parked again in frame 10 and can go on in frame 11.
        if (wait.suspendedAtFrame >= m_FrameCount)
        {
            ParkCoroutine(running, m_AwakeCoroutines);
            continue;
        }
        bool ready = false;
        switch (wait.kind)
        {
        case CoroutineWait::NextFrame: ready = true; break;
        case CoroutineWait::GameTime: ready = m_Time >= wait.until; break;
        case CoroutineWait::RealTime: ready = realtimeSinceStartup() >= wait.until; break;
        // Left unready here: the condition is asked further down, after the owner was checked and
        // with the running flag set.
        case CoroutineWait::Condition: break;
        // Waiting for no routine at all counts as finished.
        case CoroutineWait::Routine: ready = !wait.routine || wait.routine->finished; break;
        }
        if (!ready && wait.kind != CoroutineWait::Condition)
        {
            ParkCoroutine(running, m_AwakeCoroutines);
            continue;
        }
        // Its owner's going or hiding has stopped it already (routines are indexed by owner);
        // the check below only guards the resumption.
        if (running->hasOwner)
        {
            // The bare owner pointer may name a component that is gone, so the handle is resolved
            // first and the pointer is followed only when that succeeds.
            Object* owner = Object::Resolve({running->ownerIndex, running->ownerGeneration});
            if (!owner || !running->owner->isActiveAndEnabled())
            {
                FinishCoroutine(*running);
                continue;
            }
        }
        // A condition may stop its own routine: the frame holding it is freed only after it returns.
        running->running = true;
        if (wait.kind == CoroutineWait::Condition)
            ready = !wait.condition || wait.condition();
        running->running = false;
        // While the flag was set FinishCoroutine could only mark the routine; this second call
        // destroys its frame.
        if (running->finished)
        {
            FinishCoroutine(*running);
            continue;
        }
        if (!ready)
        {
            ParkCoroutine(running, m_AwakeCoroutines);
            continue;
        }
        running->running = true;
        running->handle.resume();
        running->running = false;
        if (running->handle.done() || running->finished)
            FinishCoroutine(*running);
        else
            ParkCoroutine(running, m_AwakeCoroutines);
    }
    frame.clear();
    // Finished records go from the list of every routine once they are a good part of it.
    if (m_FinishedCoroutines * 2 > m_Coroutines.size())
    {
        // With ten records, six finished ones are cleared out, as 12 is more than 10, while five
        // are left for a later frame. This keeps the cost of the scan small per finished routine.
        std::erase_if(m_Coroutines, [](const auto& r) { return r->finished; });
        m_FinishedCoroutines = 0;
    }
}

// ---- Threads, pause, systems ------------------------------------------------------------

void Engine::Post(std::function<void()> i_Work) { m_PostQueue->Post(std::move(i_Work)); }

// The count is taken first, so components added by a callback are not told. Null entries are
// components destroyed since the list was last closed up.
void Engine::SetApplicationPaused(bool i_Paused)
{
    const size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_Components[i]; c && c->m_ActiveAndEnabled)
            c->OnApplicationPause(i_Paused);
}

// Adding a system twice has no effect, so it is called once per frame. The engine keeps only the
// pointer, and the caller has to remove the system before freeing it.
void Engine::AddSystem(EngineSystem* i_System)
{
    if (std::find(m_Systems.begin(), m_Systems.end(), i_System) == m_Systems.end())
        m_Systems.push_back(i_System);
}

void Engine::RemoveSystem(EngineSystem* i_System) { std::erase(m_Systems, i_System); }
