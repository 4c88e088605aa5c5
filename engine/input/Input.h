#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

// Keys the game reads; Escape is the phone's back key.
enum class KeyCode
{
    None,
    Escape,
    Return,
    Backspace,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    P,
    S,
    T, // the debug time key
    // The developer tools' keys on desktop machines.
    O,
    A,
    F,
};

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer event as it was taken in, in order; the UI turns these into presses, drags
// and clicks. The mouse is pointer -1, touches are their finger ids.
enum class PointerAction
{
    Down,
    Move,
    Up,
};

struct PointerEvent
{
    int pointerId = -1;
    PointerAction action = PointerAction::Move;
    Vector2 position;
};

// Touches, mouse, keys and typed text. Devices (the desktop window, tests, scripted runs)
// inject events at any time; they are taken in at the start of the next frame, so every
// reader of a frame sees the same input. Coordinates are screen pixels from the bottom left.
class Input
{
public:
    // State of this frame.
    static int touchCount();
    static Touch GetTouch(int i_Index);
    static Vector2 mousePosition();
    static bool GetMouseButton(int i_Button);
    static bool GetMouseButtonDown(int i_Button);
    static bool GetMouseButtonUp(int i_Button);
    static bool GetKey(KeyCode i_Key);
    static bool GetKeyDown(KeyCode i_Key);
    static bool GetKeyUp(KeyCode i_Key);
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }
    // The key's press has been acted on (a key binding pressed a button with it): the rest of
    // the frame reads it as not pressed.
    static void UseKeyDown(KeyCode i_Key);
    // Text typed this frame; '\b' stands for a backspace, '\n' for return.
    static const std::string& inputString();
    // Pointer events of this frame, in the order they happened.
    static const std::vector<PointerEvent>& pointerEvents();

    // Injection, taken in at the start of the next frame.
    static void InjectMouseMove(Vector2 i_Position);
    static void InjectMouseButton(int i_Button, bool i_Down, Vector2 i_Position);
    static void InjectTouch(int i_FingerId, TouchPhase i_Phase, Vector2 i_Position);
    static void InjectKey(KeyCode i_Key, bool i_Down);
    static void InjectText(const std::string& i_Text);
    // A left click at a point: press and release in the same frame.
    static void InjectClick(Vector2 i_Position);

    // The engine makes its input when it starts; kept for callers that made sure of it.
    static void Ensure();
};

// The input of one engine, which owns it (Engine::input()): the events injected since the
// last frame are taken in at its start. A new engine starts with no keys held and nothing
// queued. Input's static functions read and fill the running engine's.
class InputSystem final : public EngineSystem
{
public:
    void OnBeginFrame() override;

private:
    friend class Input;
    static constexpr int kMouseButtons = 3;
    static constexpr int kKeyCount = static_cast<int>(KeyCode::F) + 1;

    struct MouseButtonEvent
    {
        int button;
        bool down;
        Vector2 position;
    };
    struct MouseMoveEvent
    {
        Vector2 position;
    };
    struct TouchEvent
    {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
    };
    struct KeyEvent
    {
        KeyCode key;
        bool down;
    };
    struct TextEvent
    {
        std::string text;
    };
    using Queued = std::variant<MouseButtonEvent, MouseMoveEvent, TouchEvent, KeyEvent, TextEvent>;

    void Apply(const MouseButtonEvent& e);
    void Apply(const MouseMoveEvent& e);
    void Apply(const TouchEvent& e);
    void Apply(const KeyEvent& e);
    void Apply(const TextEvent& e);

    std::vector<Queued> m_Queue;
    std::vector<Queued> m_Taking; // this frame's queue as it is taken in
    std::array<bool, kMouseButtons> m_MouseHeld{}, m_MouseDown{}, m_MouseUp{};
    std::array<bool, kKeyCount> m_KeyHeld{}, m_KeyDown{}, m_KeyUp{};
    Vector2 m_MousePosition;
    std::vector<Touch> m_Touches;
    std::string m_Text;
    std::vector<PointerEvent> m_Pointers;
};
