/*
 * Reads two corner objects once in Start, then clamps this object's position in LateUpdate so the
 * view stays between them. Corners moved after Start do not change the limits.
 */
#include "game/core/scene/CameraBounds.h"

#include "engine/ui/Screen.h"

#include <algorithm>

void CameraBounds::Start()
{
    cameraComponent = GetComponent<Camera>();
    if (upperLeft && bottomRight)
    {
        const Vector3 ul = upperLeft->transform().position();
        const Vector3 br = bottomRight->transform().position();
        MinX = ul.x;
        MaxX = br.x;
        MinY = br.y;
        MaxY = ul.y;
    }
}

void CameraBounds::LateUpdate()
{
    Camera* camera = cameraComponent.Get();
    if (!camera || !upperLeft || !bottomRight)
        return;
    // orthographicSize is half the view's height: 5 on a 2:1 screen gives a view 10 high and 20
    // wide, so bounds from -15 to 15 hold x within -5 to 5.
    const float viewHeight = 2.0f * camera->orthographicSize;
    const float viewWidth = viewHeight * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    Vector3 p = transform().position();
    // A view larger than the bounds on an axis leaves that axis alone.
    if (viewWidth < MaxX - MinX)
        p.x = std::clamp(p.x, MinX + viewWidth / 2.0f, MaxX - viewWidth / 2.0f);
    if (viewHeight < MaxY - MinY)
        p.y = std::clamp(p.y, MinY + viewHeight / 2.0f, MaxY - viewHeight / 2.0f);
    transform().SetPosition(p);
}
