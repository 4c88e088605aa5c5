#include "RangeFixture.h"

#include "engine/physics/Physics.h"
#include "game/core/math/MathUtils.h"
#include "game/presentation/audio/SfxPlayer.h"

namespace
{
class Shots : public RangeFixture
{
protected:
    // Where the line from the marker (at d, raised by drop) to the next curve point meets the
    // target's plane.
    static float CurveY(Vector3 i_Aim, float i_D, float i_Drop, float i_DNext, float i_DropNext)
    {
        const Vector3 dir = i_Aim.normalized();
        const Vector3 a{dir.x * i_D, dir.y * i_D + i_Drop, dir.z * i_D};
        const Vector3 b{dir.x * i_DNext, dir.y * i_DNext + i_DropNext, dir.z * i_DNext};
        return a.y + (kTargetZ - a.z) / (b.z - a.z) * (b.y - a.y);
    }

    std::unique_ptr<ksTDSpeed> flat900 = Speeds(std::vector<int>(103, 900));
    std::unique_ptr<ksTDTrajectory> level = Drops(std::vector<int>(103, 0));
};
}

TEST_F(Shots, AimedShotsScoreTheZonesTheMaskSays)
{
    const struct Case
    {
        const char* what;
        int x, y;                  // mask pixel aimed at
        std::optional<Color> paint; // painted over the rings before the shot
        int decimals;
        bool hit;
        float score;
        bool perfect;
    } cases[] = {
        {"centre", 32, 32, {}, 0, true, 10, true},
        {"inner edge of zone 0", 35, 32, {}, 0, true, 10, true},
        {"outer side of that edge: zone 1", 36, 32, {}, 0, true, 9, false},
        {"zone 1 edge", 39, 32, {}, 0, true, 9, false},
        {"zone 2 past it", 32, 23, {}, 0, true, 8, false},
        {"zone 2 edge", 43, 32, {}, 0, true, 8, false},
        {"black rim: a hit worth nothing", 44, 32, {}, 0, true, 0, false},
        {"transparent corner: a miss", 62, 62, {}, 0, false, 0, false},
        {"exact pass before tolerance", 20, 20, Rgb(230, 20, 0), 0, true, 5, false},
        {"within 40/255 of zone 1", 20, 20, Rgb(0, 215, 0), 0, true, 9, false},
        {"41/255 away matches nothing", 20, 20, Rgb(0, 214, 0), 0, true, 0, false},
        {"near two zones, exact to none: the lower index", 20, 20, Rgb(240, 10, 0), 0, true, 10, true},
        {"2 decimals, blue 255", 20, 20, Rgb(0, 255, 255), 2, true, 9.99f, true},
        {"1 decimal, blue 255", 20, 20, Rgb(0, 255, 255), 1, true, 9.9f, true},
        {"3 decimals, blue 240", 20, 20, Rgb(0, 255, 240), 3, true, 9.396f, true},
        {"1 decimal, blue 233: the threshold itself is perfect", 20, 20, Rgb(0, 255, 233), 1, true, 9.1f, true},
        {"blue 229 never takes points away", 20, 20, Rgb(0, 255, 229), 2, true, 9, false},
        {"blue 0 never takes points away", 20, 20, Rgb(0, 255, 0), 1, true, 9, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Color before = mask->GetPixel(c.x, c.y);
        if (c.paint)
            mask->SetPixel(c.x, c.y, *c.paint);
        target->SetDecimalPoints(c.decimals);
        const size_t holes = target->holes().size();

        const Vector3 aim = PixelPoint(c.x + 0.5f, c.y + 0.5f);
        auto fired = Fire(aim, flat900.get(), level.get());
        ASSERT_TRUE(fired);
        const ksShotResults& r = fired->result;
        EXPECT_EQ(r.hit(), c.hit);
        EXPECT_FLOAT_EQ(r.score(), c.score);
        EXPECT_EQ(r.perfectHit(), c.perfect);
        EXPECT_NEAR(r.hitPoint().x, aim.x, 1e-3f);
        EXPECT_NEAR(r.hitPoint().y, aim.y, 1e-3f);
        EXPECT_NEAR(r.hitCoords().x, c.x + 0.5f, 0.05f) << "mask pixels";
        EXPECT_NEAR(r.hitCoordsNormalized().y, (c.y + 0.5f) / kMaskSize, 1e-3f);
        EXPECT_EQ(target->holes().size(), holes + (c.hit ? 1 : 0));
        mask->SetPixel(c.x, c.y, before);
    }
}

TEST_F(Shots, HitLeavesAHoleOnTheHolesPlaneAndPlaysTheHitSound)
{
    SceneObject* holeTemplate = SceneObject::Create("HoleTemplate");
    holeTemplate->transform().SetLocalEulerAngles({0, 0, 45});
    holeTemplate->AddComponent<ksTargetHole>();
    holeTemplate->SetActive(false);
    target->m_HoleTemplate = holeTemplate;
    const Vector3 aim = PixelPoint(32, 32);
    auto fired = Fire(aim, flat900.get(), level.get());
    ASSERT_TRUE(fired && fired->result.hit());
    ASSERT_EQ(target->holes().size(), 1u);
    SceneObject* hole = target->holes()[0].Get()->gameObject();
    EXPECT_EQ(hole->name(), "Hole");
    EXPECT_NE(hole, holeTemplate);
    EXPECT_TRUE(hole->activeInHierarchy());
    EXPECT_EQ(hole->transform().rotation(), Quaternion::identity()) << "placed with no rotation";
    EXPECT_EQ(hole->transform().parent(), &target->holesRoot()->transform());
    EXPECT_FLOAT_EQ(hole->transform().localPosition.z, 0.0f);
    EXPECT_NEAR(hole->transform().position().x, aim.x, 1e-3f);
    EXPECT_NEAR(hole->transform().position().z, kTargetZ + ksTargetObject::s_HoleOffset, 1e-4f) << "just in front of the face";
    EXPECT_EQ(SfxPlayer::Instance()->playingCount(), 1u);

    target->Clear();
    engine.Step(kFrame);
    EXPECT_TRUE(target->holes().empty());
    EXPECT_EQ(target->holesRoot()->transform().childCount(), 0);
}

TEST_F(Shots, MissesReportWhatTheyMet)
{
    // Wide of the target: nothing met.
    auto wide = Fire({30, 1, 100}, flat900.get(), level.get());
    ASSERT_TRUE(wide);
    EXPECT_FALSE(wide->result.hit());
    EXPECT_EQ(wide->result.hitPoint(), Vector3(0, 0, 0));

    // A wall in front of the target takes the bullet; the point is kept, the score is 0.
    SceneObject* wall = SceneObject::Create("wall");
    wall->transform().localPosition = {0, 1, 95};
    wall->transform().localScale = {10, 10, 0.2f};
    wall->AddComponent<BoxCollider>();
    auto blocked = Fire(PixelPoint(32, 32), flat900.get(), level.get());
    ASSERT_TRUE(blocked);
    EXPECT_FALSE(blocked->result.hit());
    EXPECT_NEAR(blocked->result.hitPoint().z, 94.9f, 1e-3f);
    EXPECT_EQ(blocked->result.hitCoordsNormalized(), Vector2(0, 0));
    Object::Destroy(wall);
    engine.Step(kFrame);

    // A target that is not the active one, and no active target at all.
    shot->SetActiveTarget(nullptr);
    auto inactive = Fire(PixelPoint(32, 32), flat900.get(), level.get());
    ASSERT_TRUE(inactive);
    EXPECT_FALSE(inactive->result.hit());
    EXPECT_NEAR(inactive->result.hitPoint().z, kTargetZ, 1e-3f);
    EXPECT_TRUE(target->holes().empty());

    // A target without a mask lets the bullet by: a miss, not a hit worth 0.
    shot->SetActiveTarget(target);
    target->SetMask(nullptr);
    auto unmasked = Fire(PixelPoint(32, 32), flat900.get(), level.get());
    ASSERT_TRUE(unmasked);
    EXPECT_FALSE(unmasked->result.hit());
    EXPECT_EQ(unmasked->result.hitCoords(), Vector2(0, 0));
    EXPECT_NEAR(unmasked->result.hitCoordsNormalized().x, 0.5f, 1e-3f);
    EXPECT_TRUE(target->holes().empty());

    // Without a drop table no second ray: every field zero.
    target->SetMask(mask);
    auto undropped = Fire(PixelPoint(32, 32), flat900.get(), nullptr);
    ASSERT_TRUE(undropped);
    EXPECT_FALSE(undropped->result.hit());
    EXPECT_EQ(undropped->result.hitPoint(), Vector3(0, 0, 0));
}

TEST_F(Shots, FlightTimeFollowsTheSpeedTableWithTheMinimumWait)
{
    const struct
    {
        float z;
        std::vector<int> speeds;
        float speedUp;
        float expected;
    } cases[] = {
        {300, std::vector<int>(103, 900), 0, 30 * 10.0f / 900},
        {600, std::vector<int>(103, 900), 0, 60 * 10.0f / 900},
        {95, {100, 200, 400, 500, 1000, 1000, 1000, 1000, 1000, 1}, 0, 0.1f + 0.05f + 0.025f + 0.02f + 5 * 0.01f},
        {9.9f, {1}, 0, 0},
        {30, {400, 400}, 100, 3 * 10.0f / 500}, // past the table the last value holds
        // Steps without a usable speed fly at the last usable one (the first for leading ones).
        {50, {0, -100, 500, -500, 1000}, 0, 3 * 0.02f + 0.02f + 0.01f},
        {40, {300, 300, 300, 300}, -400, 0}, // no usable step at all: no flight time
        {20, {}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ksShot::ComputeFlightTime(c.z, c.speeds, c.speedUp), c.expected, 1e-5f) << c.z;

    // Whole shots: the result arrives on the first frame at or after the flight time, and
    // never before 0.5 s.
    SceneObject* far = SceneObject::Create("far");
    far->transform().localPosition = {0, 50, 600};
    far->transform().localScale = {4, 4, 1};
    far->AddComponent<MeshCollider>();
    auto longShot = Fire({0, 50, 600}, flat900.get(), level.get());
    ASSERT_TRUE(longShot);
    EXPECT_GE(longShot->flight, 60 * 10.0 / 900 - 1e-4);
    EXPECT_LT(longShot->flight, 60 * 10.0 / 900 + kFrame + 1e-4);

    auto shortShot = Fire(PixelPoint(32, 32), flat900.get(), level.get());
    ASSERT_TRUE(shortShot);
    EXPECT_GE(shortShot->flight, 0.5 - 1e-4);
    EXPECT_LT(shortShot->flight, 0.5 + kFrame + 1e-4);

    // A table whose every step is unusable still gives a defined flight and a result.
    auto stalled = Speeds(std::vector<int>(103, 0));
    auto defined = Fire(PixelPoint(32, 32), stalled.get(), level.get());
    ASSERT_TRUE(defined);
    EXPECT_TRUE(defined->result.hit());
    EXPECT_LT(defined->flight, 0.5 + kFrame + 1e-4);

    // No speed table: no first ray, the marker stands at the first step and still hits close by.
    auto noSpeed = Fire(PixelPoint(32, 32), nullptr, level.get());
    ASSERT_TRUE(noSpeed);
    EXPECT_LT(noSpeed->flight, 0.5 + kFrame + 1e-4);
    EXPECT_NEAR(shot->trajectoryMarker()->transform().position().z, -0.3f, 1e-4f);
}

TEST_F(Shots, DropStepAndShiftFollowTheTable)
{
    const struct
    {
        float z;
        int count;
        float shift;
        int step;
        float shiftAfter;
    } cases[] = {
        {24.6f, 103, 5, 1, 5},  // 15 <= 24 but 25 > 24
        {14.0f, 103, 5, 0, 0},  // below 10 + shift: step 0 and the shift dropped
        {100.0f, 103, 0, 10, 0},
        {99.9f, 103, 0, 9, 0},  // the whole metres count
        {5000.0f, 3, 0, 2, 0},  // beyond the table: its last step
        {300.0f, 1, 3, 0, 0},
        {300.0f, 0, 3, 0, 0},
    };
    for (const auto& c : cases)
    {
        float shift = c.shift;
        EXPECT_EQ(ksShot::ChooseDropStep(c.z, c.count, shift), c.step) << c.z;
        EXPECT_EQ(shift, c.shiftAfter) << c.z;
    }
}

TEST_F(Shots, TheBulletLandsOnTheDropCurve)
{
    // Drop of 5/100 per step, target scale 1: at 100 m the marker stands at 99.7 m lowered by
    // 0.5 and faces the point at 110 m lowered by 0.55; aiming 16 pixels (0.5 units) high
    // brings the bullet down onto the centre.
    std::vector<int> drops(103);
    for (int i = 0; i < 103; ++i)
        drops[static_cast<size_t>(i)] = -5 * i;
    auto dropping = Drops(drops);
    const Vector3 aim = PixelPoint(32.5f, 48.5f);

    auto fired = Fire(aim, flat900.get(), dropping.get());
    ASSERT_TRUE(fired);
    EXPECT_NEAR(fired->result.hitPoint().y, CurveY(aim, 99.7f, -0.5f, 110, -0.55f), 1e-4f);
    EXPECT_TRUE(fired->result.hit());
    EXPECT_EQ(fired->result.score(), 10.0f);
    EXPECT_NEAR(fired->result.hitCoords().y, (fired->result.hitPoint().y - (kTargetY - 1.0f)) / 2.0f * kMaskSize, 1e-3f);

    // The applied scale scales the drop; the shift moves the curve's steps.
    target->SetAppliedScale(2);
    auto scaled = Fire(aim, flat900.get(), dropping.get(), 5);
    ASSERT_TRUE(scaled);
    // z = 100 with a shift of 5: step 9 (95 <= 100 < 105), marker at 94.7 m.
    EXPECT_NEAR(scaled->result.hitPoint().y, CurveY(aim, 94.7f, 2 * -0.45f, 105, 2 * -0.5f), 1e-4f);
}

TEST_F(Shots, ANewShotOrStopDropsTheShotInFlight)
{
    int calls = 0;
    shot->Shot({}, Vector3(0, 0, 1), flat900.get(), level.get(), 0, 0, [&](ksShotResults) { calls += 100; });
    engine.RunFrames(10, kFrame);
    shot->Shot({}, Vector3(0, 0, 1), flat900.get(), level.get(), 0, 0, [&](ksShotResults) { ++calls; });
    engine.RunFrames(80, kFrame);
    EXPECT_EQ(calls, 1);

    shot->Shot({}, Vector3(0, 0, 1), flat900.get(), level.get(), 0, 0, [&](ksShotResults) { ++calls; });
    EXPECT_TRUE(shot->isShooting());
    shot->Stop();
    engine.RunFrames(80, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shot->isShooting());

    // The tables are copied at the shot: freeing them while the bullet flies is harmless.
    auto temporary = Drops(std::vector<int>(103, 0));
    std::optional<ksShotResults> result;
    shot->Shot({}, PixelPoint(32, 32).normalized(), flat900.get(), temporary.get(), 0, 0, [&](ksShotResults r) { result = r; });
    temporary.reset();
    engine.RunFrames(80, kFrame);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->hit());
}

TEST(ShotScoring, DecimalsFromTheBlueByte)
{
    const struct
    {
        int blue;
        float one, two, three;
    } cases[] = {
        {229, -0.1f, -0.04f, -0.04f}, {230, 0, 0, 0}, {240, 0.3f, 0.39f, 0.396f}, {243, 0.5f, 0.51f, 0.514f}, {255, 0.9f, 0.99f, 0.99f},
    };
    for (const auto& c : cases)
    {
        const float f = ksShot::ComputeScoreFraction({0, 0, c.blue / 255.0f, 1});
        EXPECT_EQ(MathUtils::TruncateFloat(f, 1), c.one) << c.blue;
        EXPECT_EQ(MathUtils::TruncateFloat(f, 2), c.two) << c.blue;
        EXPECT_EQ(MathUtils::TruncateFloat(f, 3), c.three) << c.blue;
    }
    // The added decimals never go below 0.
    const std::vector<Color> zones = {{0, 1, 0, 1}};
    EXPECT_EQ(ksShot::ComputePixelScore({0, 1, 229 / 255.0f, 1}, zones, {9}, 2), 9.0f);
    EXPECT_EQ(ksShot::ComputePixelScore({0, 1, 1, 1}, zones, {9}, 2), 9.0f + 0.99f);
    EXPECT_EQ(ksShot::ComputePixelScore({0, 0, 0, 1}, zones, {9}, 2), 0.0f) << "opaque black";
    // Zones missing or of different lengths: nothing but the decimals.
    EXPECT_EQ(ksShot::ComputePixelScore({0, 1, 1, 1}, zones, {}, 1), 0.9f);
    EXPECT_EQ(ksShot::ComputeScore({0, 1, 0, 1}, {}, {}), 0.0f);
    EXPECT_TRUE(ksShot::CompareColorRG({200 / 255.0f, 0, 0, 1}, {160 / 255.0f, 40 / 255.0f, 0, 1}));
    EXPECT_FALSE(ksShot::CompareColorRG({200 / 255.0f, 0, 0, 1}, {159 / 255.0f, 0, 0, 1}));
}
