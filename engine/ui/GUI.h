#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The immediate-mode interface for developer controls: code that wants controls subscribes a
// drawer, and each drawing pass calls every drawer, whose calls lay out and draw the
// controls at once and answer this frame's clicks and typing. Rectangles here are pixels
// with the origin at the top left of the screen; controls stack downwards inside the open
// area (the whole screen when none is open).

// How one kind of control looks.
struct GUIStyle
{
    int fontSize = 0; // 0: the renderer's default size
    Color normalTextColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color background{0.8f, 0.8f, 0.8f, 1.0f};
};

struct GUISkin
{
    GUIStyle button{0, {0, 0, 0, 1}, {0.82f, 0.82f, 0.82f, 1}};
    GUIStyle label{0, {0, 0, 0, 1}, {0, 0, 0, 0}};
    GUIStyle toggle{0, {0, 0, 0, 1}, {0.82f, 0.82f, 0.82f, 1}};
    GUIStyle textField{0, {0, 0, 0, 1}, {1, 1, 1, 1}};
};

// A fixed size for one control, as GUILayout::Width / Height make it.
struct GUILayoutOption
{
    enum class Kind
    {
        Width,
        Height,
    };
    Kind kind;
    float value;
};

namespace GUILayout
{
inline GUILayoutOption Width(float i_Pixels) { return {GUILayoutOption::Kind::Width, i_Pixels}; }
inline GUILayoutOption Height(float i_Pixels) { return {GUILayoutOption::Kind::Height, i_Pixels}; }
}

// What a pass drew, for the renderer (and for tests to read).
struct GUIDrawCommand
{
    enum class Kind
    {
        Button,
        Label,
        Toggle,
        TextField,
    };
    Kind kind;
    Rect rect; // top-left origin
    std::string text;
    GUIStyle style;
    bool on = false;      // a toggle that is on
    bool focused = false; // the text field that takes the typing
};

class GUI
{
public:
    using Options = std::vector<GUILayoutOption>;

    // The skin controls are drawn with; each pass starts with the built-in one. The skin set
    // must outlive the pass.
    static GUISkin& skin();
    static void SetSkin(GUISkin* i_Skin);

    static void BeginArea(Rect i_Rect);
    static void EndArea();
    // True when the button was clicked (pressed and released on it) in this frame.
    static bool Button(const std::string& i_Text, const Options& i_Options = {});
    static void Label(const std::string& i_Text, const Options& i_Options = {});
    // The new value: flipped by a click.
    static bool Toggle(bool i_Value, const std::string& i_Text, const Options& i_Options = {});
    // The text with this frame's typing applied while the field has the focus (a click on it
    // gives the focus, a click elsewhere takes it).
    static std::string TextField(const std::string& i_Text, const Options& i_Options = {});

    // Drawers run in subscription order in each pass, for as long as the connection lives.
    static ScopedConnection AddDrawer(std::function<void()> i_Drawer);
    // One drawing pass; the renderer makes one per drawn frame. This frame's clicks and
    // typing count in its first pass only.
    static void Repaint();
    static const std::vector<GUIDrawCommand>& drawList();
    // The area rectangles the last pass opened, in order.
    static const std::vector<Rect>& areas();
};
