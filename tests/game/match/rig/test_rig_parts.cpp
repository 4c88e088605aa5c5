/*
 * Tests the rig's parts one at a time, without a player: drag aiming, breath sway, recoil and
 * heartbeat. Each test builds just the nodes its part needs and drives it with a manual clock, so
 * that durations come down to counted frames. The aiming tests inject mouse input and read the
 * node's angles after a step; the sway tests seed the random numbers and read the arm below the
 * aim. Both check limits of 12 degrees in pitch and 20 in yaw.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/match/rig/ksBreath.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksHeartbeat.h"
#include "game/match/rig/ksShotAnimation.h"

#include "tests/game/match/rig/RigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using RigTest::kFrame;
using RigTest::Signed;

// A camera control on a node of its own, with inertia and speed chosen so that a drag turns by
// round numbers: a move of 10 pixels is 1 degree. Drag feeds the input and steps the frames, and
// angles() reads the outcome.
class Aiming : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksCameraControl* control = nullptr;

    void SetUp() override
    {
        Screen::SetSize(1000, 600);
        SceneObject* root = SceneObject::Create("Rig");
        SceneObject* node = SceneObject::Create("Aim", root);
        node->transform().SetLocalEulerAngles({5, 5, 0}); // reset when it starts
        control = node->AddComponent<ksCameraControl>();
        // Velocity follows the finger at once and a lifted finger stops in about a second; without
        // a camera the view's 60 degrees over the 600 pixels make 0.1 degree a pixel.
        control->SetInertia(60.0f / ksCameraControl::s_InertiaScale, 3.0f / ksCameraControl::s_InertiaScale);
        control->SetRotationSpeed(0.01f);
        // The control has to start, and level its node, before it is enabled and dragged.
        engine.Step(kFrame);
        control->SetControlEnabled(true);
    }

    Vector2 angles() const
    {
        // Pitch comes first and yaw second, both signed, so that they compare directly with limits
        // such as -12 and 12.
        const Vector3 e = control->transform().localEulerAngles();
        return {Signed(e.x), Signed(e.y)};
    }

    // A mouse drag: press at the start, then one move per frame.
    void Drag(Vector2 i_From, Vector2 i_Step, int i_Frames, bool i_Release = true)
    {
        Input::InjectMouseButton(0, true, i_From);
        // The press gets a frame before the first move, so that each move is a full step from a
        // known point.
        engine.Step(kFrame);
        Vector2 p = i_From;
        for (int i = 0; i < i_Frames; ++i)
        {
            p += i_Step;
            Input::InjectMouseMove(p);
            engine.Step(kFrame);
        }
        // No frame follows the release. When Drag returns the aim still has the last move's
        // velocity, and coasting begins with the caller's next step.
        if (i_Release)
            Input::InjectMouseButton(0, false, p);
    }
};
}

TEST_F(Aiming, ScriptedDragsTurnTheAimWithinItsLimits)
{
    EXPECT_EQ(angles(), Vector2(0, 0)) << "the node starts level";

    // Right by 20 px a frame: 2 degrees of yaw a frame, up to the 20 degree limit.
    Drag({100, 300}, {20, 0}, 5, false);
    // Five moves of 20 pixels at 0.1 degree each.
    EXPECT_NEAR(angles().y, 10.0f, 0.01f);
    EXPECT_NEAR(angles().x, 0.0f, 0.01f);
    for (int i = 0; i < 10; ++i)
    {
        // Goes on from x = 200, where the drag stopped with the button still down. Ten more moves
        // would add 20 degrees, twice what is left before the limit.
        Input::InjectMouseMove(Vector2(200 + 20.0f * (i + 1), 300));
        engine.Step(kFrame);
    }
    EXPECT_NEAR(angles().y, 20.0f, 0.01f);
    EXPECT_EQ(control->m_LastVelocity.x, 0.0f) << "stops dead at the limit";
    Input::InjectMouseButton(0, false, {400, 300});
    engine.Step(kFrame);

    // Up raises the aim (negative pitch) to -12; dragging back starts from zero velocity.
    Drag({100, 100}, {0, 30}, 10, false);
    // At 3 degrees a frame the limit is reached after four of the ten moves; the rest push against
    // it.
    EXPECT_NEAR(angles().x, -12.0f, 0.01f);
    EXPECT_EQ(control->m_LastVelocity.y, 0.0f);
    Input::InjectMouseMove(Vector2(100, 390));
    // Had velocity built up against the limit, this frame would still push upwards instead of
    // turning back.
    engine.Step(kFrame);
    // One frame of 10 px down turns 1 degree about the world x axis; yawed 20 degrees, that is
    // cos 20 of a degree of the node's own pitch.
    EXPECT_NEAR(angles().x, -12.0f + std::cos(20.0f / 57.29578f), 0.01f);
    Input::InjectMouseButton(0, false, {100, 390});
    // Two seconds at the release rate of 3 leave a few thousandths of the velocity.
    engine.RunFrames(120, kFrame);
    EXPECT_LT(control->m_LastVelocity.magnitude(), 0.1f);

    // Within the limits everywhere along the way.
    for (int i = 0; i < 30; ++i)
    {
        // The signs change with different periods, 2 and 3, so all four diagonals occur. Four
        // moves of 8 degrees in yaw and 6 in pitch are enough to run into both limits.
        Drag({50, 50}, {(i % 2 ? -1.0f : 1.0f) * 80, (i % 3 ? 1.0f : -1.0f) * 60}, 4);
        EXPECT_GE(angles().x, -12.0f - 1e-3f);
        EXPECT_LE(angles().x, 12.0f + 1e-3f);
        EXPECT_GE(angles().y, -20.0f - 1e-3f);
        EXPECT_LE(angles().y, 20.0f + 1e-3f);
        // Pitch turns about a world axis and yaw is mixed in, so a roll could creep in over many
        // drags; it must stay at zero.
        EXPECT_NEAR(control->transform().localEulerAngles().z, 0.0f, 1e-3f);
    }
}

TEST_F(Aiming, APressOnAButtonNeverTurnsTheAimAndADragFromTheViewGoesOnOverOne)
{
    // A button at the screen's right, as the fire button stands.
    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();
    SceneObject* fire = SceneObject::Create("btn_fire", ui);
    fire->transform().localPosition = {800, 300, 0};
    fire->AddComponent<UISprite>()->SetDimensions(200, 200);
    fire->AddComponent<UIButton>();
    // One frame lets the new panel and button take part before the first press.
    engine.Step(kFrame);

    // The drag leaves the button after a few moves. What counts is where the press began, so the
    // aim stays still all the way.
    Drag({800, 300}, {-30, 20}, 10);
    engine.Step(kFrame);
    EXPECT_EQ(angles(), Vector2(0, 0)) << "pressed on the button";

    // From the view onto the button and beyond: still the aim's drag.
    Drag({500, 300}, {40, 0}, 3, false);
    const float before = angles().y;
    // Three moves of 40 pixels, 4 degrees each, end at x = 620. The two moves below add 4 degrees
    // each and just reach the limit.
    EXPECT_NEAR(before, 12.0f, 0.01f);
    Input::InjectMouseMove(Vector2(660, 300));
    engine.Step(kFrame);
    Input::InjectMouseMove(Vector2(700, 300));
    engine.Step(kFrame);
    EXPECT_TRUE(control->m_IsDragging);
    EXPECT_NEAR(angles().y, 20.0f, 0.01f) << "over the button, up to the limit";

    // Released on the button: the drag ends there; back from the limit it coasts to rest.
    Input::InjectMouseButton(0, false, {700, 300});
    engine.Step(kFrame);
    EXPECT_FALSE(control->m_IsDragging);
    // Turns back by 2 degrees a frame, from 20 to about 14. Away from the limit the velocity is
    // kept, so there is something to coast with.
    Drag({500, 300}, {-20, 0}, 3);
    const float released = angles().y;
    engine.Step(kFrame);
    EXPECT_LT(angles().y, released) << "coasting";
    // Five seconds, far longer than the release rate needs to bring the velocity close to zero.
    engine.RunFrames(300, kFrame);
    EXPECT_LT(control->m_LastVelocity.magnitude(), 1e-3f);

    // Disabled: no turning, no velocity.
    control->SetControlEnabled(false);
    const Vector2 disabled = angles();
    Drag({100, 300}, {20, 20}, 5);
    EXPECT_EQ(angles(), disabled);
    EXPECT_EQ(control->m_LastVelocity, Vector3(0, 0, 0));
}

TEST_F(Aiming, ADragAcrossTheScreenTurnsTheViewByTheFieldOfViewItIsAimedThrough)
{
    SceneObject* eyeObject = SceneObject::Create("Eye", control->gameObject());
    Camera* eye = eyeObject->AddComponent<Camera>();
    eye->fieldOfView = 40.0f;
    SceneObject* scopeObject = SceneObject::Create("Scope", control->gameObject());
    Camera* scope = scopeObject->AddComponent<Camera>();
    scope->fieldOfView = 11.25f; // a zoom of 4
    // The same inertia while dragging and after: what the drag gives, the aim turns in the end.
    control->SetInertia(12.0f / ksCameraControl::s_InertiaScale, 12.0f / ksCameraControl::s_InertiaScale);
    // A drag over the screen's full height turns by the field of view, scaled by the rotation
    // speed relative to 0.01. At 0.014 the 40 degrees become 56. Each case drags a quarter of
    // that, at most 15 degrees, which stays under the yaw limit of 20 so that no result is cut.
    const struct
    {
        const char* name;
        bool eye, scope;
        int screenHeight;
        float rotationSpeed, fieldOfView;
    } cases[] = {
        {"no camera", false, false, 600, 0.01f, 60.0f},
        {"the eye", true, false, 600, 0.01f, 40.0f},
        {"through the scope", true, true, 600, 0.01f, 11.25f},
        {"a taller screen", true, false, 1080, 0.01f, 40.0f},
        {"an upgraded weapon", true, false, 600, 0.014f, 40.0f * 1.4f},
    };
    for (const auto& c : cases)
    {
        control->m_EyeCamera = c.eye ? eye : nullptr;
        // The scope camera is assigned in each case; whether its object is active decides if the
        // aim goes through it or through the eye.
        control->m_ScopeCamera = scope;
        scopeObject->SetActive(c.scope);
        // The width follows at 16 to 9, but the expected angle depends on the height alone.
        Screen::SetSize(c.screenHeight * 16 / 9, c.screenHeight);
        control->SetRotationSpeed(c.rotationSpeed);
        // Takes back the previous case's turn, which would otherwise add up until it met the
        // limit.
        control->SetRotation({0, 0, 0});
        control->SetControlEnabled(true);
        // A quarter of the screen's height to the right, slowly, then at rest.
        const float quarter = c.screenHeight / 4.0f;
        // Forty small moves, 3.75 pixels each on the 600 pixel screen. The turn still owed at the
        // release is made while coasting, so the angle is read after two seconds at rest.
        Drag({100, 100}, {quarter / 40.0f, 0}, 40);
        engine.RunFrames(120, kFrame);
        EXPECT_NEAR(angles().y, c.fieldOfView / 4.0f, 0.02f) << c.name;
        EXPECT_NEAR(angles().x, 0.0f, 1e-3f) << c.name;
    }
}

TEST_F(Aiming, RotationsAndLookAtAreLimitedAsSignedAngles)
{
    // The angle is made signed before it is limited: 345 becomes -15 and then -12. Limited as it
    // stands, 345 would end up at 12, on the wrong side. 181 is -179 and so goes to -20.
    const struct
    {
        float angle, min, max, expected;
    } cases[] = {
        {350, -12, 12, -10}, {345, -12, 12, -12}, {10, -12, 12, 10}, {30, -12, 12, 12}, {181, -20, 20, -20}, {0, -12, 12, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ksCameraControl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;

    control->SetRotation({350, 0, 0});
    engine.Step(kFrame);
    EXPECT_NEAR(angles().x, -10.0f, 1e-3f);
    control->SetRotation({345, 30, 0});
    engine.Step(kFrame);
    EXPECT_NEAR(angles().x, -12.0f, 1e-3f);
    EXPECT_NEAR(angles().y, 20.0f, 1e-3f);

    control->LookAt({10, 0, 100});
    EXPECT_NEAR(angles().y, std::atan2(10.0f, 100.0f) * 57.29578f, 1e-3f);
    EXPECT_NEAR(angles().x, 0.0f, 1e-3f);
    // Needs a pitch of -45, so the limit of -12 has to hold for LookAt as well.
    control->LookAt({0, 100, 100}); // 45 degrees up
    EXPECT_NEAR(angles().x, -12.0f, 1e-3f);
}

namespace
{
// A breath on the aim node that sways the arm below it. The seed is set first, so each test draws
// the same targets in each run, and playback is left to the tests.
class Sway : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* aim = nullptr;
    SceneObject* arm = nullptr;
    ksBreath* breath = nullptr;

    void SetUp() override
    {
        Random::InitState(7);
        aim = SceneObject::Create("Aim");
        arm = SceneObject::Create("Arm", aim);
        breath = aim->AddComponent<ksBreath>();
        breath->m_Arm = arm;
    }
};
}

TEST_F(Sway, TargetsSpreadEvenlyOverTheRing)
{
    double sumSquares = 0;
    const int n = 4000;
    for (int i = 0; i < n; ++i)
    {
        breath->ComputeTarget();
        const Vector3 end = breath->m_EndRotation;
        // Targets are stored between 0 and 360, hence the Signed before their length is taken.
        EXPECT_GE(end.x, 0.0f);
        EXPECT_GE(end.y, 0.0f);
        const float r = std::hypot(Signed(end.x), Signed(end.y));
        ASSERT_LE(r, 3.0f + 1e-3f);
        sumSquares += r * r;
    }
    // Even over the disc of radius 3: the mean squared radius is 4.5.
    EXPECT_NEAR(sumSquares / n, 4.5, 0.15);

    breath->SetAmplitude(2, 3);
    for (int i = 0; i < 200; ++i)
    {
        breath->ComputeTarget();
        const float r = std::hypot(Signed(breath->m_EndRotation.x), Signed(breath->m_EndRotation.y));
        EXPECT_GE(r, 2.0f - 1e-3f);
        EXPECT_LE(r, 3.0f + 1e-3f);
    }
}

TEST_F(Sway, MovementDurationAndEasedPath)
{
    // Equal bounds fix the target's distance at 3 degrees whatever its direction. With a movement
    // time of 0 the duration then rests on the speed, 3 / 2 = 1.5 s.
    breath->SetAmplitude(3, 3);
    breath->SetMovementTime(0);
    breath->SetMovementSpeed(2);
    breath->Play();
    EXPECT_NEAR(breath->m_MovementDuration, 1.5f, 1e-4f) << "3 degrees at 2 degrees a second";
    const Vector3 end = breath->m_EndRotation;

    engine.Step(kFrame); // the scheduled start
    EXPECT_TRUE(breath->m_IsMoving);
    // With the starting frame these make 45 frames, 0.75 s of the 1.5 s.
    engine.RunFrames(44, kFrame); // halfway: the eased step is at half too
    const Vector3 half = arm->transform().localEulerAngles();
    EXPECT_NEAR(Signed(half.x), Signed(end.x) / 2, 0.05f);
    EXPECT_NEAR(Signed(half.y), Signed(end.y) / 2, 0.05f);
    // 91 frames in all, just past the 90 the movement takes.
    engine.RunFrames(46, kFrame);
    // Arrived; the next movement started from there.
    EXPECT_EQ(breath->m_StartRotation.x, arm->transform().localEulerAngles().x);

    breath->Stop();
    const Quaternion stopped = arm->transform().localRotation;
    // A second without change shows that no further movement was waiting.
    engine.RunFrames(60, kFrame);
    EXPECT_EQ(arm->transform().localRotation, stopped) << "the arm stays where it is";
    EXPECT_FALSE(breath->isScheduled());

    // No speed: movements end at once, one a frame, without hanging.
    breath->SetMovementSpeed(0);
    breath->Play();
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(breath->m_MovementDuration, 0.0f);
}

TEST_F(Sway, WorldAimStaysWithinTheThresholds)
{
    // The aim stands 2 degrees from the pitch limit and 3 from the yaw limit, while the breath may
    // sway by 8. It is the sum of both, the arm's world angle, that must be held back.
    aim->transform().SetLocalEulerAngles({-10, 17, 0});
    breath->SetAmplitude(0, 8);
    breath->SetMovementTime(0.2f);
    breath->Play();
    bool reachedYaw = false;
    for (int i = 0; i < 1200; ++i)
    {
        engine.Step(kFrame);
        const Vector3 world = arm->transform().eulerAngles();
        ASSERT_LE(std::fabs(Signed(world.x)), 12.0f + 1e-3f);
        ASSERT_LE(std::fabs(Signed(world.y)), 20.0f + 1e-3f);
        ASSERT_NEAR(Signed(world.z), 0.0f, 1e-3f);
        // Shows that the limit was really met; a sway that stayed small would pass the other
        // checks without testing it.
        reachedYaw = reachedYaw || std::fabs(Signed(world.y)) > 19.99f;
    }
    EXPECT_TRUE(reachedYaw);

    // The result lies above -180 and up to 180, so 180 itself stays while 190 turns into -170.
    const struct
    {
        float angle, expected;
    } cases180[] = {{10, 10}, {190, -170}, {180, 180}, {359, -1}};
    for (const auto& c : cases180)
        EXPECT_EQ(ksBreath::ClampAngle180(c.angle), c.expected);
    // The angle is brought into a full turn first and limited after that: -10 becomes 350, and 370
    // becomes 10 and then 5.
    EXPECT_EQ(ksBreath::ClampAngle(-10, 0, 360), 350);
    EXPECT_EQ(ksBreath::ClampAngle(370, 0, 5), 5);
}

TEST(Recoil, KickGrowsWithTheBulletSpeedAndReturns)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* arm = SceneObject::Create("Arm");
    // A start away from zero shows that the kick is added to the arm's own rotation and that the
    // arm returns to it.
    arm->transform().SetLocalEulerAngles({2, 3, 0});
    auto* recoil = arm->AddComponent<ksShotAnimation>();
    recoil->m_Arm = arm;
    recoil->SetSpeedThresholds(0, 1000);
    recoil->SetRecoil(1, 5);
    EXPECT_FLOAT_EQ(recoil->ComputeKick(500), 3);
    // Speeds above the upper threshold are held there, so the kick does not grow past 5.
    EXPECT_FLOAT_EQ(recoil->ComputeKick(2000), 5);
    EXPECT_FLOAT_EQ(recoil->ComputeKick(0), 1) << "no speed table";
    // The thresholds differ by about a millionth. Dividing by that would make the share of the
    // kick depend on rounding.
    recoil->SetSpeedThresholds(10, 10.000001f);
    EXPECT_FLOAT_EQ(recoil->ComputeKick(500), 1) << "thresholds too close: the minimum";
    recoil->SetSpeedThresholds(0, 1000);

    int done = 0;
    recoil->Play(500, [&] { ++done; });
    engine.RunFrames(5, 0.01f); // half the 0.1 s: the top of the kick
    // The kick of 3 raises the arm from 2 to -1 degree, which reads as 359.
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 2.0f - 3.0f + 360.0f, 1e-3f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 3.0f, 1e-3f);
    engine.RunFrames(6, 0.01f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(arm->transform().localEulerAngles().x, 2.0f, 1e-4f) << "back exactly";

    // Played again: the earlier callback is dropped.
    recoil->Play(500, [&] { done += 10; });
    engine.RunFrames(2, 0.01f);
    // Starts over while the first recoil is under way. From 1 the count goes to 101; both
    // callbacks together would have made it 111.
    recoil->Play(500, [&] { done += 100; });
    engine.RunFrames(20, 0.01f);
    EXPECT_EQ(done, 101);

    recoil->m_Duration = 0;
    // No frame is stepped here or below, so the callback has to come from within Play. A caller
    // that waits for it must not be held up by a recoil that cannot run.
    recoil->Play(500, [&] { ++done; });
    EXPECT_EQ(done, 102) << "no duration: at once";
    recoil->m_Arm = nullptr;
    recoil->Play(500, [&] { ++done; });
    EXPECT_EQ(done, 103);
}

TEST(Heartbeat, StoppedAtCreationThenPlayedAndStoppedOnRequest)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* o = SceneObject::Create("Heart");
    // Inactive until the source and its clip are in place, so that the heartbeat meets them
    // complete on activation.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("beat", 0.5f);
    source->loop = true;
    auto* heart = o->AddComponent<ksHeartbeat>();
    heart->m_AudioSource = source;
    o->SetActive(true);
    // Silence is checked after a whole frame, so a sound begun by the activation or the first
    // update would be noticed. Play and Stop below take effect without a step.
    engine.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
    heart->Play();
    EXPECT_TRUE(source->isPlaying());
    heart->Stop();
    EXPECT_FALSE(source->isPlaying());
}
