/*
 * Tests a set of small scene components, each built by hand on bare scene objects and advanced by
 * engine steps: curves, template copies, sibling order, sleep timeout, pointer hover and collider
 * tools. Several components act when they are activated or first stepped, so the order of adding,
 * configuring and activating matters throughout. The hover tests share a derived fixture that maps
 * world units to pixels and records enter and exit events as text. Screen settings are static and
 * outlive a test, so they are set where they are needed.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UIWidget.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/scene/AdjustBoxColliderHelper.h"
#include "game/presentation/scene/BezierFollower.h"
#include "game/presentation/scene/BezierSpline.h"
#include "game/presentation/scene/BringTransformToFront.h"
#include "game/presentation/scene/ColliderDrawer.h"
#include "game/presentation/scene/MouseRaycaster.h"
#include "game/presentation/scene/MouseRaycasterTest.h"
#include "game/presentation/scene/ScreenTimeoutSetter.h"
#include "game/presentation/scene/TemplateInstancer.h"

#include <gtest/gtest.h>

namespace
{
// The screen is shared by every test: each sets what it needs.
void SetScreen(int i_Width, int i_Height, bool i_FullScreen)
{
    Screen::SetSize(i_Width, i_Height);
    Screen::SetFullScreen(i_FullScreen);
}

class SceneHelpers : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    // The position is local to the parent; without a parent it is the world position, which is how
    // most tests use it.
    SceneObject* At(const char* i_Name, Vector3 i_Position, SceneObject* i_Parent = nullptr)
    {
        SceneObject* go = SceneObject::Create(i_Name, i_Parent);
        go->transform().localPosition = i_Position;
        return go;
    }

};

// For results that pass through rotation or curve arithmetic, where exact comparison would be too
// strict. Values that are merely copied are compared with EXPECT_EQ instead.
void ExpectNear(Vector3 i_Actual, Vector3 i_Expected)
{
    EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-4f);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-4f);
    EXPECT_NEAR(i_Actual.z, i_Expected.z, 1e-4f);
}
}

TEST_F(SceneHelpers, BezierCurveThroughItsNodesAndAFollowerOnIt)
{
    auto* spline = SceneObject::Create("spline")->AddComponent<BezierSpline>();
    const Vector3 a{0, 0, 0}, h1{0, 4, 0}, h2{8, 4, 0}, b{8, 0, 0};
    spline->m_NodeA = At("A", a);
    spline->m_HandleA = At("H1", h1);
    spline->m_HandleB = At("H2", h2);
    spline->m_NodeB = At("B", b);

    Vector3 p, t;
    ASSERT_TRUE(spline->GetDataAtTime(0, p, t));
    EXPECT_EQ(p, a);
    // The tangent is the curve's derivative: 3 times (0, 4, 0) gives (0, 12, 0). Its length
    // therefore varies along the curve, and a caller that needs a direction has to normalise it.
    EXPECT_EQ(t, Vector3(0, 12, 0)) << "3 (H1 - A), not normalised";
    ASSERT_TRUE(spline->GetPositionAtTime(1, p));
    EXPECT_EQ(p, b);
    ASSERT_TRUE(spline->GetPositionAtTime(0.5f, p));
    // At one half the weights are 1, 3, 3 and 1 over 8: x is (24 + 8) / 8 = 4 and y is (12 + 12) /
    // 8 = 3.
    ExpectNear(p, (a + h1 * 3 + h2 * 3 + b) / 8);
    ASSERT_TRUE(spline->GetTangentAtTime(0.5f, t));
    // The derivative at one half is 0.75 times (B + H2 - H1 - A), here 0.75 times (16, 0, 0).
    ExpectNear(t, {12, 0, 0});

    // The spline does not keep its nodes alive. Once a handle is gone the call returns false and
    // still writes its outputs, zero and the forward axis, so nothing stale from the previous call
    // is left in them.
    Object::Destroy(spline->m_HandleA.Get());
    engine.Step(0.016f);
    EXPECT_FALSE(spline->GetDataAtTime(0.5f, p, t));
    EXPECT_EQ(p, Vector3::zero());
    EXPECT_EQ(t, Vector3(0, 0, 1));

    auto* follower = At("follower", {1, 1, 1})->AddComponent<BezierFollower>();
    // The follower holds its own four references and needs no spline component. Its first handle
    // is made anew because the original has just been destroyed.
    follower->nodeA = spline->m_NodeA;
    follower->handleA = At("H1b", h1);
    follower->handleB = spline->m_HandleB;
    follower->nodeB = spline->m_NodeB;
    // Positions beyond the end are clamped, so 1.7 is stored as 1 and leads to node B. The
    // transform itself moves only with the next step.
    follower->SetPosition(1.7f);
    EXPECT_EQ(follower->position(), 1.0f);
    engine.Step(0.016f);
    ExpectNear(follower->transform().position(), b);
    follower->SetPosition(0.5f);
    engine.Step(0.016f);
    ExpectNear(follower->transform().position(), (a + h1 * 3 + h2 * 3 + b) / 8);
}

TEST_F(SceneHelpers, BringToFrontTemplateCopyAndSleepTimeout)
{
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* first = SceneObject::Create("first", parent);
    // Kept inactive until the second child exists; activating it then has to move it from index 0
    // to index 1, the last place.
    first->SetActive(false);
    first->AddComponent<BringTransformToFront>();
    SceneObject::Create("second", parent);
    first->SetActive(true);
    EXPECT_EQ(parent->transform().GetChild(1), &first->transform());

    // The template stands far from the origin so that a copy that kept the template's position
    // would be noticed.
    SceneObject* templ = At("crate", {100, 0, 0});
    SceneObject* spot = At("spot", {1, 2, 3});
    spot->transform().SetLocalEulerAngles({0, 0, 90});
    // The component makes its copy on activation, so the object is hidden until the template has
    // been assigned.
    spot->SetActive(false);
    auto* instancer = spot->AddComponent<TemplateInstancer>();
    instancer->templateObject = templ;
    spot->SetActive(true);
    ASSERT_NE(instancer->instance(), nullptr);
    EXPECT_EQ(instancer->instance()->parent(), spot);
    ExpectNear(instancer->instance()->transform().position(), {1, 2, 3});
    // The copy sits at local zero and takes its place and its 90-degree turn entirely from the
    // parent.
    ExpectNear(instancer->instance()->transform().localPosition, {0, 0, 0});
    EXPECT_NEAR(instancer->instance()->transform().eulerAngles().z, 90.0f, 1e-3f);

    // A known starting value, since an earlier test may have left another one behind.
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    // Assigning the mode after the component was added is still in time, because it is applied on
    // the first step and not on creation.
    SceneObject::Create("sleep")->AddComponent<ScreenTimeoutSetter>()->m_SleepMode = SleepMode::NeverSleep;
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting) << "set when it starts";
    engine.Step(0.016f);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

namespace
{
// Puts an orthographic main camera in front of the plane where the boxes lie, so a world position
// can be turned into a mouse position with simple arithmetic.
class Hover : public SceneHelpers
{
protected:
    std::vector<std::string> heard;

    void SetUp() override
    {
        SetScreen(1000, 1000, true);
        SceneObject* cameraObject = At("Main Camera", {0, 0, -10});
        cameraObject->SetTag("MainCamera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        // The size is half the visible height: 10 units on 1000 pixels make 100 pixels per unit.
        camera->orthographic = true;
        camera->orthographicSize = 5; // 100 pixels per unit, origin at the screen's centre
    }

    SceneObject* Box(const char* i_Name, Vector2 i_At, int i_Layer)
    {
        SceneObject* go = At(i_Name, {i_At.x, i_At.y, 0});
        go->SetLayer(i_Layer);
        go->AddComponent<BoxCollider2D>();
        return go;
    }

    // World (3, 0) becomes pixel (800, 500). The move is only queued as input; events are raised
    // when the engine steps.
    void PointAt(Vector2 i_World) { Input::InjectMouseMove({500 + i_World.x * 100, 500 + i_World.y * 100}); }

    // The returned token is needed to remove the listener again; tests that keep listening until
    // the end can ignore it.
    EventToken Listen(int i_Layer)
    {
        return MouseRaycaster::AddListenerMain(i_Layer, [this](const MouseRaycasterEventParams& e) {
            heard.push_back((e.eventType() == MouseRaycasterEventType::OnEnterEvent ? "enter " : "exit ") + e.targetObject()->name());
        });
    }
};
}

TEST_F(Hover, MovingBetweenCollidersRaisesExitThenEnterInOneFrame)
{
    Box("X", {0, 0}, 3);
    Box("Y", {3, 0}, 3);
    Box("Other", {3, 0}, 4); // another layer: never heard on 3
    Listen(3);
    PointAt({0.2f, 0.2f});
    engine.Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter X"}));
    engine.Step(0.016f);
    EXPECT_EQ(heard.size(), 1u) << "staying over X raises nothing";

    heard.clear();
    // Both events come from a single step, and the exit has to be heard first so that a listener
    // never has two objects hovered at once.
    PointAt({3, 0});
    engine.Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"exit X", "enter Y"}));

    heard.clear();
    // Pixel (800, 500) is where world (3, 0) appears, so the widget lies exactly under the resting
    // pointer.
    SceneObject* panelObject = At("widget", {800, 500, 0});
    UIWidget* widget = panelObject->AddComponent<UIWidget>();
    widget->blocksInput = true;
    widget->SetDimensions(50, 50);
    engine.Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"exit Y"})) << "over a widget the pointer hovers nothing";
    heard.clear();
    // The mouse does not move here. Hover is worked out anew in each step, so Y is entered again
    // as soon as the widget stops blocking.
    widget->blocksInput = false;
    engine.Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Y"}));
}

TEST_F(Hover, ListenersAreKeptPerLayerAndInvalidLayersAreIgnored)
{
    // Layers run from 0 to 31, so 32 and -1 are just outside on either side. These and an empty
    // handler yield an invalid token; removing from layer 40 must simply do nothing.
    EXPECT_FALSE(MouseRaycaster::AddListenerMain(32, [](const MouseRaycasterEventParams&) {}).IsValid());
    EXPECT_FALSE(MouseRaycaster::AddListenerMain(-1, [](const MouseRaycasterEventParams&) {}).IsValid());
    EXPECT_FALSE(MouseRaycaster::AddListenerMain(2, nullptr).IsValid());
    MouseRaycaster::RemoveListenerMain(40, EventToken{});

    Box("X", {0, 0}, 2);
    PointAt({0, 0});
    engine.Step(0.016f); // no handler on layer 2: nothing remembered
    EXPECT_FALSE(MouseRaycaster::Instance()->raycaster(2).m_PrevSelectedObject);
    // The pointer has been over X since before this listener existed. As nothing was remembered
    // for the layer, the next step still reports an enter.
    const EventToken token = Listen(2);
    engine.Step(0.016f);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter X"}));
    // After the removal the pointer leaves X, and the count staying at 1 shows that the exit is no
    // longer delivered.
    MouseRaycaster::RemoveListenerMain(2, token);
    PointAt({4, 4});
    engine.Step(0.016f);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Hover, TheTestComponentLogsEnterAndExitOnItsLayer)
{
    // The component listens on the layer of this name, so the item has to be placed on it for
    // anything to be logged.
    SceneObject* item = Box("Medkit", {0, 0}, LayerNames::NameToLayer("Items 2"));
    (void)item;
    SceneObject::Create("logger")->AddComponent<MouseRaycasterTest>();
    LogCapture log;
    PointAt({0.5f, 0.25f});
    engine.Step(0.016f);
    EXPECT_TRUE(log.Contains("ON ENTER : (0.50, 0.25) Medkit"));
    PointAt({3, 3});
    engine.Step(0.016f);
    // The exit line carries the pointer's new world position together with the name of the object
    // it has left.
    EXPECT_TRUE(log.Contains("ON EXIT : (3.00, 3.00) Medkit"));
}

TEST_F(SceneHelpers, BoxCornerAlignerAndCircleOutline)
{
    // Half of the size (4, 2) is (2, 1), which puts the top right corner of a box centred on (10,
    // 0) at (12, 1).
    auto* a = At("A", {10, 0, 0})->AddComponent<BoxCollider2D>();
    a->size = {4, 2};
    // Half of (2, 2) is (1, 1); with the offset (1, 0) the bottom left corner is at (1 - 1, 0 -
    // 1), so (0, -1) from the object's position.
    auto* b = At("B", {50, 50, 5})->AddComponent<BoxCollider2D>();
    b->size = {2, 2};
    b->offset = {1, 0};
    auto* helper = SceneObject::Create("helper")->AddComponent<AdjustBoxColliderHelper>();
    helper->m_A = a;
    helper->m_CornerA = Corner::topRight; // (12, 1)
    helper->m_B = b;
    helper->m_CornerB = Corner::bottomLeft; // local (0, -1)
    bool keyDown = false;
    // The key is read through a function, so the test can press it by changing a captured
    // variable.
    helper->m_IsTriggerPressed = [&] { return keyDown; };
    engine.Step(0.016f);
    EXPECT_EQ(b->transform().position(), Vector3(50, 50, 5)) << "waits for the key";
    keyDown = true;
    engine.Step(0.016f);
    // B has to stand where its corner meets A's: (12, 1) minus (0, -1) is (12, 2). The depth goes
    // from 5 to 0, as the result is two-dimensional.
    ExpectNear(b->transform().position(), {12, 2, 0});

    b->transform().SetLocalEulerAngles({0, 0, 90}); // the local corner (0, -1) turns to (1, 0)
    // The corner is rotated before it is subtracted: (12, 1) minus (1, 0) gives (11, 1).
    const Vector2 turned = helper->ComputePosition();
    EXPECT_NEAR(turned.x, 11, 1e-4f);
    EXPECT_NEAR(turned.y, 1, 1e-4f);

    SceneObject* round = At("round", {1, 2, 3});
    round->AddComponent<CircleCollider2D>()->radius = 1.5f;
    auto* drawer = round->AddComponent<ColliderDrawer>();
    // Drawing is off by default, so even a circle collider gives an empty result until the flag is
    // set.
    EXPECT_FALSE(drawer->OnDrawGizmos());
    drawer->m_DrawGizmos = true;
    ASSERT_TRUE(drawer->OnDrawGizmos());
    EXPECT_EQ(drawer->OnDrawGizmos()->radius, 1.5f);
    EXPECT_EQ(drawer->OnDrawGizmos()->centre, Vector3(1, 2, 3));
    SceneObject* square = SceneObject::Create("square");
    square->AddComponent<BoxCollider2D>();
    auto* squareDrawer = square->AddComponent<ColliderDrawer>();
    squareDrawer->m_DrawGizmos = true;
    // With the flag set, a box still draws nothing: the outline is made for circle colliders only.
    EXPECT_FALSE(squareDrawer->OnDrawGizmos());
}
