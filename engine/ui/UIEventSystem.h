#pragma once
#include "engine/core/Math.h"

class SceneObject;
class UIWidget;

// Turns the frame's pointer events into presses, drags and clicks on widgets. A press hits
// the topmost widget (by draw order) whose screen rectangle holds the point, among widgets
// that carry an interactive component or block input, inside their panels' clip regions.
// A release on the same object after no more than a small drag is a click.
class UIEventSystem
{
public:
    // Registered with the running engine after the input, so it reads this frame's events.
    static void Ensure();
    // The widget a press at this point would hit, or none.
    static UIWidget* Raycast(Vector2 i_ScreenPoint);
    // Drags shorter than this many pixels still end in a click.
    static constexpr float s_DragThreshold = 10.0f;
};
