/*
 * Runs enum-based state machines on scene components. StateMachine::Initialize finds or adds a
 * StateMachineRunner on the owner's object; the runner builds the machine, whose constructor makes
 * a do-nothing mapping for each enum value and overlays the handlers from the owner's table.
 * ChangeState then moves the current mapping, at once or through a coroutine, while the runner's
 * frame callbacks call into idle machines. Runner and caller share ownership of a machine, which
 * itself holds owner and runner as raw pointers.
 */
#pragma once
#include "engine/core/EnumName.h"
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/fsm/StateHandlers.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// Flows are state machines over an enumeration whose handlers are the flow's own operations,
// bound by name (Idle_Enter, Idle_Update, ...). A change runs the old state's exit and
// finally handlers, then the new state's enter handler; an exit or enter handler that
// returns a Coroutine makes the change a routine that spans frames.
namespace StateMachine
{
template <typename T>
class StateMachine;

// The behaviour of one state.
struct StateMapping
{
    explicit StateMapping(std::optional<int> i_State) : state(i_State) {}

    std::optional<int> state; // empty for the placeholder before the first change
    // Set by the latest Enter entry: true selects EnterRoutine, false EnterCall.
    bool hasEnterRoutine = false;
    // MakeDefault fills each callable with a do-nothing function, so they are invoked without a
    // test for empty.
    std::function<void()> EnterCall;
    std::function<Coroutine()> EnterRoutine;
    bool hasExitRoutine = false;
    std::function<void()> ExitCall;
    std::function<Coroutine()> ExitRoutine;
    // A plain call in both kinds of change; a Finally handler that returns a Coroutine is rejected
    // while binding.
    std::function<void()> Finally;
    std::function<void()> FixedStepCall;
    std::function<void()> FrameCall;
    std::function<void()> LateFrameCall;
};

// What the runner needs of a machine.
class IStateMachine
{
public:
    virtual ~IStateMachine() = default;
    virtual Component* component() const = 0;
    virtual const StateMapping& currentStateMapping() const = 0;
    virtual bool isInTransition() const = 0;
};

// Drives the per-frame handlers of the machines of one scene object; their routines run on it.
class StateMachineRunner : public Component
{
public:
    static void DoNothing() {}
    static Coroutine DoNothingRoutine() { co_return; }

    // Each call adds another machine, so one object can run several side by side.
    template <typename T>
    std::shared_ptr<StateMachine<T>> Initialize(Component* i_Component);
    template <typename T>
    std::shared_ptr<StateMachine<T>> Initialize(Component* i_Component, T i_StartState);

    size_t machineCount() const { return m_StateMachineList.size(); }

protected:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    template <typename F>
    void ForEachIdleMachine(F i_Call);

    // Shared ownership keeps a machine running even when the caller drops the returned pointer.
    std::vector<std::shared_ptr<IStateMachine>> m_StateMachineList;
};

template <typename T>
class StateMachine final : public IStateMachine
{
public:
    // Finds or adds the runner on the component's object; no state is entered.
    static std::shared_ptr<StateMachine> Initialize(Component* i_Component)
    {
        return RunnerOf(i_Component).template Initialize<T>(i_Component);
    }
    static std::shared_ptr<StateMachine> Initialize(Component* i_Component, T i_StartState)
    {
        return RunnerOf(i_Component).template Initialize<T>(i_Component, i_StartState);
    }

    StateMachine(StateMachineRunner* i_Runner, Component* i_Component)
        : m_Component(i_Component), m_StateMachineRunner(i_Runner)
    {
        if (!i_Component)
            throw std::invalid_argument("A state machine needs an owner component.");
        constexpr auto values = EnumValues<T>();
        // Decided while compiling but reported at run time: an empty enum builds, and throws when
        // a machine is created.
        if constexpr (values.empty())
            throw std::invalid_argument("Enum provided to Initialize must have at least 1 visible definition.");
        // Each value gets a mapping before binding, so a state without handlers can still be
        // entered. Two names with the same number share one mapping, since emplace keeps the
        // first.
        std::map<int, StateMapping> lookup;
        for (T value : values)
            lookup.emplace(static_cast<int>(value), MakeDefault(static_cast<int>(value)));
        Bind(lookup);
        // Moving a std::map keeps its nodes, and nothing is added or removed later, so pointers to
        // the mappings stay valid.
        m_StateLookup = std::move(lookup);
        m_HasLookup = true;
        // Lets the first ChangeState run exit and finally calls without a null test. It is not in
        // the lookup, so the first request differs from it and even the enum's first value is
        // properly entered.
        m_Placeholder = std::make_unique<StateMapping>(MakeDefault(std::nullopt));
        m_CurrentState = m_Placeholder.get();
    }

    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // May return before the change is complete when an exit or enter routine is involved. Throws
    // std::runtime_error for a value that has no mapping.
    void ChangeState(T i_NewState)
    {
        if (!m_HasLookup)
            throw std::runtime_error(
                "States have not been configured, please call initialized before trying to set state.");
        auto found = m_StateLookup.find(static_cast<int>(i_NewState));
        if (found == m_StateLookup.end())
            throw std::runtime_error("No state with the name " + ValueText(i_NewState) +
                                     " can be found. Please make sure you are called the correct type the "
                                     "statemachine was initialized with.");
        StateMapping* next = &found->second;
        if (next == m_CurrentState)
            return;
        // The newest request wins: one still waiting for its turn is dropped.
        if (m_HasQueuedChange)
        {
            m_QueuedChange.Stop();
            m_QueuedChange = {};
            m_HasQueuedChange = false;
        }
        if (m_IsInTransition)
        {
            // The old state is still leaving, so the target can be swapped. Leaving A for B and
            // asked for C, the machine goes from A to C, and B is neither entered nor exited.
            if (m_HasExitRoutine)
            {
                m_DestinationState = next;
                return;
            }
            // The new state is already current and partly entered, so the request waits for its
            // enter routine to end.
            if (m_HasEnterRoutine)
            {
                // Set before the start, because the waiting routine clears it.
                m_HasQueuedChange = true;
                m_QueuedChange = m_StateMachineRunner->StartCoroutine(WaitForCurrentTransition(next));
                return;
            }
        }
        // One routine on either side makes the whole change a routine, which also calls the other
        // side's plain handler.
        if (m_CurrentState->hasExitRoutine || next->hasEnterRoutine)
        {
            // Set before the start, since the routine clears it at its end.
            m_IsInTransition = true;
            m_CurrentTransition = m_StateMachineRunner->StartCoroutine(ChangeToNewStateRoutine(next));
            return;
        }
        // Direct path, finished within this call. The exit handler still sees the old state as
        // currentState(), the enter handler already the new one.
        m_CurrentState->ExitCall();
        m_CurrentState->Finally();
        m_PrevState = m_CurrentState;
        m_CurrentState = next;
        m_CurrentState->EnterCall();
        if (m_OnStateChanged.count() > 0)
            m_OnStateChanged.Raise(StateOf(m_CurrentState));
        m_IsInTransition = false;
    }

    T currentState() const { return StateOf(m_CurrentState); }
    // Also T{} after the first change, when the previous mapping is the placeholder; that value
    // may equal a real state, so it does not prove one was left.
    T prevState() const { return m_PrevState ? StateOf(m_PrevState) : T{}; }
    bool isInTransition() const override { return m_IsInTransition; }
    Component* component() const override { return m_Component; }
    const StateMapping& currentStateMapping() const override { return *m_CurrentState; }
    StateMachineRunner* runner() const { return m_StateMachineRunner; }
    Event<T>& onStateChanged() { return m_OnStateChanged; }

private:
    static StateMachineRunner& RunnerOf(Component* i_Component)
    {
        // Needed ahead of the constructor's own check, as the object is reached through this
        // pointer.
        if (!i_Component)
            throw std::invalid_argument("A state machine needs an owner component.");
        SceneObject* object = i_Component->gameObject();
        StateMachineRunner* runner = object->GetComponent<StateMachineRunner>();
        return runner ? *runner : *object->AddComponent<StateMachineRunner>();
    }

    static StateMapping MakeDefault(std::optional<int> i_State)
    {
        StateMapping mapping(i_State);
        mapping.EnterCall = &StateMachineRunner::DoNothing;
        mapping.EnterRoutine = &StateMachineRunner::DoNothingRoutine;
        mapping.ExitCall = &StateMachineRunner::DoNothing;
        mapping.ExitRoutine = &StateMachineRunner::DoNothingRoutine;
        mapping.Finally = &StateMachineRunner::DoNothing;
        mapping.FixedStepCall = &StateMachineRunner::DoNothing;
        mapping.FrameCall = &StateMachineRunner::DoNothing;
        mapping.LateFrameCall = &StateMachineRunner::DoNothing;
        return mapping;
    }

    // Falls back to the number for a value without a name, so the error can still say which one
    // was asked for.
    static std::string ValueText(T i_Value)
    {
        const std::string_view name = EnumName(i_Value);
        return name.empty() ? std::to_string(static_cast<int>(i_Value)) : std::string(name);
    }

    static T StateOf(const StateMapping* i_Mapping)
    {
        return i_Mapping && i_Mapping->state ? static_cast<T>(*i_Mapping->state) : T{};
    }

    // Binds the operations the owner's own class declares; inherited and static ones are not
    // considered, so a base flow's handlers never leak into a derived flow.
    void Bind(std::map<int, StateMapping>& io_Lookup)
    {
        // An owner without a handler table is accepted; its states keep the do-nothing calls.
        const auto* owner = dynamic_cast<const IHandlerOwner*>(m_Component);
        if (!owner)
            return;
        // typeid of the dereferenced pointer gives the run-time class, not Component.
        const std::type_info& ownClass = typeid(*m_Component);
        Component* component = m_Component;
        for (const HandlerEntry& entry : owner->stateHandlers())
        {
            if (entry.shape == HandlerShape::Static || !entry.declaringClass || *entry.declaringClass != ownClass)
                continue;
            const std::string_view name = entry.name;
            // Splits at the first underscore and cuts the kind at the next: "Login_Enter_Fast"
            // gives state "Login" and kind "Enter". State names must not contain an underscore
            // themselves, as "Main_Menu_Enter" reads as state "Main" and kind "Menu".
            const size_t first = name.find('_');
            if (first == std::string_view::npos)
                continue;
            const std::string_view stateName = name.substr(0, first);
            const std::string_view rest = name.substr(first + 1);
            const std::string_view kind = rest.substr(0, rest.find('_'));
            // An unknown state name is passed over, as is an unknown kind further down, so a
            // misspelt handler raises no error.
            const std::optional<T> state = EnumFromName<T>(stateName);
            if (!state)
                continue;
            StateMapping& mapping = io_Lookup.at(static_cast<int>(*state));
            const bool isRoutine = entry.shape == HandlerShape::Routine;
            const bool isPlain = entry.shape == HandlerShape::Plain;
            // Called once the kind is recognised, so an operation with arguments fails the binding
            // for "Update" but is ignored for an unknown kind.
            auto plain = [&] {
                if (!isPlain)
                    throw std::invalid_argument("Unabled to create delegate for method called " + entry.name);
                return std::function<void()>([call = entry.plain, component] { call(*component); });
            };
            auto routine = [&] {
                return std::function<Coroutine()>([call = entry.routine, component] { return call(*component); });
            };
            if (kind == "Enter" || kind == "Exit")
            {
                // The flag is rewritten by each entry, so a later plain Enter also replaces an
                // earlier routine one.
                const bool enter = kind == "Enter";
                (enter ? mapping.hasEnterRoutine : mapping.hasExitRoutine) = isRoutine;
                if (isRoutine)
                    (enter ? mapping.EnterRoutine : mapping.ExitRoutine) = routine();
                else
                    (enter ? mapping.EnterCall : mapping.ExitCall) = plain();
            }
            else if (kind == "Finally")
                mapping.Finally = plain();
            else if (kind == "FixedUpdate")
                mapping.FixedStepCall = plain();
            else if (kind == "Update")
                mapping.FrameCall = plain();
            else if (kind == "LateUpdate")
                mapping.LateFrameCall = plain();
        }
    }

    // Runs a change that may span frames, in the same order as the direct path in ChangeState:
    // exit, finally, switch, enter, event. A change to one order belongs in the other too.
    Coroutine ChangeToNewStateRoutine(StateMapping* i_Destination)
    {
        // Kept in a field so that ChangeState can redirect it while the exit routine runs.
        m_DestinationState = i_Destination;
        if (m_CurrentState->hasExitRoutine)
        {
            Coroutine exit = m_CurrentState->ExitRoutine();
            // An invalid Coroutine counts as an exit that is already over.
            if (exit.IsValid())
            {
                // Set before the start, so that requests made by the exit routine itself redirect
                // the target as well.
                m_HasExitRoutine = true;
                m_ExitRoutine = m_StateMachineRunner->StartCoroutine(std::move(exit));
                co_await WaitForRoutine(m_ExitRoutine);
            }
            m_HasExitRoutine = false;
            m_ExitRoutine = {};
        }
        else
            m_CurrentState->ExitCall();
        m_CurrentState->Finally();
        m_PrevState = m_CurrentState;
        // Read after the exit has ended, which is what makes a redirect take effect.
        m_CurrentState = m_DestinationState;
        if (m_CurrentState->hasEnterRoutine)
        {
            Coroutine enter = m_CurrentState->EnterRoutine();
            if (enter.IsValid())
            {
                // From here on requests are queued, since the switch has already happened.
                m_HasEnterRoutine = true;
                m_EnterRoutine = m_StateMachineRunner->StartCoroutine(std::move(enter));
                co_await WaitForRoutine(m_EnterRoutine);
            }
            m_HasEnterRoutine = false;
            m_EnterRoutine = {};
        }
        else
            m_CurrentState->EnterCall();
        if (m_OnStateChanged.count() > 0)
            m_OnStateChanged.Raise(StateOf(m_CurrentState));
        // Lets frame handlers resume and releases a waiting WaitForCurrentTransition.
        m_IsInTransition = false;
    }

    // Polls once per frame, then makes the request as if it were new.
    Coroutine WaitForCurrentTransition(StateMapping* i_Next)
    {
        while (m_IsInTransition)
            co_await NextFrame{};
        // Cleared first: ChangeState stops a queued change it finds, and that would be this very
        // routine.
        m_HasQueuedChange = false;
        m_QueuedChange = {};
        ChangeState(StateOf(i_Next));
    }

    Component* m_Component = nullptr;
    StateMachineRunner* m_StateMachineRunner = nullptr;
    std::map<int, StateMapping> m_StateLookup;
    bool m_HasLookup = false;
    std::unique_ptr<StateMapping> m_Placeholder;
    // Null until the first change. The three state pointers do not own; they refer into
    // m_StateLookup or to the placeholder.
    StateMapping* m_PrevState = nullptr;
    StateMapping* m_CurrentState = nullptr;
    StateMapping* m_DestinationState = nullptr;
    bool m_IsInTransition = false;
    CoroutineHandle m_CurrentTransition;
    // The routine objects live in the engine once started; the flags say one has been
    // returned and not yet ended, which is what a request during a transition looks at.
    bool m_HasEnterRoutine = false;
    CoroutineHandle m_EnterRoutine;
    bool m_HasExitRoutine = false;
    CoroutineHandle m_ExitRoutine;
    bool m_HasQueuedChange = false;
    CoroutineHandle m_QueuedChange;
    Event<T> m_OnStateChanged;
};

template <typename T>
std::shared_ptr<StateMachine<T>> StateMachineRunner::Initialize(Component* i_Component)
{
    // Constructed before it is listed, so a failed binding leaves nothing registered.
    auto machine = std::make_shared<StateMachine<T>>(this, i_Component);
    m_StateMachineList.push_back(machine);
    return machine;
}

template <typename T>
std::shared_ptr<StateMachine<T>> StateMachineRunner::Initialize(Component* i_Component, T i_StartState)
{
    auto machine = Initialize<T>(i_Component);
    // The enter handler can run before the caller receives the machine, so it must not rely on a
    // field the caller fills from the result.
    machine->ChangeState(i_StartState);
    return machine;
}

template <typename F>
void StateMachineRunner::ForEachIdleMachine(F i_Call)
{
    // The count is read anew each step: machines registered by a handler are reached too.
    for (size_t i = 0; i < m_StateMachineList.size(); ++i)
    {
        // The copy keeps the machine alive and does not depend on the vector, which may reallocate
        // when a handler registers another.
        std::shared_ptr<IStateMachine> machine = m_StateMachineList[i];
        if (machine->isInTransition() || !machine->component()->enabled())
            continue;
        // The mapping belongs to the machine, not to its current-state pointer, so it stays valid
        // when the handler changes state.
        i_Call(machine->currentStateMapping());
    }
}
}
