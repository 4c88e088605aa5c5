/*
 * Puts the object at a fraction of the current screen rectangle plus a pixel offset, leaving z
 * alone.
 */
#include "engine/ui/UIScreenAnchor.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"

void UIScreenAnchor::Apply()
{
    Transform& t = transform();
    const Rect screen = Screen::rect();
    const Vector3 at{screen.x + relative.x * screen.width + offset.x, screen.y + relative.y * screen.height + offset.y, t.position().z};
    t.SetPosition(at);
}
