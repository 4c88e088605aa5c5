#pragma once
#include "engine/core/Math.h"

#include <string>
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

    // Registers the input with the running engine; the first use of Input does it too.
    static void Ensure();
};
