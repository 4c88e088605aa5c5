/*
 * Queues injected events and turns them into the state that one frame reads. The Inject functions
 * only append; OnBeginFrame clears the last frame's edges, text and pointer events, then passes
 * the queued events in order to the Apply overload for their type. Held buttons and keys, the
 * mouse position and unfinished touches carry over from frame to frame. The static readers look
 * only at this applied state, not at the queue.
 */
#include "engine/input/Input.h"

#include <algorithm>

void InputSystem::OnBeginFrame()
{
    m_MouseDown = {};
    m_MouseUp = {};
    m_KeyDown = {};
    m_KeyUp = {};
    m_Text.clear();
    m_Pointers.clear();
    // Touches that ended last frame are gone; the others rest until they move.
    std::erase_if(m_Touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : m_Touches)
    {
        t.phase = TouchPhase::Stationary;
        // Apply adds to the delta, so it restarts from zero: moves of 3 and 4 pixels in one frame
        // read as 7.
        t.deltaPosition = {};
    }
    // Events injected while these are applied wait for the next frame.
    m_Taking.swap(m_Queue);
    for (Queued& e : m_Taking)
        std::visit([this](auto& i_Event) { Apply(i_Event); }, e);
    // Left full, these events would go back into the queue at the next swap and be applied again.
    m_Taking.clear();
}

void InputSystem::Apply(const MouseButtonEvent& e)
{
    // An unknown button drops the whole event, its position included.
    if (e.button < 0 || e.button >= kMouseButtons)
        return;
    m_MousePosition = e.position;
    const size_t b = static_cast<size_t>(e.button);
    // Edges come from a change against the held state, so a repeated press sets none. The held
    // state must therefore be updated after both tests.
    if (e.down && !m_MouseHeld[b])
        m_MouseDown[b] = true;
    if (!e.down && m_MouseHeld[b])
        m_MouseUp[b] = true;
    m_MouseHeld[b] = e.down;
    // Only button 0 acts as a pointer, and its events are recorded even when the held state did
    // not change.
    if (e.button == 0)
        m_Pointers.push_back({-1, e.down ? PointerAction::Down : PointerAction::Up, e.position});
}

void InputSystem::Apply(const MouseMoveEvent& e)
{
    m_MousePosition = e.position;
    m_Pointers.push_back({-1, PointerAction::Move, e.position});
}

void InputSystem::Apply(const TouchEvent& e)
{
    auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (it == m_Touches.end())
    {
        if (e.phase != TouchPhase::Began)
            return; // a finger never put down
        m_Touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        m_Pointers.push_back({e.fingerId, PointerAction::Down, e.position});
        return;
    }
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    // A touch that began this frame stays Began through later moves, so readers still see the
    // press. An end or cancel does replace it: a tap within one frame reads as Ended.
    if (it->phase != TouchPhase::Began || e.phase != TouchPhase::Moved)
        it->phase = e.phase;
    const bool up = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    m_Pointers.push_back({e.fingerId, up ? PointerAction::Up : PointerAction::Move, e.position});
}

void InputSystem::Apply(const KeyEvent& e)
{
    const size_t k = static_cast<size_t>(e.key);
    if (k >= m_KeyHeld.size())
        return;
    if (e.down && !m_KeyHeld[k])
        m_KeyDown[k] = true;
    if (!e.down && m_KeyHeld[k])
        m_KeyUp[k] = true;
    m_KeyHeld[k] = e.down;
}

void InputSystem::Apply(const TextEvent& e) { m_Text += e.text; }

namespace
{
InputSystem& System() { return Engine::Get().input(); }
size_t KeyIndex(KeyCode i_Key) { return static_cast<size_t>(i_Key); }
// The 3 repeats InputSystem::kMouseButtons, the size of the arrays indexed after this check;
// change both together.
bool InRange(int i_Button) { return i_Button >= 0 && i_Button < 3; }
}

void Input::Ensure() {}
int Input::touchCount() { return static_cast<int>(System().m_Touches.size()); }
Touch Input::GetTouch(int i_Index)
{
    const auto& touches = System().m_Touches;
    // A bad index gives a default Touch, whose phase is Began, so check touchCount first.
    return i_Index >= 0 && i_Index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(i_Index)] : Touch{};
}
Vector2 Input::mousePosition() { return System().m_MousePosition; }
bool Input::GetMouseButton(int b) { return InRange(b) && System().m_MouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return InRange(b) && System().m_MouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return InRange(b) && System().m_MouseUp[static_cast<size_t>(b)]; }
bool Input::GetKey(KeyCode k) { return KeyIndex(k) < static_cast<size_t>(InputSystem::kKeyCount) && System().m_KeyHeld[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return KeyIndex(k) < static_cast<size_t>(InputSystem::kKeyCount) && System().m_KeyDown[KeyIndex(k)]; }
// Clears only the press edge; GetKey still reports the key as held.
void Input::UseKeyDown(KeyCode k)
{
    if (KeyIndex(k) < static_cast<size_t>(InputSystem::kKeyCount))
        System().m_KeyDown[KeyIndex(k)] = false;
}
bool Input::GetKeyUp(KeyCode k) { return KeyIndex(k) < static_cast<size_t>(InputSystem::kKeyCount) && System().m_KeyUp[KeyIndex(k)]; }
// The reference shows live state that the next OnBeginFrame clears; copy the text to keep it.
const std::string& Input::inputString() { return System().m_Text; }
const std::vector<PointerEvent>& Input::pointerEvents() { return System().m_Pointers; }

void Input::InjectMouseMove(Vector2 p) { System().m_Queue.emplace_back(InputSystem::MouseMoveEvent{p}); }
void Input::InjectMouseButton(int b, bool d, Vector2 p) { System().m_Queue.emplace_back(InputSystem::MouseButtonEvent{b, d, p}); }
void Input::InjectTouch(int f, TouchPhase ph, Vector2 p) { System().m_Queue.emplace_back(InputSystem::TouchEvent{f, ph, p}); }
void Input::InjectKey(KeyCode k, bool d) { System().m_Queue.emplace_back(InputSystem::KeyEvent{k, d}); }
void Input::InjectText(const std::string& t) { System().m_Queue.emplace_back(InputSystem::TextEvent{t}); }
void Input::InjectClick(Vector2 p)
{
    // If the button was up, that frame reads both down and up as true but held as false.
    InjectMouseButton(0, true, p);
    InjectMouseButton(0, false, p);
}
