#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
class Transforms : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};

void ExpectNear(Vector3 i_Actual, Vector3 i_Expected, float i_Tolerance = 1e-4f)
{
    EXPECT_NEAR(i_Actual.x, i_Expected.x, i_Tolerance);
    EXPECT_NEAR(i_Actual.y, i_Expected.y, i_Tolerance);
    EXPECT_NEAR(i_Actual.z, i_Expected.z, i_Tolerance);
}
}

TEST_F(Transforms, EulerConventionIsLeftHandedYUpZThenXThenYReadBackIn0To360)
{
    SceneObject* o = SceneObject::Create("o");
    Transform& t = o->transform();
    t.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0}); // yaw right turns forward into right
    t.SetLocalEulerAngles({90, 0, 0});
    ExpectNear(t.forward(), {0, -1, 0}); // positive pitch looks down
    t.SetLocalEulerAngles({0, 0, 90});
    ExpectNear(t.up(), {-1, 0, 0}); // positive roll tips up to the left

    // Roll applies first, yaw last: with pitch and yaw together forward points down and right.
    t.SetLocalEulerAngles({30, 90, 0});
    ExpectNear(t.forward(), {0.8660254f, -0.5f, 0});

    const struct
    {
        Vector3 written;
        Vector3 read;
    } cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{10, -20, 5}, {10, 340, 5}},
        {{45, 135, 270}, {45, 135, 270}},
        {{0, 400, 0}, {0, 40, 0}},
    };
    for (const auto& c : cases)
    {
        t.SetLocalEulerAngles(c.written);
        ExpectNear(t.localEulerAngles(), c.read, 1e-3f);
    }
}

TEST_F(Transforms, RotateAboutWorldAxesAndOwnAxesDiffer)
{
    SceneObject* o = SceneObject::Create("o");
    Transform& t = o->transform();
    t.SetLocalEulerAngles({0, 90, 0});
    t.Rotate({1, 0, 0}, 10, Space::World); // pitch about world x while facing world +x: a roll
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.eulerAngles(), {0, 90, 10}, 1e-3f);

    t.SetLocalEulerAngles({0, 90, 0});
    t.Rotate({1, 0, 0}, 10, Space::Self); // about its own right: a pitch
    ExpectNear(t.eulerAngles(), {10, 90, 0}, 1e-3f);

    // Under a turned parent, world rotation adds on the outside.
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().SetLocalEulerAngles({0, 45, 0});
    SceneObject* child = SceneObject::Create("child", parent);
    child->transform().Rotate({0, 20, 0}, Space::World);
    ExpectNear(child->transform().eulerAngles(), {0, 65, 0}, 1e-3f);
    ExpectNear(child->transform().localEulerAngles(), {0, 20, 0}, 1e-3f);
}

TEST_F(Transforms, LookAtFacesThePointWithUpKeptUpright)
{
    SceneObject* o = SceneObject::Create("o");
    Transform& t = o->transform();
    t.localPosition = {1, 2, 3};
    t.LookAt({1, 2 + 10, 3 + 10});
    ExpectNear(t.forward(), Vector3(0, 1, 1).normalized());
    ExpectNear(t.eulerAngles(), {315, 0, 0}, 1e-3f);
    EXPECT_NEAR(t.right().y, 0.0f, 1e-5f) << "no roll";

    t.LookAt({-9, 2, 3});
    ExpectNear(t.eulerAngles(), {0, 270, 0}, 1e-3f);

    // Straight up: a pure pitch, right stays the world right.
    t.LookAt({1, 5, 3});
    ExpectNear(t.forward(), {0, 1, 0});
    ExpectNear(t.right(), {1, 0, 0});

    const Quaternion before = t.localRotation;
    t.LookAt(t.position()); // its own position: nothing to face
    EXPECT_EQ(t.localRotation, before);
}

TEST_F(Transforms, ReparentingKeepsWorldPlacementUnderRotatedScaledParents)
{
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().localPosition = {5, 0, 0};
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().localScale = {2, 2, 2};
    SceneObject* o = SceneObject::Create("o");
    o->transform().localPosition = {1, 2, 3};
    o->transform().SetLocalEulerAngles({10, 20, 0});

    o->transform().SetParent(&parent->transform());
    ExpectNear(o->transform().position(), {1, 2, 3});
    ExpectNear(o->transform().eulerAngles(), {10, 20, 0}, 1e-3f);
    ExpectNear(o->transform().lossyScale(), {1, 1, 1});
    ExpectNear(o->transform().localPosition, {-1.5f, 1, -2}); // (p - parent) turned back and halved

    o->transform().SetParent(nullptr);
    ExpectNear(o->transform().localPosition, {1, 2, 3});
    ExpectNear(o->transform().localEulerAngles(), {10, 20, 0}, 1e-3f);

    // A transform never goes under itself or under one of its own descendants; reparenting
    // without keeping the world placement keeps the local one.
    SceneObject* grandchild = SceneObject::Create("grandchild", SceneObject::Create("child", o));
    o->transform().SetParent(&o->transform());
    o->transform().SetParent(&grandchild->transform());
    EXPECT_EQ(o->transform().parent(), nullptr);
    EXPECT_EQ(grandchild->transform().parent()->parent(), &o->transform());
    grandchild->transform().SetParent(&grandchild->transform());
    EXPECT_EQ(grandchild->transform().parent()->gameObject().name(), "child");
    grandchild->transform().localPosition = {1, 0, 0};
    grandchild->transform().SetParent(&parent->transform(), false);
    ExpectNear(grandchild->transform().localPosition, {1, 0, 0});
    ExpectNear(grandchild->transform().position(), {5, 0, -2});
}

namespace
{
// The children's names in sibling order, read both through the list and by index.
std::string ChildNames(const Transform& i_Parent)
{
    std::string names, byIndex;
    for (const Transform* child : i_Parent.children())
        names += child->gameObject().name();
    for (int i = 0; i < i_Parent.childCount(); ++i)
    {
        byIndex += i_Parent.GetChild(i)->gameObject().name();
        EXPECT_EQ(i_Parent.GetChild(i)->GetSiblingIndex(), i);
    }
    EXPECT_EQ(names, byIndex);
    return names;
}
}

TEST_F(Transforms, SiblingOrderHoldsThroughDetachingMovingAndDestroyingAnyChild)
{
    SceneObject* parent = SceneObject::Create("parent");
    Transform& p = parent->transform();
    std::vector<SceneObject*> kids;
    for (const char* name : {"a", "b", "c", "d", "e"})
        kids.push_back(SceneObject::Create(name, parent));
    EXPECT_EQ(ChildNames(p), "abcde");

    kids[2]->SetParent(nullptr); // a middle child
    EXPECT_EQ(ChildNames(p), "abde");
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 0);
    kids[2]->SetParent(parent);
    EXPECT_EQ(ChildNames(p), "abdec") << "a returning child goes last";

    kids[4]->transform().SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(p), "eabdc");
    kids[4]->transform().SetSiblingIndex(3);
    EXPECT_EQ(ChildNames(p), "abdec");
    kids[0]->transform().SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(p), "bdeca");
    kids[2]->transform().SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(p), "cbdea");
    kids[3]->transform().SetAsLastSibling();
    kids[0]->transform().SetAsFirstSibling();
    EXPECT_EQ(ChildNames(p), "acbed");

    Object::Destroy(kids[1]); // "b", in the middle
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(ChildNames(p), "aced");
    EXPECT_EQ(p.Find("e"), &kids[4]->transform());

    // Unparenting every child while walking the list read before meets each of them once.
    int seen = 0;
    for (Transform* child : p.children())
    {
        child->SetParent(nullptr);
        ++seen;
    }
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(p.childCount(), 0);
    EXPECT_EQ(ChildNames(p), "");
    EXPECT_EQ(p.GetChild(0), nullptr);
}
