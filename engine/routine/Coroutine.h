#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

// Routines: work spread over frames, written as C++20 coroutines that return Coroutine.
// A routine's first step runs when it is started; afterwards it is stepped once per frame
// (after the per-frame callbacks) on the component that started it, and it stops when that
// component is disabled or destroyed. Parameters must be taken by value: a reference
// parameter dangles across a suspension.
//
//   Coroutine Blink(SceneObject* o) { for (;;) { o->SetActive(!o->activeSelf()); co_await WaitForSeconds(0.5f); } }

class Component;
struct RunningCoroutine;

enum class CoroutineWait
{
    NextFrame,
    GameTime,
    RealTime,
    Condition,
    Routine,
};

struct CoroutineWaitState
{
    CoroutineWait kind = CoroutineWait::NextFrame;
    double until = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RunningCoroutine> routine;
    uint64_t suspendedAtFrame = 0;
};

class Coroutine
{
public:
    struct promise_type
    {
        CoroutineWaitState wait;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle i_Handle) : m_Handle(i_Handle) {}
    Coroutine(Coroutine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept
    {
        if (this != &o)
        {
            if (m_Handle)
                m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine()
    {
        if (m_Handle)
            m_Handle.destroy();
    }

    bool IsValid() const { return static_cast<bool>(m_Handle); }
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine from inside another starts it on the same component and waits for
    // its end.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    Handle m_Handle;
};

struct Coroutine::NestedAwaiter
{
    explicit NestedAwaiter(Coroutine i_Child) : child(std::move(i_Child)) {}
    Coroutine child;
    std::shared_ptr<RunningCoroutine> running;
    bool await_ready() const noexcept { return !child.IsValid(); }
    bool await_suspend(Handle i_Parent);
    void await_resume() const noexcept {}
};

inline Coroutine::NestedAwaiter Coroutine::operator co_await() && { return NestedAwaiter(std::move(*this)); }

// A weak handle on a started routine.
class CoroutineHandle
{
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<RunningCoroutine> i_Running) : m_Running(std::move(i_Running)) {}
    bool IsRunning() const;
    void Stop() const;
    std::shared_ptr<RunningCoroutine> lock() const { return m_Running.lock(); }

private:
    std::weak_ptr<RunningCoroutine> m_Running;
};

// Engine-side record of a started routine.
struct RunningCoroutine
{
    Coroutine::Handle handle;
    Component* owner = nullptr;
    uint32_t ownerIndex = 0;
    uint32_t ownerGeneration = 0;
    bool hasOwner = false;
    bool finished = false;
    bool running = false;
    // The engine's scheduling: the starting order, and whether a timed wait parks it.
    uint64_t sequence = 0;
    bool sleeping = false;
};

namespace CoroutineDetail
{
template <CoroutineWait Kind>
struct TimedAwaiter
{
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle i_Handle) const;
    void await_resume() const noexcept {}
};
}

// Waits until the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle i_Handle) const;
    void await_resume() const noexcept {}
};

// Waits for seconds of game time (scaled, frozen while the time scale is 0).
inline CoroutineDetail::TimedAwaiter<CoroutineWait::GameTime> WaitForSeconds(double i_Seconds) { return {i_Seconds}; }
// Waits for seconds of real time, whatever the time scale.
inline CoroutineDetail::TimedAwaiter<CoroutineWait::RealTime> WaitForSecondsRealtime(double i_Seconds) { return {i_Seconds}; }

// Awaitables that hold non-trivial members declare a constructor: GCC 12 destroys a
// member of an aggregate temporary in a co_await expression twice.

// Waits until the condition holds; it is checked once per frame.
struct WaitUntil
{
    explicit WaitUntil(std::function<bool()> i_Condition) : condition(std::move(i_Condition)) {}
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    void await_suspend(Coroutine::Handle i_Handle);
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end.
struct WaitForRoutine
{
    explicit WaitForRoutine(CoroutineHandle i_Routine) : routine(std::move(i_Routine)) {}
    CoroutineHandle routine;
    bool await_ready() const { return !routine.IsRunning(); }
    void await_suspend(Coroutine::Handle i_Handle) const;
    void await_resume() const noexcept {}
};
