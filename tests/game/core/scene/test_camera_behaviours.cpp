/*
 * Checks the camera behaviours: letterboxing to a fixed aspect ratio, keeping the view inside
 * bounds, following a target, and shifting background layers for parallax. Tests set a screen
 * size, place a camera and its components, step the engine, and compare the resulting view
 * rectangle or position with values worked out by hand. The screen and the aspect enforcer's
 * results are static state, so tests set the screen they need and the enforcer cases remove their
 * object before the next one. Components that compare against an earlier frame need one step to
 * record a start before anything moves.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/core/scene/AspectRatioEnforcer.h"
#include "game/core/scene/BackgroundParallax.h"
#include "game/core/scene/CameraBounds.h"
#include "game/core/scene/CameraFollow.h"
#include "game/core/scene/FixedAspectRatio.h"
#include "game/core/scene/ParallaxController.h"

#include <gtest/gtest.h>

namespace
{
// The screen is shared by every test: each sets what it needs.
void SetScreen(int i_Width, int i_Height, bool i_FullScreen)
{
    Screen::SetSize(i_Width, i_Height);
    Screen::SetFullScreen(i_FullScreen);
}

class CameraBehaviours : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    Camera* MainCamera(Vector3 i_Position = {})
    {
        SceneObject* go = SceneObject::Create("Main Camera");
        // The parallax components are handed no camera reference and so rely on this tag to find
        // it.
        go->SetTag("MainCamera");
        go->transform().localPosition = i_Position;
        return go->AddComponent<Camera>();
    }

    void ExpectRect(Rect i_Actual, Rect i_Expected)
    {
        // The tolerance absorbs rounding in ratios such as 16:9, which have no exact float form.
        EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-5f);
        EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-5f);
        EXPECT_NEAR(i_Actual.width, i_Expected.width, 1e-5f);
        EXPECT_NEAR(i_Actual.height, i_Expected.height, 1e-5f);
    }
};
}

TEST_F(CameraBehaviours, AspectRatioEnforcerLetterboxesWithABlackBackgroundCamera)
{
    struct Case { int w; int h; Rect rect; bool bars; };
    // The expected rectangles follow from 16:9, about 1.778. 1777x1000 gives 1.777, near enough
    // for no bars. 1920x1200 gives 1.6, so the height is 1.6 / 1.778 = 0.9 with 0.05 above and
    // below. 2400x1080 gives 2.222, so the width is 0.8 with 0.1 at each side.
    for (const Case& c : {Case{1920, 1080, {0, 0, 1, 1}, false}, Case{1777, 1000, {0, 0, 1, 1}, false},
                          Case{1920, 1200, {0, 0.05f, 1, 0.9f}, true}, Case{2400, 1080, {0.1f, 0, 0.8f, 1}, true}})
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SetScreen(c.w, c.h, true);
        SceneObject* go = SceneObject::Create("enforcer");
        Camera* camera = go->AddComponent<Camera>();
        go->AddComponent<AspectRatioEnforcer>();
        EXPECT_EQ(AspectRatioEnforcer::cam(), camera);
        ExpectRect(camera->rect, c.rect);
        Camera* background = AspectRatioEnforcer::backgroundCam();
        ASSERT_EQ(background != nullptr, c.bars);
        if (background)
        {
            EXPECT_EQ(background->gameObject()->name(), "BackgroundCam");
            EXPECT_EQ(background->gameObject()->parent(), go);
            // The lowest 32-bit integer as depth makes this camera draw before the real one, so
            // its black stays visible only in the bars.
            EXPECT_EQ(background->depth, -2147483648.0f);
            EXPECT_EQ(background->clearFlags, CameraClearFlags::SolidColor);
            EXPECT_EQ(background->backgroundColor, (Color{0, 0, 0, 1}));
            // An empty mask draws no layer; the camera only clears to its colour.
            EXPECT_EQ(background->cullingMask, 0);
            // Back to a matching screen: the bars' camera goes.
            SetScreen(1920, 1080, true);
            go->GetComponent<AspectRatioEnforcer>()->SetCamera();
            EXPECT_EQ(AspectRatioEnforcer::backgroundCam(), nullptr);
            // The static accessor is already null, but the object itself leaves the scene only
            // once a frame has run.
            engine.Step(0.016f);
            EXPECT_EQ(SceneObject::Find("BackgroundCam"), nullptr);
        }
        Object::Destroy(go);
        engine.Step(0.016f);
    }
}

TEST_F(CameraBehaviours, AspectRatioEnforcerPictureMetricsAndPointer)
{
    SetScreen(3000, 1000, true);
    SceneObject* go = SceneObject::Create("enforcer");
    // Kept inactive while the ratio is set, so the enforcer first computes its rectangle with 1.5
    // and not its default.
    go->SetActive(false);
    go->AddComponent<Camera>();
    go->AddComponent<AspectRatioEnforcer>()->_wantedAspectRatio = 1.5f;
    go->SetActive(true);
    EXPECT_EQ(AspectRatioEnforcer::wantedAspectRatio(), 1.5f);
    // A height of 1000 at ratio 1.5 gives a picture 1500 wide, and (3000 - 1500) / 2 = 750 remains
    // on each side.
    EXPECT_EQ(AspectRatioEnforcer::xOffset(), 750);
    EXPECT_EQ(AspectRatioEnforcer::yOffset(), 0);
    EXPECT_EQ(AspectRatioEnforcer::screenWidth(), 1500);
    EXPECT_EQ(AspectRatioEnforcer::screenHeight(), 1000);
    EXPECT_EQ(AspectRatioEnforcer::screenRect(), (Rect{750, 0, 1500, 1000}));
    Input::InjectMouseMove({100, 500});
    // The injected move becomes the current pointer position only with the next frame.
    engine.Step(0.016f);
    // Relative to the picture's left edge: 100 - 750 = -650, so a pointer over a bar gives a
    // negative x.
    EXPECT_EQ(AspectRatioEnforcer::mousePosition(), Vector3(-650, 500, 0));
    EXPECT_EQ(AspectRatioEnforcer::guiMousePosition(), Vector2(750, 500)) << "clamped into the picture";
}

TEST_F(CameraBehaviours, AspectRatioEnforcerWithoutAnyCameraLogs)
{
    // Has to exist before the component is added, as the message is logged during that call.
    LogCapture log;
    SceneObject::Create("enforcer")->AddComponent<AspectRatioEnforcer>();
    EXPECT_TRUE(log.Contains("No camera available"));
    EXPECT_EQ(AspectRatioEnforcer::cam(), nullptr);
}

TEST_F(CameraBehaviours, FixedAspectRatioRefitsOnlyWhenTheScreenChanges)
{
    SetScreen(1920, 1200, true);
    Camera* camera = MainCamera();
    camera->gameObject()->AddComponent<FixedAspectRatio>();
    engine.Step(0.016f);
    ExpectRect(camera->rect, {0, 0.05f, 1, 0.9f});

    camera->rect = {0, 0, 0.5f, 0.5f}; // left alone while nothing changes
    engine.Step(0.016f);
    ExpectRect(camera->rect, {0, 0, 0.5f, 0.5f});

    // The size stays the same, so only the full-screen flag can trigger this refit.
    SetScreen(1920, 1200, false);
    engine.Step(0.016f);
    // Leaving full screen refits.
    ExpectRect(camera->rect, {0, 0.05f, 1, 0.9f});

    camera->gameObject()->GetComponent<FixedAspectRatio>()->SetRatio(4.0f / 3.0f);
    engine.Step(0.016f);
    // A new ratio waits for a screen change.
    ExpectRect(camera->rect, {0, 0.05f, 1, 0.9f});
    SetScreen(1200, 1920, false); // rotated
    engine.Step(0.016f);
    // The screen ratio is 1200 / 1920 = 0.625, and 0.625 / (4 / 3) = 0.46875 of the height is
    // used, centred vertically.
    ExpectRect(camera->rect, {0, (1 - 0.46875f) / 2, 1, 0.46875f});
}

TEST_F(CameraBehaviours, CameraBoundsClampsTheViewInsideTheCorners)
{
    SetScreen(1000, 1000, true);
    Camera* camera = MainCamera({9, -9, -10});
    camera->orthographic = true;
    // Size is half the view height, and on a square screen half the width too. The view therefore
    // reaches 2 units from its centre, which must stay within -3 to 3 on both axes: (9, -9)
    // becomes (3, -3).
    camera->orthographicSize = 2;
    auto* bounds = camera->gameObject()->AddComponent<CameraBounds>();
    SceneObject* ul = SceneObject::Create("ul");
    ul->transform().localPosition = {-5, 5, 0};
    SceneObject* br = SceneObject::Create("br");
    br->transform().localPosition = {5, -5, 0};
    bounds->upperLeft = ul;
    bounds->bottomRight = br;
    engine.Step(0.016f);
    // The upper left corner supplies the smallest x and the largest y.
    EXPECT_EQ(bounds->MinX, -5);
    EXPECT_EQ(bounds->MaxY, 5);
    EXPECT_EQ(camera->transform().position(), Vector3(3, -3, -10));

    camera->orthographicSize = 6; // view of 12 by 12, wider than the bounds
    camera->transform().localPosition = {9, -9, -10};
    // With a half view of 6 the limits would cross, 1 as the minimum and -1 as the maximum, so the
    // camera is left where it is.
    engine.Step(0.016f);
    EXPECT_EQ(camera->transform().position(), Vector3(9, -9, -10));
}

TEST_F(CameraBehaviours, CameraFollowWaitsInsideItsMarginsThenEasesTowardsTheTarget)
{
    Camera* camera = MainCamera({0, 0, -10});
    auto* follow = camera->gameObject()->AddComponent<CameraFollow>();
    SceneObject* target = SceneObject::Create("target");
    target->transform().localPosition = {0.5f, -0.5f, 0};
    follow->SetTarget(target);
    // A null target is ignored and the first one stays, as the camera's later movement shows.
    follow->SetTarget(nullptr);
    // A non-zero value, so a reset inside the margins would show.
    follow->xVelocity = 0.25f;
    engine.RunFrames(3, 0.1f);
    EXPECT_EQ(camera->transform().position(), Vector3(0, 0, -10));
    EXPECT_EQ(follow->xVelocity, 0.25f) << "running velocity kept inside the margins";

    // Only x leaves its margin here; y is still within it, so the camera must not move vertically.
    target->transform().localPosition = {5, 0.5f, 0};
    follow->xVelocity = 0;
    engine.Step(0.1f);
    const float x = camera->transform().position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 5.0f);
    EXPECT_EQ(camera->transform().position().y, 0.0f);
    EXPECT_EQ(camera->transform().position().z, -10.0f);
    engine.RunFrames(50, 0.1f);
    const float settled = camera->transform().position().x;
    // The camera stops once the target is less than about one unit away, so it settles between 4
    // and 5 and never reaches 5.
    EXPECT_GE(settled, 4.0f);
    EXPECT_LT(settled, 5.0f);
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(camera->transform().position().x, settled) << "stops once inside the margin again";
}

TEST_F(CameraBehaviours, ParallaxScaleAndLayerMotion)
{
    Camera* camera = MainCamera({0, 0, -10});
    auto* parallax = SceneObject::Create("parallax")->AddComponent<ParallaxController>();
    EXPECT_EQ(parallax->EvaluateParallaxScale(0), 0.0f);
    // The scale grows with depth as 5 / 10 = 0.5 and is capped at 1, as the depth of 20 shows.
    EXPECT_EQ(parallax->EvaluateParallaxScale(5), 0.5f);
    EXPECT_EQ(parallax->EvaluateParallaxScale(20), 1.0f);

    SceneObject* near = SceneObject::Create("near");
    near->transform().localPosition = {0, 1, 5};
    SceneObject* far = SceneObject::Create("far");
    far->transform().localPosition = {20, 1, 10};
    // The null entry in the middle must be skipped without ending the loop, or the layers after it
    // would be missed.
    parallax->backgrounds = {near, nullptr, far};
    // Zero smoothing applies the whole shift within one frame, which keeps the expected position
    // exact.
    parallax->smoothing = 0;
    engine.Step(0.1f); // start: remembers the camera
    camera->transform().localPosition = {2, 0, -10};
    engine.Step(0.1f);
    EXPECT_EQ(near->transform().position(), Vector3(-1, 1, 5)) << "moved by -2 x 0.5";
    EXPECT_EQ(far->transform().position().x, 20.0f) << "beyond the maximum distance";

    auto* background = SceneObject::Create("bg")->AddComponent<BackgroundParallax>();
    SceneObject* layer0 = SceneObject::Create("l0");
    SceneObject* layer1 = SceneObject::Create("l1");
    background->backgrounds = {layer0, layer1};
    background->parallaxScale = 1;
    background->parallaxReductionFactor = 1;
    background->smoothing = 5;
    // Records the camera at x = 2, so the next move to 4 counts as 2 and not as 4.
    engine.Step(0.1f);
    camera->transform().localPosition = {4, 0, -10};
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(layer0->transform().position().x, -1.0f) << "-2 x 1, half of it at smoothing 5 over 0.1 s";
    // The second layer's factor is 1 + 1 x 1 = 2, so its target is -4, and half of that is reached
    // in this frame.
    EXPECT_FLOAT_EQ(layer1->transform().position().x, -2.0f);
}
