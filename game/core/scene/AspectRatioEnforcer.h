#pragma once
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// Fits the camera's picture to a fixed aspect ratio, with a background camera drawing
// black bars around it. The ratio and the cameras are shared by every enforcer.
class AspectRatioEnforcer : public Component
{
public:
    float _wantedAspectRatio = 1.7777778f;

    static float wantedAspectRatio();
    static Camera* cam();
    static Camera* backgroundCam();

    void SetCamera();

    // The picture rectangle in pixels, from the camera's rectangle and the screen size.
    static int screenWidth();
    static int screenHeight();
    static int xOffset();
    static int yOffset();
    static Rect screenRect();
    // The pointer relative to the picture's corner; z unchanged.
    static Vector3 mousePosition();
    // The pointer clamped into the picture.
    static Vector2 guiMousePosition();

protected:
    void Awake() override;
};
