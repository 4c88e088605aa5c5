/*
 * Shrinks a camera's normalized viewport rectangle until the picture has the wanted aspect ratio.
 * Awake picks the camera, puts it and the ratio into state shared through the engine's run, then
 * calls SetCamera, which sets the rectangle and creates or destroys the background camera. The
 * static getters turn that shared rectangle into pixels, so they follow the last enforcer that
 * woke with a camera.
 */
#include "game/core/scene/AspectRatioEnforcer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <climits>

namespace
{
// Shared by every enforcer of a run.
struct Shared
{
    float wanted = 1.7777778f;
    WeakRef<Camera> cam;
    WeakRef<Camera> backgroundCam;
};

Shared& State() { return Engine::Get().RunState<Shared>(); }

Rect CameraRect()
{
    Camera* camera = State().cam.Get();
    // With no camera the full viewport is used, so the pixel getters report the whole screen.
    return camera ? camera->rect : Rect{0, 0, 1, 1};
}

// Cuts a ratio to two decimals so that near matches get no bars: 1366 by 768 is about 1.7786 and
// becomes 1.77, the same as 1.7777778.
float Truncated(float i_Ratio)
{
    return static_cast<float>(static_cast<int>(i_Ratio * 100.0f)) / 100.0f;
}
}

float AspectRatioEnforcer::wantedAspectRatio() { return State().wanted; }
Camera* AspectRatioEnforcer::cam() { return State().cam.Get(); }
Camera* AspectRatioEnforcer::backgroundCam() { return State().backgroundCam.Get(); }

void AspectRatioEnforcer::Awake()
{
    Camera* camera = GetComponent<Camera>();
    if (!camera)
        camera = Camera::main();
    if (!camera)
    {
        Log::Error("No camera available");
        return;
    }
    State().cam = camera;
    State().wanted = _wantedAspectRatio;
    SetCamera();
}

void AspectRatioEnforcer::SetCamera()
{
    Shared& state = State();
    Camera* camera = state.cam.Get();
    if (!camera)
        return;
    const float current = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float wanted = state.wanted;
    if (Truncated(current) == Truncated(wanted))
    {
        camera->rect = {0, 0, 1, 1};
        // The ratio now fits, so no bars are needed and the whole background object goes, not just
        // its camera.
        if (Camera* background = state.backgroundCam.Get())
            Object::Destroy(background->gameObject());
        state.backgroundCam.Reset();
        return;
    }
    if (current > wanted)
    {
        // The screen is too wide, so bars go left and right: a screen ratio of 2.0 with 1.5 wanted
        // gives width 0.75 and x 0.125.
        const float width = wanted / current;
        camera->rect = {(1.0f - width) / 2.0f, 0.0f, width, 1.0f};
    }
    else
    {
        // The screen is too narrow, so the height shrinks instead: 1.2 with 1.5 wanted gives
        // height 0.8 and y 0.1.
        const float height = current / wanted;
        camera->rect = {0.0f, (1.0f - height) / 2.0f, 1.0f, height};
    }
    // The reference is shared, so a second enforcer or a repeated call reuses the existing
    // background camera.
    if (!state.backgroundCam)
    {
        SceneObject* holder = SceneObject::Create("BackgroundCam", gameObject());
        Camera* background = holder->AddComponent<Camera>();
        background->depth = static_cast<float>(INT_MIN);
        background->clearFlags = CameraClearFlags::SolidColor;
        background->backgroundColor = Color{0, 0, 0, 1};
        // An empty mask draws no objects, which leaves only the black clear colour to show in the
        // bars.
        background->cullingMask = 0;
        state.backgroundCam = background;
    }
}

// The casts drop the fraction: x 0.125 on a screen 1366 wide is 170.75 and gives 170.
int AspectRatioEnforcer::xOffset() { return static_cast<int>(CameraRect().x * static_cast<float>(Screen::width())); }
int AspectRatioEnforcer::yOffset() { return static_cast<int>(CameraRect().y * static_cast<float>(Screen::height())); }
int AspectRatioEnforcer::screenWidth() { return static_cast<int>(CameraRect().width * static_cast<float>(Screen::width())); }
int AspectRatioEnforcer::screenHeight() { return static_cast<int>(CameraRect().height * static_cast<float>(Screen::height())); }

Rect AspectRatioEnforcer::screenRect()
{
    const Rect r = CameraRect();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

Vector3 AspectRatioEnforcer::mousePosition()
{
    const Vector2 p = Input::mousePosition();
    // The result is not clamped, so a pointer short of the picture's offset gives a negative
    // coordinate.
    return {p.x - static_cast<float>(xOffset()), p.y - static_cast<float>(yOffset()), 0.0f};
}

Vector2 AspectRatioEnforcer::guiMousePosition()
{
    const Vector2 p = Input::mousePosition();
    const Rect r = screenRect();
    return {std::clamp(p.x, r.x, r.x + r.width), std::clamp(p.y, r.y, r.y + r.height)};
}
