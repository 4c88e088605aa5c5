/*
 * Runs the immediate-mode controls. Repaint clears the last pass's output, collects the frame's
 * clicks and typing, and raises the drawers; each control call then takes a rectangle from the
 * open area, tests the input against it and appends a draw command. Controls have no objects of
 * their own: a number given in call order identifies each one, and a press or focus is remembered
 * by that number between passes. The draw list and areas stay readable until the next pass.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace
{
struct GUIState
{
    Event<> drawers;
    GUISkin builtIn;
    GUISkin* skin = nullptr;
    std::vector<GUIDrawCommand> drawList;
    std::vector<Rect> areas;
    struct Area
    {
        Rect rect;
        float cursor; // top of the next control
    };
    std::vector<Area> open;
    // Restarts at 0 in each pass, so a press or focus carried over from an earlier pass finds its
    // control only if the drawers make the same controls in the same order.
    int nextId = 0;
    int pressedId = -1; // the control a press began on
    int focusedId = -1; // the text field that takes the typing
    // The starting value matches no real frame number, so the first pass takes its input.
    uint64_t inputFrame = UINT64_MAX;
    std::vector<PointerEvent> pointer; // this pass's clicks, top-left origin
    std::string typed;
    bool passing = false;
};

GUIState& State() { return Engine::Get().RunState<GUIState>(); }

Rect Place(GUIState& io_State, const GUI::Options& i_Options, float i_DefaultHeight)
{
    // With no area open, a full-screen one is opened and stays open, so that following controls
    // stack below this one: two default buttons get y 0 and y 30.
    if (io_State.open.empty())
        io_State.open.push_back({{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, 0});
    GUIState::Area& area = io_State.open.back();
    float width = area.rect.width;
    float height = i_DefaultHeight;
    // When two options of the same kind are given, the last one wins.
    for (const GUILayoutOption& option : i_Options)
        (option.kind == GUILayoutOption::Kind::Width ? width : height) = option.value;
    const Rect rect{area.rect.x, area.cursor, width, height};
    area.cursor += height;
    return rect;
}

// True when a press and its release both fell on the rectangle; the press may have come in
// an earlier frame.
bool Clicked(GUIState& io_State, int i_Id, Rect i_Rect)
{
    bool clicked = false;
    for (const PointerEvent& event : io_State.pointer)
    {
        // Events are handled in order, so a press and release within one frame count as a click. A
        // release off the control still clears the press, so a later release on it does not click.
        if (event.action == PointerAction::Down && i_Rect.Contains(event.position))
            io_State.pressedId = i_Id;
        else if (event.action == PointerAction::Up)
        {
            clicked |= io_State.pressedId == i_Id && i_Rect.Contains(event.position);
            if (io_State.pressedId == i_Id)
                io_State.pressedId = -1;
        }
    }
    return clicked;
}

GUIDrawCommand& Draw(GUIState& io_State, GUIDrawCommand::Kind i_Kind, Rect i_Rect, const std::string& i_Text, const GUIStyle& i_Style)
{
    // The reference returned below is valid only until the next command is added, as the vector
    // may move its elements. Callers set their flag on it at once.
    io_State.drawList.push_back({i_Kind, i_Rect, i_Text, i_Style});
    return io_State.drawList.back();
}

void DropLastCharacter(std::string& io_Text)
{
    if (io_Text.empty())
        return;
    size_t at = io_Text.size() - 1;
    // Back over UTF-8 continuation bytes to the character's first byte.
    while (at > 0 && (static_cast<unsigned char>(io_Text[at]) & 0xC0) == 0x80)
        --at;
    // Erases from there to the end: "aé" is three bytes, and the last two go together.
    io_Text.erase(at);
}
}

GUISkin& GUI::skin()
{
    GUIState& state = State();
    return state.skin ? *state.skin : state.builtIn;
}

void GUI::SetSkin(GUISkin* i_Skin) { State().skin = i_Skin; }

void GUI::BeginArea(Rect i_Rect)
{
    GUIState& state = State();
    state.open.push_back({i_Rect, i_Rect.y});
    state.areas.push_back(i_Rect);
}

void GUI::EndArea()
{
    GUIState& state = State();
    if (!state.open.empty())
        state.open.pop_back();
}

bool GUI::Button(const std::string& i_Text, const Options& i_Options)
{
    GUIState& state = State();
    const GUIStyle& style = skin().button;
    const Rect rect = Place(state, i_Options, 30.0f);
    Draw(state, GUIDrawCommand::Kind::Button, rect, i_Text, style);
    return Clicked(state, state.nextId++, rect);
}

void GUI::Label(const std::string& i_Text, const Options& i_Options)
{
    GUIState& state = State();
    const Rect rect = Place(state, i_Options, 30.0f);
    // A label answers no clicks but still takes a number, like the other controls.
    ++state.nextId;
    Draw(state, GUIDrawCommand::Kind::Label, rect, i_Text, skin().label);
}

bool GUI::Toggle(bool i_Value, const std::string& i_Text, const Options& i_Options)
{
    GUIState& state = State();
    const Rect rect = Place(state, i_Options, 30.0f);
    // No value is kept here: the caller must store the result and pass it in again on the next
    // pass. The click is tested before drawing, so the command already shows the new value.
    const bool value = Clicked(state, state.nextId++, rect) ? !i_Value : i_Value;
    Draw(state, GUIDrawCommand::Kind::Toggle, rect, i_Text, skin().toggle).on = value;
    return value;
}

std::string GUI::TextField(const std::string& i_Text, const Options& i_Options)
{
    GUIState& state = State();
    const Rect rect = Place(state, i_Options, 30.0f);
    const int id = state.nextId++;
    for (const PointerEvent& event : state.pointer)
        if (event.action == PointerAction::Down)
            state.focusedId = rect.Contains(event.position) ? id : (state.focusedId == id ? -1 : state.focusedId);
    std::string text = i_Text;
    if (state.focusedId == id)
        for (const char c : state.typed)
        {
            // Typing is applied in order at the end of the text, so a backspace can remove a
            // character typed in the same frame. Line breaks are dropped.
            if (c == '\b')
                DropLastCharacter(text);
            else if (c != '\n' && c != '\r')
                text += c;
        }
    Draw(state, GUIDrawCommand::Kind::TextField, rect, text, skin().textField).focused = state.focusedId == id;
    return text;
}

// The caller must keep the returned connection, since the drawer runs only while it lives.
ScopedConnection GUI::AddDrawer(std::function<void()> i_Drawer) { return State().drawers.Connect(std::move(i_Drawer)); }

void GUI::Repaint()
{
    GUIState& state = State();
    if (state.passing)
        return; // a drawer asking for a pass inside the pass
    state.passing = true;
    state.drawList.clear();
    state.areas.clear();
    state.open.clear();
    state.skin = nullptr;
    state.nextId = 0;
    // Emptied in every pass, but refilled only in a frame's first one. Otherwise a second pass in
    // the same frame would flip a toggle back or type the text twice.
    state.pointer.clear();
    state.typed.clear();
    const uint64_t frame = Engine::Get().frameCount();
    if (state.inputFrame != frame)
    {
        state.inputFrame = frame;
        const float height = static_cast<float>(Screen::height());
        // Each event is copied, so turning its y over leaves the input system's own list
        // unchanged.
        for (PointerEvent event : Input::pointerEvents())
        {
            if (event.action == PointerAction::Move)
                continue;
            // Input counts y from the bottom, controls from the top: on a screen 1080 high, y 1000
            // becomes 80.
            event.position.y = height - event.position.y;
            state.pointer.push_back(event);
        }
        state.typed = Input::inputString();
    }
    state.drawers.Raise();
    // Drops areas that a drawer left open, and the skin pointer, which need not outlive the pass.
    state.open.clear();
    state.skin = nullptr;
    state.passing = false;
}

const std::vector<GUIDrawCommand>& GUI::drawList() { return State().drawList; }

const std::vector<Rect>& GUI::areas() { return State().areas; }
