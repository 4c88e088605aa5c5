/*
 * Checks small helpers around scene objects: hierarchy searches, re-parenting, layer masks, vector
 * maths, rectangles, animator parameters, collider bounds, periodic collection requests and widget
 * colours and anchors. Most tests make a direct call and compare its result with a value worked
 * out by hand. Hierarchy tests share one small tree, built so that name, tag and component
 * searches give different answers. The engine must exist before any scene object is created, which
 * is why tests without the fixture build one first.
 */
#include "engine/core/Engine.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Animator.h"
#include "game/core/scene/AnimatorUtils.h"
#include "engine/ui/UIWidget.h"
#include "game/core/scene/GCHelper.h"
#include "game/core/scene/ImageUtils.h"
#include "game/core/scene/RectTransformUtils.h"
#include "game/core/scene/Layer.h"
#include "game/core/scene/Physics2DUtils.h"
#include "game/core/math/Rectangle.h"
#include "game/core/scene/SceneObjectUtils.h"
#include "game/core/scene/TransformExtensions.h"
#include "game/core/math/Vector2Extensions.h"
#include "game/core/math/Vector3Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class Probe : public Component
{
};

// root
//  ├─ a (tag T, Probe)
//  │   └─ a1 (name "x", tag T)
//  └─ b (tag T, Probe)
//      └─ b1 (name "x", Probe)
class TransformHelpers : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // Members are initialised from top to bottom, so each parent must stand above its children and
    // all of them below the engine.
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root);
    SceneObject* a1 = SceneObject::Create("x", a);
    SceneObject* b = SceneObject::Create("b", root);
    SceneObject* b1 = SceneObject::Create("x", b);

    void SetUp() override
    {
        // One grandchild has the tag but no Probe and the other a Probe but no tag, so a tag
        // search cannot pass by matching components.
        a->SetTag("T");
        a1->SetTag("T");
        b->SetTag("T");
        a->AddComponent<Probe>();
        b->AddComponent<Probe>();
        b1->AddComponent<Probe>();
    }
};

void ExpectNear(Vector2 i_Actual, Vector2 i_Expected)
{
    // Allows for rounding in the trigonometry and square roots.
    EXPECT_NEAR(i_Actual.x, i_Expected.x, 1e-5f);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, 1e-5f);
}
}

TEST_F(TransformHelpers, DepthFirstSearchesVisitTheNodeThenEachChildSubtreeInOrder)
{
    // The start node is tested too, before its children.
    EXPECT_EQ(TransformExtensions::SearchByName(root->transform(), "root"), &root->transform());
    EXPECT_EQ(TransformExtensions::SearchByName(root->transform(), "x"), &a1->transform()) << "the earlier child's grandchild";
    EXPECT_EQ(TransformExtensions::SearchByName(root->transform(), "none"), nullptr);
    EXPECT_EQ(TransformExtensions::SearchByTag(root->transform(), "T"), &a->transform());

    const std::vector<Transform*> tagged = TransformExtensions::SearchObjectsByTag(*root, "T");
    EXPECT_EQ(tagged, (std::vector<Transform*>{&a->transform(), &a1->transform(), &b->transform()}));
    root->SetTag("T");
    EXPECT_EQ(TransformExtensions::SearchObjectsByTag(*root, "T").front(), &root->transform()) << "the root comes first";

    EXPECT_EQ(TransformExtensions::SearchByType<Probe>(root->transform()), a->GetComponent<Probe>());
    // The start node has no Probe, so the search climbs one level to its parent.
    EXPECT_EQ(TransformExtensions::SearchByTypeInParents<Probe>(a1->transform()), a->GetComponent<Probe>());
    EXPECT_EQ(TransformExtensions::SearchByTypeInParents<Probe>(root->transform()), nullptr);
    EXPECT_EQ(TransformExtensions::SearchObjectsByType<Probe>(root->transform()),
              (std::vector<Probe*>{a->GetComponent<Probe>(), b->GetComponent<Probe>(), b1->GetComponent<Probe>()}));

    EXPECT_TRUE(TransformExtensions::HasChild(root->transform(), *b1));
    // A node counts as its own child here, so callers that need a strict descendant must rule out
    // equality themselves.
    EXPECT_TRUE(TransformExtensions::HasChild(root->transform(), *root));
    EXPECT_FALSE(TransformExtensions::HasChild(a->transform(), *b1));
}

TEST_F(TransformHelpers, SceneObjectLookupsByNameTagIndexAndType)
{
    // The path is followed by name at each level, so it reaches the "x" under b although another
    // "x" comes earlier in the tree.
    EXPECT_EQ(SceneObjectUtils::FindChild(*root, "b/x"), b1);
    EXPECT_EQ(SceneObjectUtils::Find(*root, "missing"), nullptr);
    // The root carries no tag yet, so the first match is its first child.
    EXPECT_EQ(SceneObjectUtils::FindChildWithTag(*root, "T"), a);
    EXPECT_EQ(SceneObjectUtils::FindChildWithTag(*a, "T"), a) << "itself first";
    EXPECT_EQ(SceneObjectUtils::GetChild(*root, 1), b);
    // The root has two children, so 2 is the first index out of range; it throws instead of giving
    // null.
    EXPECT_THROW(SceneObjectUtils::GetChild(*root, 2), std::out_of_range);
    EXPECT_EQ(SceneObjectUtils::GetChildCount(*root), 2);
    EXPECT_EQ(SceneObjectUtils::GetParent(*root), nullptr);

    EXPECT_EQ(SceneObjectUtils::GetComponentOnlyInChildren<Probe>(b), b1->GetComponent<Probe>()) << "skips its own";
    // The object has a Probe of its own but its only child has none, so the answer is null.
    EXPECT_EQ(SceneObjectUtils::GetComponentOnlyInChildren<Probe>(a), nullptr);
    EXPECT_EQ(SceneObjectUtils::GetComponentOnlyInChildren<Probe>(nullptr), nullptr);

    EXPECT_EQ(SceneObjectUtils::FindObjectWithTag<Probe>("T"), a->GetComponent<Probe>());
    EXPECT_EQ(SceneObjectUtils::FindObjectWithTag<Probe>("nobody"), nullptr);
    a1->SetTag("Only");
    // The search ends at the tagged object and does not go on to a Probe elsewhere.
    EXPECT_EQ(SceneObjectUtils::FindObjectWithTag<Probe>("Only"), nullptr) << "tagged object without the component";
}

TEST_F(TransformHelpers, ReparentingKeepsWorldOrLocalPose)
{
    a->transform().localPosition = {10, 0, 0};
    b1->transform().localPosition = {1, 2, 3};
    const Vector3 world = b1->transform().position();

    // The world position (1, 2, 3) is kept under a parent at x = 10, so the local position becomes
    // (-9, 2, 3).
    SceneObjectUtils::SetParent(*b1, a, true);
    EXPECT_EQ(b1->parent(), a);
    EXPECT_EQ(b1->transform().position(), world);

    // This time the local values are kept, so without a parent they are also the world position.
    SceneObjectUtils::SetParent(*b1, nullptr, false);
    EXPECT_EQ(b1->parent(), nullptr);
    EXPECT_EQ(b1->transform().position(), b1->transform().localPosition);

    b1->transform().localPosition = {1, 2, 3};
    // The local pose (1, 2, 3) is kept, and the parent's x of 10 moves the world position to 11.
    TransformExtensions::AttachTo(b1->transform(), &a->transform());
    EXPECT_EQ(b1->transform().localPosition, Vector3(1, 2, 3)) << "local pose restored after the re-parent";
    EXPECT_EQ(b1->transform().position(), Vector3(11, 2, 3));

    a->transform().localPosition = {1, 2, 3};
    EXPECT_EQ(TransformExtensions::GetPositionXZ(a->transform()), Vector2(1, 3));
    EXPECT_EQ(TransformExtensions::GetPositionYZ(a->transform()), Vector2(2, 3));
    // Scales are compared by magnitude, so a mirrored axis still counts as uniform.
    a->transform().localScale = {-2, 2, 2};
    EXPECT_TRUE(TransformExtensions::HasUniformScale(a->transform()));
    // A difference of 0.0001 is already enough to fail, so the comparison leaves little room for
    // rounding.
    a->transform().localScale = {2, 2, 2.0001f};
    EXPECT_FALSE(TransformExtensions::HasUniformScale(a->transform()));
}

TEST(LayerMasks, MaskAndMembership)
{
    // A negative index gives an empty mask and does not wrap round to a high layer.
    EXPECT_EQ((Layer{-1}).GetMask(), 0);
    // Layer 3 is bit 3, so the mask is 1 << 3 = 8; index 35 gives the same, as 35 - 32 = 3.
    EXPECT_EQ((Layer{3}).GetMask(), 8);
    EXPECT_EQ((Layer{35}).GetMask(), 8) << "index modulo 32";
    EXPECT_EQ(static_cast<int>(Layer{7}), 7);
    EXPECT_TRUE(Layer::IsValidLayer(31));
    EXPECT_FALSE(Layer::IsValidLayer(32));
    EXPECT_FALSE(Layer::IsValidLayer(-1));
    EXPECT_TRUE(Layer::IsLayerInMask(3, 0b1000));
    EXPECT_FALSE(Layer::IsLayerInMask(2, 0b1000));
    EXPECT_TRUE(Layer::IsLayerInMask(31, std::numeric_limits<int>::min())) << "the sign bit is layer 31's";
    // A mask of -1 has every bit set, so only the null object can make this false.
    EXPECT_FALSE(Layer::IsSceneObjectInLayerMask(nullptr, -1));

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* go = SceneObject::Create("go");
    go->SetLayer(4);
    EXPECT_TRUE(SceneObjectUtils::CheckLayerMask(*go, 1 << 4));
    EXPECT_FALSE(SceneObjectUtils::CheckLayerMask(*go, 1 << 5));
    EXPECT_TRUE(Layer::IsSceneObjectInLayerMask(go, 1 << 4));
}

TEST(VectorHelpers, RotationAnglesDirectionsAndClamping)
{
    // Positive degrees turn counter-clockwise, taking the x axis to the y axis.
    ExpectNear(Vector2Extensions::Rotate({1, 0}, 90), {0, 1});
    ExpectNear(Vector2Extensions::Rotate({0, 2}, -90), {2, 0});

    struct AngleCase { Vector2 v; float degrees; };
    // Angles are measured from the upward axis, positive to the left and negative to the right,
    // and a zero vector gives 0.
    for (const AngleCase& c : {AngleCase{{-1, 0}, 90}, AngleCase{{1, 0}, -90}, AngleCase{{0, -1}, 180},
                               AngleCase{{1, 1}, -45}, AngleCase{{0, 1}, 0}, AngleCase{{0, 0}, 0}})
        EXPECT_NEAR(Vector2Extensions::GetAngle(c.v), c.degrees, 1e-4f) << c.v.x << "," << c.v.y;
    EXPECT_NEAR(Vector2Extensions::GetAngle({-1, 0}, {1, 0}), 180, 1e-4f);
    // The two angles are about 179.943 and -179.943, and their plain difference is 359.885.
    // Callers that want the short way round must reduce it themselves.
    EXPECT_NEAR(Vector2Extensions::GetAngle({-0.001f, -1}, {0.001f, -1}), 359.885f, 1e-2f) << "not reduced to the smaller angle";

    // An exact zero vector falls back to up, while a tiny non-zero one is too short to normalise
    // and gives zero. Callers can therefore still receive a zero direction.
    EXPECT_EQ(Vector2Extensions::GetDirection({0, 0}), Vector2(0, 1));
    EXPECT_EQ(Vector2Extensions::GetDirection({0.000001f, 0}), Vector2(0, 0));
    ExpectNear(Vector2Extensions::GetDirection({3, 4}), {0.6f, 0.8f});
    EXPECT_EQ(Vector3Utils::GetDirection({0, 0, 0}), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3Utils::GetDirection({0, 0, 0.000001f}), Vector3(0, 0, 0));
    // Removing the part along the normal clears y and leaves x and z as they were.
    EXPECT_EQ(Vector3Utils::ProjectOnPlane({1, 2, 3}, {0, 1, 0}), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3Utils::GetVector2XZ({1, 2, 3}), Vector2(1, 3));

    // The length is 5, so both parts are scaled by 2 / 5; a limit equal to the length changes
    // nothing.
    ExpectNear(Vector2Extensions::ClampMagnitude({3, 4}, 2), {1.2f, 1.6f});
    EXPECT_EQ(Vector2Extensions::ClampMagnitude({3, 4}, 5), Vector2(3, 4));

    // The tolerance is a fraction of the second vector's component: 0.1 x 10 = 1, so a gap of 0.9
    // passes and one of 1.1 fails.
    EXPECT_TRUE(Vector2Extensions::ApproximatelyEqual({10.9f, 5}, {10, 5}, 0.1f, 0));
    EXPECT_FALSE(Vector2Extensions::ApproximatelyEqual({11.1f, 5}, {10, 5}, 0.1f, 0));
    // The clamped tolerance allows a gap of 10, and the gap here is 9.
    EXPECT_TRUE(Vector2Extensions::ApproximatelyEqual({19, 5}, {10, 5}, 7.0f, 0)) << "tolerance clamped to 1";
    EXPECT_FALSE(Vector2Extensions::ApproximatelyEqual({10, 5.1f}, {10, 5}, 0, 0));
}

TEST(RectangleValues, DerivedValuesAndContainment)
{
    // The arguments are top, left, width and height, with y growing upwards. The bottom is
    // therefore 10 - 2 = 8 and the centre (0 + 2, 10 - 1).
    const Rectangle r(10, 0, 4, 2);
    EXPECT_EQ(r.right(), 4);
    EXPECT_EQ(r.bottom(), 8);
    EXPECT_EQ(r.center(), Vector2(2, 9));
    EXPECT_EQ(r.area(), 8);
    EXPECT_TRUE(r.Contains(Vector2{4, 8})) << "edges included";
    EXPECT_FALSE(r.Contains(Vector2{4.01f, 8}));
    // Spans x from 1 to 3 and y from 8.5 to 9.5, all inside; with a width of 4 the right edge
    // reaches 5 and passes the limit of 4.
    EXPECT_TRUE(r.Contains(Rectangle(9.5f, 1, 2, 1)));
    EXPECT_FALSE(r.Contains(Rectangle(9.5f, 1, 4, 1)));
}

TEST(AnimatorWrites, OnlyParametersOfTheMatchingKindAreWritten)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Animator* animator = SceneObject::Create("anim")->AddComponent<Animator>();
    animator->AddParameter("Fire", AnimatorControllerParameterType::Trigger);
    animator->AddParameter("Aiming", AnimatorControllerParameterType::Bool);
    animator->AddParameter("Ammo", AnimatorControllerParameterType::Int);
    animator->AddParameter("Zoom", AnimatorControllerParameterType::Float);
    // Parameters are addressed by the hash of their name, which has to match the name they were
    // added under.
    const int fire = Animator::StringToHash("Fire");

    EXPECT_FALSE(AnimatorUtils::Safe_SetBool(animator, fire, true)) << "a trigger is no bool";
    // A refused write must also leave the parameter untouched, not just return false.
    EXPECT_FALSE(animator->IsTriggerSet(fire));
    EXPECT_TRUE(AnimatorUtils::Safe_SetTrigger(animator, fire));
    EXPECT_TRUE(animator->IsTriggerSet(fire));
    EXPECT_TRUE(AnimatorUtils::Safe_SetBool(animator, Animator::StringToHash("Aiming"), true));
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Aiming")));
    EXPECT_TRUE(AnimatorUtils::Safe_SetInt(animator, Animator::StringToHash("Ammo"), 7));
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Ammo")), 7);
    EXPECT_TRUE(AnimatorUtils::Safe_SetFloat(animator, Animator::StringToHash("Zoom"), 2.5f));
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Zoom")), 2.5f);
    // No conversion takes place: a float is refused for an Int parameter.
    EXPECT_FALSE(AnimatorUtils::Safe_SetFloat(animator, Animator::StringToHash("Ammo"), 1.0f));
    EXPECT_FALSE(AnimatorUtils::Safe_SetInt(animator, Animator::StringToHash("Missing"), 1));

    EXPECT_TRUE(AnimatorUtils::HasParameter(animator, fire));
    // Without a kind any parameter of that hash matches; with one, the kind must match too.
    EXPECT_FALSE(AnimatorUtils::HasParameter(animator, fire, AnimatorControllerParameterType::Bool));
    EXPECT_FALSE(AnimatorUtils::HasParameter(nullptr, fire));
    EXPECT_FALSE(AnimatorUtils::Safe_SetTrigger(nullptr, fire));
}

TEST(ColliderBounds, LocalShapeBoundsIgnoreTheOffset)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    auto* box = SceneObject::Create("box")->AddComponent<BoxCollider2D>();
    // The negative width tests that extents use magnitudes: half of 2 and half of 4 give (1, 2),
    // while the centre stays at zero despite the offset.
    box->size = {-2, 4};
    box->offset = {5, 5};
    EXPECT_EQ(Physics2DUtils::BoundsOf(box), (Bounds{{0, 0, 0}, {1, 2, 0}}));
    auto* circle = SceneObject::Create("circle")->AddComponent<CircleCollider2D>();
    // A radius of -1.5 is likewise taken as 1.5 on both axes.
    circle->radius = -1.5f;
    EXPECT_EQ(Physics2DUtils::BoundsOf(circle), (Bounds{{0, 0, 0}, {1.5f, 1.5f, 0}}));
    EXPECT_EQ(Physics2DUtils::BoundsOf(nullptr), Bounds{});
}

namespace
{
// Replaces the collection request with a counter, so the frame logic can be checked without a real
// collection.
class CountingGC : public GCHelper
{
public:
    int requests = 0;

protected:
    void RequestCollection() override { ++requests; }
};
}

TEST(GCHelperFrames, AsksOnEveryMultipleOfTheIntervalAndNeverForZero)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    auto* every3 = SceneObject::Create("gc")->AddComponent<CountingGC>();
    every3->frameInterval = 3;
    auto* never = SceneObject::Create("gc0")->AddComponent<CountingGC>();
    // Zero has to be handled before the frame number is divided by the interval, and it means no
    // requests at all.
    never->frameInterval = 0;
    engine.RunFrames(9, 0.016f);
    // Nine consecutive frames hold exactly three multiples of 3, whatever number the count starts
    // from.
    EXPECT_EQ(every3->requests, 3);
    EXPECT_EQ(never->requests, 0);
}

TEST(InterfaceHelpers, ColourPartsPositionsAndAnchors)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* go = SceneObject::Create("image", parent);
    go->transform().localPosition = {1, 2, 3};
    UIWidget* image = go->AddComponent<UIWidget>();
    image->color = {0.1f, 0.2f, 0.3f, 0.4f};

    // The alpha of 1 passed in is dropped and the widget keeps its own 0.4.
    ImageUtils::SetColorWithoutAlpha(image, Color{1, 1, 1, 1});
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0.4f}));
    ImageUtils::SetColorWithoutAlpha(image, 0.5f, 0.6f, 0.7f);
    EXPECT_EQ(image->color, (Color{0.5f, 0.6f, 0.7f, 0.4f}));
    ImageUtils::SetColorAlpha(image, 0.9f);
    EXPECT_EQ(image->color, (Color{0.5f, 0.6f, 0.7f, 0.9f}));
    ImageUtils::SetColorAlpha(nullptr, 0.9f); // ignored

    EXPECT_EQ(RectTransformUtils::GetPosition2(*image), Vector2(1, 2));
    RectTransformUtils::SetPosition(*image, Vector2{5, 6});
    EXPECT_EQ(RectTransformUtils::GetPosition3(*image), Vector3(5, 6, 3)) << "z kept";
    RectTransformUtils::SetPosition(*image, Vector3{7, 8, 9});
    EXPECT_EQ(RectTransformUtils::GetPosition3(*image), Vector3(7, 8, 9));
    // The array order is left, bottom, right, top, and the parent object becomes the anchors'
    // target. The four values differ so that a swapped pair would show.
    RectTransformUtils::SetAnchor(*image, std::array<float, 4>{0.1f, 0.2f, 0.9f, 0.8f});
    EXPECT_EQ(image->leftAnchor.target.Get(), parent);
    EXPECT_EQ(image->leftAnchor.relative, 0.1f);
    EXPECT_EQ(image->bottomAnchor.relative, 0.2f);
    EXPECT_EQ(image->rightAnchor.relative, 0.9f);
    EXPECT_EQ(image->topAnchor.relative, 0.8f);
}
