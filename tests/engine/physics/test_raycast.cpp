#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace
{
class Raycasts : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};

    // A quad face of the given size standing at the point, facing the shooter at the origin.
    SceneObject* Face(Vector3 i_At, float i_Size, int i_Layer = 0)
    {
        SceneObject* o = SceneObject::Create("face");
        o->transform().localPosition = i_At;
        o->transform().localScale = {i_Size, i_Size, 1};
        o->SetLayer(i_Layer);
        o->AddComponent<MeshCollider>();
        return o;
    }
};
}

TEST_F(Raycasts, QuadReportsPointDistanceAndTextureCoordinates)
{
    SceneObject* face = Face({0, 1, 50}, 2);
    const struct
    {
        Vector3 direction;
        bool hit;
        Vector2 uv;
    } cases[] = {
        {{0, 1, 50}, true, {0.5f, 0.5f}},        // centre
        {{-1, 0, 50}, true, {0.0f, 0.0f}},       // bottom left corner
        {{0.5f, 1.5f, 50}, true, {0.75f, 0.75f}},
        {{1.01f, 1, 50}, false, {}},             // just past the right edge
        {{0, 1, -50}, false, {}},                // behind the shooter
    };
    for (const auto& c : cases)
    {
        RaycastHit hit;
        const bool met = Physics::Raycast({0, 0, 0}, c.direction, hit, 3000);
        ASSERT_EQ(met, c.hit) << c.direction.x << "," << c.direction.y;
        if (!met)
            continue;
        EXPECT_EQ(hit.gameObject(), face);
        EXPECT_NEAR(hit.point.z, 50.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, c.direction.magnitude(), 1e-3f);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << "faces the ray";
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 50}, hit, 49.0f)) << "out of reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
}

TEST_F(Raycasts, NearestHitWinsLayersFilterInactiveAndDisabledAreSkipped)
{
    SceneObject* far = Face({0, 0, 100}, 10);
    SceneObject* nearOnLayer3 = Face({0, 0, 40}, 10, 3);
    SceneObject* box = SceneObject::Create("box");
    box->transform().localPosition = {0, 0, 70};
    box->transform().localScale = {4, 4, 4};
    box->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), nearOnLayer3);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, ~(1 << 3)));
    EXPECT_EQ(hit.gameObject(), box);
    EXPECT_NEAR(hit.distance, 68.0f, 1e-3f) << "the near face of the 4-unit box";
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.textureCoord, Vector2(0, 0)) << "a box reports no texture coordinates";

    box->SetActive(false);
    nearOnLayer3->GetComponent<MeshCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), far);
}

TEST_F(Raycasts, RotatedAndScaledQuadMapsTheTextureOverItsWorldFace)
{
    // Turned to face +x from the side, 4 wide and 2 high.
    SceneObject* face = SceneObject::Create("face");
    face->transform().localPosition = {20, 0, 0};
    face->transform().SetLocalEulerAngles({0, 90, 0});
    face->transform().localScale = {4, 2, 1};
    face->AddComponent<MeshCollider>();

    RaycastHit hit;
    // Own x runs along world -z once turned; so world z = -1 is own x = 0.25 (u = 0.75).
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, -1}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 20.0f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.distance, 20.0f, 1e-4f);
}

TEST_F(Raycasts, ABoxDeepInATurnedAndScaledChainIsMetWhereItsWorldFaceIs)
{
    // The parent doubles and turns a quarter right; the child stands 5 ahead of it (10 in the
    // world, so at x = 20) and is three times as tall: a box 2 deep along z, 6 high.
    SceneObject* parent = SceneObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().localScale = {2, 2, 2};
    SceneObject* child = SceneObject::Create("child", parent);
    child->transform().localPosition = {0, 0, 5};
    child->transform().localScale = {1, 3, 1};
    child->AddComponent<BoxCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 2.9f, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), child);
    EXPECT_NEAR(hit.point.x, 20.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({20, 3.1f, -10}, {0, 0, 1}, hit)) << "above the world top at 3";
    child->transform().localScale = {1, 0, 1};
    EXPECT_FALSE(Physics::Raycast({20, 0, -10}, {0, 0, 1}, hit)) << "a flattened box meets nothing";
}

TEST_F(Raycasts, EqualDistancesGoToTheColliderCreatedFirstWhateverItsClass)
{
    Face({0, 0, 100}, 10); // the face class is seen first
    SceneObject* box = SceneObject::Create("box");
    box->transform().localPosition = {0, 0, 51};
    box->transform().localScale = {2, 2, 2};
    box->AddComponent<BoxCollider>();
    Face({0, 0, 50}, 10); // level with the box's near face, made after it

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 50.0f);
    EXPECT_EQ(hit.gameObject(), box);
}
