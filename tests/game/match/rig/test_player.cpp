/*
 * Tests the player rig as a whole: a weapon id and upgrade levels go in, and the sight, scope,
 * sound, aiming feel, recoil and bullet flight come out. The fixture parses a small catalogue,
 * registers an asset pack and wires the scene by hand before it activates the rig and steps one
 * frame. The tests then call the player, inject mouse input and step the engine on a manual clock,
 * reading results from the parts the player drives. Catalogue and pack have to be in place before
 * SetWeapon, which looks its records up there.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Screen.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/catalogue/weapons/ksTDPrecision.h"
#include "game/gamedata/catalogue/weapons/ksTDRange.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/shooting/ksShot.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"

#include "tests/game/match/rig/RigTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

using nlohmann::json;

namespace
{
using RigTest::kFrame;
using RigTest::Signed;

// The rig as the game scene lays it out, with a small catalogue of two weapons and the iron
// pack holding the first one's sight and sound.
class Rig : public ::testing::Test
{
protected:
    // The process id and the test's name keep runs at the same time from sharing one preferences
    // file.
    std::filesystem::path m_Dir = std::filesystem::temp_directory_path() /
                                  ("ks_rig_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The engine holds this clock's address, so the clock is declared first and destroyed last.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Material lens0{nullptr}, lens1{nullptr};
    std::shared_ptr<Sprite> sightPicture = Sprite::Create(std::make_shared<Texture>(512, 512));
    std::shared_ptr<AudioClip> shotSound = AudioClip::Create("shot_w1", 0.3f);
    AssetPackDescriptor ironPack{"ironweapons"};

    // Filled in by SetUp and not deleted by the fixture; the tests use them to look past the
    // player at the single parts.
    ksPlayer* player = nullptr;
    SceneObject* root = nullptr;
    SceneObject* arm = nullptr;
    ksCameraControl* control = nullptr;
    ksBreath* breath = nullptr;
    ksShotAnimation* recoil = nullptr;
    ksGun* gun = nullptr;
    AudioSource* heart = nullptr;

    void SetUp() override
    {
        KeyValueStore::UseSharedFile((m_Dir / "prefs.json").string());
        GameSettings::InitializeMain();
        ksPlayFabManager::InitializeMain();
        // Numbers are written as strings here, as the parser has to accept them. Each min and max
        // pair names the ends of an upgrade ladder in another table. W2 leaves nearly everything
        // out, so that missing fields are covered too.
        const json weapons = json::array({
            {{"id", "W1"}, {"category", "iron"}, {"sightid", "S1"}, {"sfx", "shot_w1"}, {"trajectory", "T1"}, {"speed", "V1"},
             {"precisionmin", "P1"}, {"precisionmax", "P2"}, {"rangemin", "R1"}, {"rangemax", "R2"}, {"zoommin", "Z1"},
             {"zoommax", "Z2"}, {"reliabilitymin", "L1"}, {"reliabilitymax", "L1"}, {"maintenance", "20"}, {"timemin", "30"},
             {"timestep", "2"}, {"timetotstep", "5"}},
            {{"id", "W2"}, {"category", "tele"}, {"sightid", "S2"}},
        });
        // The rig takes rotation speed and inertia at a hundredth of these values: 20 becomes 0.2
        // and 600 becomes 6.
        const json precisions = json::array({
            {{"id", "P1"}, {"speedclamp", "50"}, {"rotationspeed", "20"}, {"inerziatouch", "600"}, {"inerziarelease", "300"},
             {"ampnoisemin", "0.5"}, {"ampnoisemax", "2"}, {"waitnoisemin", "0.1"}, {"waitnoisemax", "0.3"},
             {"noisemovetime", "1.5"}, {"noisemovespeed", "3"}},
            {{"id", "P2"}, {"speedclamp", "80"}, {"rotationspeed", "10"}},
        });
        // Two rows share the table: T1 holds the drop and V1 the speed, with one column for each
        // 10 m.
        json trajectory = json::array({{{"id", "T1"}}, {{"id", "V1"}}});
        for (int d = 0; d <= 1020; d += 10)
        {
            // The drop is in hundredths: the column for 90 m holds -9, which the shot test reads
            // as 0.09 down. The speed stays at 800 throughout, so a wrong column shows up in the
            // drop alone.
            trajectory[0][std::to_string(d)] = std::to_string(-d / 10);
            trajectory[1][std::to_string(d)] = "800";
        }
        const std::vector<PlayFabEntry> entries = {
            {"Weapons", weapons.dump()},
            {"WeaponPrecision", precisions.dump()},
            {"WeaponRange", json::array({{{"id", "R1"}, {"speedup", "100"}, {"trajectoryshift", "2"}}, {{"id", "R2"}}}).dump()},
            {"WeaponZoom", json::array({{{"id", "Z1"}, {"realvalue", "4"}}, {{"id", "Z2"}, {"realvalue", "2,5"}}}).dump()},
            {"WeaponReliability", json::array({{{"id", "L1"}}}).dump()},
            {"Sight", json::array({{{"id", "S1"}, {"icon", "sight_iron_1"}, {"center_x", 300}, {"center_y", 200}, {"zoommasksize", "1"}},
                                   {{"id", "S2"}, {"icon", "sight_tele_1"}}}).dump()},
            {"MinMaxValue", json::array({{{"id", "Recoil"}, {"min", "1"}, {"max", "5"}}, {{"id", "SpeedRecoil"}, {"min", "0"}, {"max", "1000"}}}).dump()},
            {"WeaponTrajectory", trajectory.dump()},
        };
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty catalogue; the parse error is printed with it.
        ASSERT_TRUE(ksPlayFabManager::titleDataMain()->ParseTitleData(entries)) << ksPlayFabManager::titleDataMain()->lastParseError();
        // The entry names have to match the sight record's icon and the weapon record's sfx, since
        // those strings are what the lookup has to go by.
        ironPack.AddEntry("sight_iron_1", sightPicture);
        ironPack.AddEntry("shot_w1", shotSound);
        AssetPackManager::AddAssetPackMain(&ironPack);

        Screen::SetSize(1000, 600);
        root = SceneObject::Create("Player");
        // The rig stays inactive until all references between its parts are set, so that
        // activating it at the end of SetUp meets a complete rig and not null pointers.
        root->SetActive(false);
        SceneObject* aim = SceneObject::Create("Aim", root);
        arm = SceneObject::Create("Arm", aim);
        control = aim->AddComponent<ksCameraControl>();
        breath = aim->AddComponent<ksBreath>();
        breath->m_Arm = arm;
        recoil = arm->AddComponent<ksShotAnimation>();
        recoil->m_Arm = arm;
        SceneObject* gunNode = SceneObject::Create("Gun", arm);
        gun = gunNode->AddComponent<ksGun>();
        gun->m_Sight = SceneObject::Create("Sight", gunNode)->AddComponent<SpriteRenderer>();
        gun->m_Scope = SceneObject::Create("Scope", gunNode)->AddComponent<Renderer>();
        gun->m_ScopeCamera = SceneObject::Create("ScopeCamera", gunNode)->AddComponent<Camera>();
        gun->m_ScopeMaterials = {&lens0, &lens1};
        heart = root->AddComponent<AudioSource>();
        heart->clip = AudioClip::Create("heartbeat", 1.0f);
        heart->loop = true;
        auto* heartbeat = root->AddComponent<ksHeartbeat>();
        heartbeat->m_AudioSource = heart;
        player = root->AddComponent<ksPlayer>();
        player->m_Root = root;
        player->m_Arm = arm;
        player->m_CameraControl = control;
        player->m_Breath = breath;
        player->m_ShotAnimation = recoil;
        player->m_Heartbeat = heartbeat;
        player->m_Gun = gun;
        // Lifts the rig off the origin, so that position() and rootPosition() have a height to
        // report. Tests that reckon with lines from the origin set it back to zero.
        root->transform().localPosition = {0, 1.5f, 0};
        root->SetActive(true);
        // Lets the components start before a test touches them. The aim is levelled when it
        // starts, which would otherwise undo a rotation set by the test.
        engine.Step(kFrame);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }
};
}

TEST_F(Rig, SetWeaponPutsTheWeaponsRecordsSightZoomAndFeelInPlay)
{
    // The last level belongs to the time alone and is set apart from the others, so that a mix-up
    // of the arguments shows.
    player->SetWeapon("W1", 0, 0, 0, 0, 2);
    EXPECT_EQ(player->weaponCategory(), Kestrune::GameCategory::Iron);
    EXPECT_EQ(player->weaponAssetPack(), "ironweapons");
    ASSERT_TRUE(player->weaponTrajectory() && player->weaponSpeed());
    EXPECT_EQ(player->weaponSpeed()->GetValueByIndex(0), 800);
    EXPECT_EQ(player->weaponPrecisionId(), "P1");
    EXPECT_EQ(player->weaponRangeId(), "R1");
    EXPECT_EQ(player->weaponZoomId(), "Z1");
    EXPECT_EQ(player->weaponReliabilityId(), "L1");
    // 30 at level 0 plus 2 for each of two levels.
    EXPECT_FLOAT_EQ(player->weaponTime(), 34.0f);
    EXPECT_EQ(player->weaponMaintenance(), 20);
    EXPECT_FLOAT_EQ(player->weaponRange()->trajectoryShift(), 2.0f);

    // The gun: the sight at its centre, the sound, the scope at zoom 4 with lens 1.
    EXPECT_EQ(gun->m_Sight->sprite, sightPicture);
    // The offset puts the sight's centre, given in pixels, on the node: half of the 512 pixels
    // less the centre, at 100 pixels a unit, (256 - 300) / 100 = -0.44. The vertical axis runs the
    // other way: (200 - 256) / 100 = -0.56.
    EXPECT_NEAR(gun->m_Sight->transform().localPosition.x, -0.44f, 1e-5f);
    EXPECT_NEAR(gun->m_Sight->transform().localPosition.y, -0.56f, 1e-5f);
    EXPECT_EQ(gun->sfx(), shotSound);
    EXPECT_TRUE(gun->m_Scope->gameObject()->activeSelf());
    // The sight record's zoommasksize of 1 is the index into m_ScopeMaterials.
    EXPECT_EQ(gun->m_Scope->sharedMaterial(), &lens1);
    // The field of view is 45 degrees divided by the zoom: 45 / 4 = 11.25 here and 45 / 2.5 = 18
    // after the upgrade below.
    EXPECT_FLOAT_EQ(gun->m_ScopeCamera->fieldOfView, 11.25f);

    // The feel from the precision record and the recoil bounds.
    EXPECT_EQ(control->m_MaxSpeed, 50.0f);
    EXPECT_FLOAT_EQ(control->m_RotationSpeed, 0.2f);
    EXPECT_FLOAT_EQ(control->m_IntertiaTouch, 6.0f);
    EXPECT_FLOAT_EQ(control->m_IntertiaRelease, 3.0f);
    EXPECT_FLOAT_EQ(breath->m_AmplitudeMin, 0.5f);
    EXPECT_FLOAT_EQ(breath->m_AmplitudeMax, 2.0f);
    EXPECT_FLOAT_EQ(breath->m_WaitTimeMax, 0.3f);
    EXPECT_FLOAT_EQ(breath->m_MovementTime, 1.5f);
    EXPECT_FLOAT_EQ(breath->m_MovementSpeed, 3.0f);
    // Half way between speeds 0 and 1000 gives half way between kicks 1 and 5: 1 + 4 * 0.5 = 3.
    EXPECT_FLOAT_EQ(recoil->ComputeKick(500), 3.0f);

    // Another step walks the ladders; the zoom of 2,5 reads as 2.5.
    player->SetWeapon("W1", 1, 1, 1, 0, 0);
    EXPECT_EQ(player->weaponPrecisionId(), "P2");
    EXPECT_FLOAT_EQ(gun->m_ScopeCamera->fieldOfView, 18.0f);
    EXPECT_FLOAT_EQ(control->m_RotationSpeed, 0.1f);
}

TEST_F(Rig, AnUnknownWeaponLeavesEveryRecordMissingAndTheFeelAsItWas)
{
    // A known weapon goes first, so that the next call has a sprite, a sound and records to clear.
    // Without it the checks for missing values would pass on a fresh rig.
    player->SetWeapon("W1", 0, 0, 0, 0, 0);
    player->SetWeapon("nope", 3, 3, 3, 3, 3);
    EXPECT_EQ(player->weaponCategory(), Kestrune::GameCategory::None);
    EXPECT_EQ(player->weaponAssetPack(), "");
    EXPECT_FALSE(player->weaponSpeed());
    EXPECT_EQ(player->weaponPrecisionId(), "");
    EXPECT_EQ(player->weaponTime(), 0.0f);
    EXPECT_FALSE(gun->m_Sight->sprite);
    EXPECT_FALSE(gun->sfx());
    EXPECT_FALSE(gun->m_Scope->gameObject()->activeSelf()) << "zoom 0: scope off";
    EXPECT_EQ(control->m_MaxSpeed, 50.0f) << "the previous weapon's feel stays";

    // A weapon whose sight is not in any pack: empty sight centred at (0, 0).
    player->SetWeapon("W2", 0, 0, 0, 0, 0);
    EXPECT_EQ(player->weaponAssetPack(), "teleweapons");
    EXPECT_FALSE(gun->m_Sight->sprite);
    // With no centre in the record the offset is (256 - 0) / 100 = 2.56. The half size of 256 thus
    // holds even when there is no sprite to measure.
    EXPECT_NEAR(gun->m_Sight->transform().localPosition.x, 2.56f, 1e-5f);

    // After the catalogue is emptied the records read as missing instead of dangling.
    player->SetWeapon("W1", 0, 0, 0, 0, 0);
    // The player must look its records up again on each request, because the catalogue can be
    // emptied or loaded anew while a weapon is set.
    ksPlayFabManager::titleDataMain()->ClearData();
    EXPECT_FALSE(player->weaponSpeed());
    EXPECT_FALSE(player->weaponTrajectory());
    EXPECT_EQ(player->weaponRangeId(), "");
}

TEST_F(Rig, AimingByADragMovesTheArmWithinItsLimitsAndTheShotFollowsIt)
{
    // The breath draws its targets at random, so a fixed seed gives the same sway in each run.
    Random::InitState(7);
    player->SetWeapon("W1", 0, 0, 0, 0, 0);
    // The point lies at the rig's own height, so the aim begins level and both limits are equally
    // far away on either side.
    player->LookAt({0, 1.5f, 100});
    player->SetControlEnabled(true);
    player->SetBreathEnabled(true);
    player->SetHeartbeatEnabled(true);
    EXPECT_TRUE(heart->isPlaying());

    // A scripted drag, right and up, on the left half.
    Vector2 p{100, 100};
    Input::InjectMouseButton(0, true, p);
    // Gives the press a frame of its own, so that the first move is measured from the place of the
    // press.
    engine.Step(kFrame);
    for (int i = 0; i < 120; ++i)
    {
        p += Vector2(15, 10);
        if (p.x > 480)
            p.x = 100; // a new drag from the left edge
        Input::InjectMouseMove(p);
        engine.Step(kFrame);
        // Euler angles read back between 0 and 360, so an aim raised by 10 degrees is 350 here.
        // Without Signed it would break the limit check.
        const Vector3 aim = control->transform().localEulerAngles();
        ASSERT_LE(std::fabs(Signed(aim.x)), 12.0f + 1e-3f);
        ASSERT_LE(std::fabs(Signed(aim.y)), 20.0f + 1e-3f);
        // The breath sways the arm on top of the aim by up to its largest amplitude (2 degrees).
        const Vector3 world = player->rotation();
        ASSERT_LE(std::fabs(Signed(world.x)), 12.0f + 2.0f + 1e-3f);
        ASSERT_LE(std::fabs(Signed(world.y)), 20.0f + 2.0f + 1e-3f);
    }
    Input::InjectMouseButton(0, false, p);
    engine.Step(kFrame);
    const Vector3 aim = control->transform().localEulerAngles();
    // The bounds are loose on purpose: inertia and the limits shape the final angle, so what
    // counts is the direction. Raising the aim gives a negative pitch.
    EXPECT_GT(Signed(aim.y), 5.0f) << "dragged right";
    EXPECT_LT(Signed(aim.x), -5.0f) << "dragged up";

    // The arm's position and direction are the shot's.
    EXPECT_EQ(player->position(), Vector3(0, 1.5f, 0));
    EXPECT_NEAR(player->direction().magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(player->rootPosition(), Vector3(0, 1.5f, 0));

    // Everything off: the aim keeps its rotation and has no velocity.
    player->SetControlEnabled(false);
    player->SetBreathEnabled(false);
    player->SetHeartbeatEnabled(false);
    EXPECT_FALSE(heart->isPlaying());
    const Quaternion before = control->transform().localRotation;
    // Half a second is long enough for any velocity left over from the drag to show as a turn.
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(control->transform().localRotation, before);
    EXPECT_EQ(control->m_LastVelocity, Vector3(0, 0, 0));
}

TEST_F(Rig, LookAtTargetAimsBelowItsCentreWithinOneScaleUnitToEitherSide)
{
    SceneObject* t = SceneObject::Create("Target_0");
    t->transform().localPosition = {0, 2, 300};
    auto* target = t->AddComponent<ksTargetObject>();
    target->SetAppliedScale(1);
    // From the origin the line of aim is a plain multiple of the direction, which the scaling to
    // the target's depth below depends on.
    root->transform().localPosition = {0, 0, 0};
    Random::InitState(3);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 200; ++i)
    {
        player->LookAtTarget(target);
        const Vector3 d = player->direction();
        // Stretches the direction until it reaches the target's plane at 300 m. The height there
        // has to be 1: the centre at 2 less one scale unit.
        const Vector3 at = d * (300.0f / d.z);
        EXPECT_NEAR(at.y, 1.0f, 1e-2f);
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
        // The whole aim goes into the control's node. A rotation left on the arm would be added on
        // top of it.
        EXPECT_EQ(arm->transform().localRotation, Quaternion::identity()) << "the arm is levelled";
    }
    EXPECT_GE(minX, -1.0f - 1e-2f);
    EXPECT_LE(maxX, 1.0f + 1e-2f);
    // The spread must be used nearly to its edges; an aim that merely stayed close to the centre
    // would pass the two checks before this one.
    EXPECT_LT(minX, -0.8f);
    EXPECT_GT(maxX, 0.8f);
    // A missing target has to be accepted without a crash; nothing more is checked.
    player->LookAtTarget(nullptr);

    // The replayed aim: the arm's world angles come back as they were set.
    player->SetRotation({350, 10, 0});
    EXPECT_NEAR(player->rotation().x, 350.0f, 1e-3f);
    EXPECT_NEAR(player->rotation().y, 10.0f, 1e-3f);
}

TEST_F(Rig, RecoilAndGunAnimationsReachTheirCallbacks)
{
    player->SetWeapon("W1", 0, 0, 0, 0, 0);
    int done = 0;
    player->PlayShotAnimation(static_cast<float>(player->weaponSpeed()->GetValueByIndex(0)), [&] { ++done; });
    engine.RunFrames(3, 0.02f);
    // After 0.06 s of the 0.1 s the arm is 0.01 s past the top of the kick, a fifth of the way
    // back. The eased return leaves 1 - 0.2 * 0.2 = 0.96 of 4.2, about 4.03 degrees.
    EXPECT_NEAR(Signed(arm->transform().localEulerAngles().x), -(1 + 4 * 0.8f) * (1 - 0.2f * 0.2f), 0.05f) << "800 of 1000: a kick of 4.2";
    // Brings the total to 0.16 s, well past the end of the recoil, so the callback must have come,
    // and once.
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(done, 1);

    player->AnimateGunIn([&] { ++done; });
    engine.Step(kFrame);
    EXPECT_EQ(done, 2) << "a gun without an animator calls back at once";
    player->m_Gun = nullptr;
    player->AnimateGunOut([&] { ++done; });
    EXPECT_EQ(done, 3) << "no gun: at once, so the flow goes on";
    // The gun is still null here, so both calls have to cope with its absence.
    player->PlayShotSfx();
    player->SetVisible(true);
}

TEST_F(Rig, ShotsAtKnownAimAnglesFallByTheWeaponsTables)
{
    // A face 2 x 2 at 100 m whose mask scores 10 on its upper half and 5 below.
    root->transform().localPosition = {0, 0, 0};
    auto mask = std::make_shared<Texture>(8, 8);
    // The rows from 4 up are the face's upper half, so the border between the scores lies at
    // height 0, where a small drop decides the score.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            mask->SetPixel(x, y, y >= 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    SceneObject* face = SceneObject::Create("Target_0");
    face->transform().localPosition = {0, 0, 100};
    // The face reaches from -1 to 1 in height, so a hit above 1 is a miss.
    face->transform().localScale = {2, 2, 1};
    face->AddComponent<MeshCollider>();
    auto* target = face->AddComponent<ksTargetObject>();
    target->SetMask(mask);
    target->SetNumZones(2);
    target->SetZone(0, {1, 0, 0, 1}, 10);
    target->SetZone(1, {0, 1, 0, 1}, 5);
    auto* shot = SceneObject::Create("Shot")->AddComponent<ksShot>();
    shot->SetActiveTarget(target);
    player->SetWeapon("W1", 0, 0, 0, 0, 0); // drop of 1/100 per step, speed 800 + 100, shift 2

    const struct
    {
        float aimHeight; // where the aim line crosses the face, above its middle
        float score;
    } cases[] = {{0.0f, 5}, {0.1f, 10}, {-0.5f, 5}, {1.2f, 0}};
    // The drop at 100 m is about 0.098. An aim at 0 thus lands in the lower half, one at 0.1 just
    // 0.002 above the middle, and one at 1.2 at 1.1, over the top edge.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.aimHeight);
        // A positive height needs a negative pitch; the factor turns radians into degrees.
        const float pitch = -std::atan2(c.aimHeight, 100.0f) * 57.29578f;
        player->SetRotation({pitch < 0 ? pitch + 360 : pitch, 0, 0});
        std::optional<ksShotResults> result;
        const double start = engine.time();
        double flight = 0;
        const ksTDRange* range = player->weaponRange();
        shot->Shot(player->position(), player->direction(), player->weaponSpeed(), player->weaponTrajectory(), range->trajectoryShift(),
                   range->speedUp(), [&](ksShotResults r) {
                       result = r;
                       flight = engine.time() - start;
                   });
        // The callback writes to locals of this pass, so the loop steps until the result has
        // arrived. The step limit turns a lost callback into a failed assertion instead of a hang.
        engine.StepUntil([&] { return result.has_value(); }, 200, 0.01f);
        ASSERT_TRUE(result);
        // The flight alone would take 100 / 900 = 0.11 s, so the wait of 0.5 s decides. The small
        // tolerance covers the sum of the frame times.
        EXPECT_GE(flight, 0.5 - 1e-6) << "100 m at 900 m/s is under the minimum wait";
        EXPECT_EQ(result->score(), c.score);
        // A shot past the face has no hit point on it to compare.
        if (c.score == 0)
            continue;
        // Step 9 (92 <= 100 < 102): the marker 0.09 down at 91.7 m, facing 0.1 down at 102 m.
        const Vector3 d = player->direction();
        const float y0 = d.y * 91.7f - 0.09f, z0 = d.z * 91.7f;
        const float y1 = d.y * 102.0f - 0.1f, z1 = d.z * 102.0f;
        // The hit lies on the straight piece between the two points, at the share of the way where
        // its depth is 100. For a nearly level shot that is 8.3 / 10.3, about 0.81.
        EXPECT_NEAR(result->hitPoint().y, y0 + (100.0f - z0) / (z1 - z0) * (y1 - y0), 1e-4f);
    }
}
