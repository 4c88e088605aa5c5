#pragma once
#include "engine/core/Math.h"

#include <string>
#include <vector>

class ksWidgetList;
struct ksWidgetRecord;

// One thing wrong with a drawn screen.
struct ksLayoutFinding
{
    std::string screen;
    std::string size;
    std::string kind;
    // The widget's object path; for two widgets, both paths joined by " ~ ".
    std::string widget;
    // The rectangles and what else the finding concerns.
    std::string detail;

    // "screen | size | kind | widget": how a known finding is written in a list.
    std::string key() const;
    std::string ToString() const { return key() + "  (" + detail + ")"; }
};

// The rules every drawn screen keeps, over its widget list (rectangles in screen pixels, origin
// bottom left):
// - "off-screen": a pressable widget (an enabled button, toggle or text field) reaches past the
//   screen's edges, beyond what its panels clip away anyway (a list entry scrolled out of its
//   list is not pressable there and does not count);
// - "covered": the hit test at the centre of a pressable widget's shown part finds another
//   object (or none), so a press there does not reach it; or an opaque widget that is not part
//   of it (not below it in the tree, not lying inside it) is drawn over that centre, so the
//   player cannot see what he presses. A pressable widget wholly behind a widget drawn over it
//   that takes presses without being a control (a modal dialog's backdrop) is out of play and
//   not checked;
// - "overlap": the glyphs of two seen texts overlap (a text is not seen under an opaque widget
//   drawn over it, nor on a ground of its own colour);
// - "overflow": a seen text is wider than its label, or wraps into more lines than its label's
//   height holds, measured with the font the window draws with;
// - "text-id": a seen text is a text id: a key of the localisation table, or text that looks
//   like one (lower-case words joined by underscores, "tut_instructions");
// - "no-face": a pressable widget shows neither a label nor a picture. Its face is a seen text,
//   or a picture, that lies (by its centre) on its shown part and is its own or below it in the
//   tree, or that is drawn over it and lies inside it; an invisible press area (a plain widget,
//   or one faded out) takes for its face whatever shows through it. A picture is a sprite or texture whose name resolves to a real image the
//   renderer loads: a picture set in code, a file of the interface's atlas, a loaded texture; the
//   stand-in the atlas draws for a name without artwork, and the flat rectangle of a sprite
//   without a name, are not pictures.
class ksLayoutCheck
{
public:
    static inline const std::string s_OffScreen = "off-screen";
    static inline const std::string s_Covered = "covered";
    static inline const std::string s_Overlap = "overlap";
    static inline const std::string s_Overflow = "overflow";
    static inline const std::string s_TextId = "text-id";
    static inline const std::string s_NoFace = "no-face";

    // Every finding of one screen at one size, each once; i_Screen is the screen's rectangle.
    static std::vector<ksLayoutFinding> Check(const ksWidgetList& i_List, const std::string& i_ScreenName, const std::string& i_Size, Rect i_Screen);
    // Whether a text looks like a text id: lower-case words (letters and digits) joined by underscores.
    static bool LooksLikeTextId(const std::string& i_Text);
};
