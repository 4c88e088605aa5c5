#pragma once
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class SdlRenderer;

// What one drawn widget shows, as the window draws it in this frame. Rectangles are screen
// pixels with the origin at the bottom left, as the interface lays them out.
struct ksWidgetRecord
{
    // The object's names from its scene root down, "UI Root/pnl_dialog/btn_close"; a name
    // that several siblings share gets "#n" (its place among them, from 1), and an entry of a
    // list (a child of a grid) is named "#n" by its place in the list.
    std::string path;
    // The widget's kind: "Label", "Sprite", "Texture" or "Widget" (a plain area, never drawn).
    std::string type;
    Rect rect;
    // The part of rect inside its panels' clip regions, and of that the part on the screen.
    Rect clipped;
    Rect shown;
    int panelDepth = 0;
    int depth = 0;
    // Its place in the drawing order (later draws over earlier).
    int order = 0;
    float alpha = 1.0f;
    // Seen at all: some alpha and some part inside its clip regions.
    bool active = false;

    // A label's text as the player reads it (markup left out), where its glyphs go (the
    // measured size, centred on rect as the label centres it) and how many lines it takes.
    std::string text;
    Rect textRect;
    int textLines = 0;
    // The text is a key of the localisation table (and not also its own translation).
    bool textIsKey = false;
    // Not seen: under an opaque widget drawn later, or on a ground of nearly its own colour.
    bool hidden = false;

    // The sprite's or texture's name.
    std::string picture;
    // The name resolves to a real image the renderer loads (not its drawn stand-in).
    bool isPicture = false;
    // The renderer puts pixels down for it (a text, a picture, a stand-in or a flat rectangle).
    bool draws = false;
    // What it draws covers its rectangle without holes and lets nothing below show through.
    bool opaque = false;
    // The colour it draws in: a text's, or the mean of a picture or rectangle (tint applied).
    Color color;

    // It carries an enabled control (a button, a toggle, a text field) that a press can reach.
    bool pressable = false;
    // It stops presses from reaching what lies below without being a control itself.
    bool blocks = false;
    // Which object the hit test finds at the centre of the shown part ("" for none).
    std::string hitAtCentre;

    nlohmann::ordered_json ToJson() const;
};

// The drawn widget tree of the frame: every widget the window draws, in its drawing order.
class ksWidgetList
{
public:
    // The widgets of the live scenes, measured with the renderer's font and pictures.
    static ksWidgetList Collect(SdlRenderer& io_Renderer);

    const std::vector<ksWidgetRecord>& widgets() const { return m_Widgets; }
    std::vector<ksWidgetRecord>& widgets() { return m_Widgets; }
    // The first seen widget whose path ends with i_Suffix (a whole name or names), or none.
    const ksWidgetRecord* Find(const std::string& i_PathSuffix) const;
    // The seen pressable widget that shows i_Text (its own label or one inside it), or none.
    const ksWidgetRecord* FindPressable(const std::string& i_Text) const;
    // The topmost seen pressable widget whose path ends with i_PathSuffix (a glyph button by its
    // object's name), or none.
    const ksWidgetRecord* FindPressableNamed(const std::string& i_PathSuffix) const;

    // The list as JSON: one object per widget.
    nlohmann::ordered_json ToJson() const;
    // The object path of a scene object, as records name it.
    static std::string PathOf(const class SceneObject* i_Object);
    // Whether record i_Inner's object lies below record i_Outer's (or is the same object).
    static bool IsBelow(const ksWidgetRecord& i_Inner, const ksWidgetRecord& i_Outer);

private:
    std::vector<ksWidgetRecord> m_Widgets;
};
