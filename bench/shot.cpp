// One shot's simulation and scoring against a range of targets, and one frame of the shooter
// rig while the player drags the aim with breathing and heartbeat on.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/gamedata/catalogue/ballistics/ksTDSpeed.h"
#include "game/gamedata/catalogue/ballistics/ksTDTrajectory.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/shooting/ksShot.h"
#include "game/match/shooting/ksTargetObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// Times a shot from firing to score, the colour lookup on its own, and one frame of the player's
// rig. Range paints a mask whose red channel tells the zone and whose blue channel carries the
// decimal, then registers the same zone colours on its targets, so Zone has to serve both sides. A
// shot's result comes through a callback during the engine step that follows it. The rig is wired
// up by hand, held in one long drag, and given a mouse move before each step.
constexpr int kMaskSize = 512;

// Red rises by 16/255 per zone, from 16/255 for zone 0 to 160/255 for zone 9, which leaves room
// for a small colour error without reaching the neighbouring zone.
Color Zone(int i_Index) { return {static_cast<float>(16 * (i_Index + 1)) / 255.0f, 0.0f, 0.0f, 1.0f}; }

// Ten targets at 50 m steps from 100 m, each a round 512 x 512 mask of ten zones with
// decimals (the fifth one shown), and the range's ground.
struct Range
{
    // Declared above the engine, which is given its address, so that it is built first and
    // destroyed last.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::shared_ptr<Texture> mask = std::make_shared<Texture>(kMaskSize, kMaskSize);
    std::unique_ptr<ksTDSpeed> speed = std::make_unique<ksTDSpeed>("speed");
    std::unique_ptr<ksTDTrajectory> drop = std::make_unique<ksTDTrajectory>("drop");
    ksShot* shot = nullptr;
    ksTargetObject* active = nullptr;

    Range()
    {
        for (int y = 0; y < kMaskSize; ++y)
            for (int x = 0; x < kMaskSize; ++x)
            {
                // Measured from pixel centres, hence the halves: the middle of a 512-pixel mask
                // lies at 256, on the border between pixels 255 and 256.
                const float d = std::hypot(x + 0.5f - 256.0f, y + 0.5f - 256.0f);
                const int ring = static_cast<int>(d / 25.0f);
                if (d > 250.0f)
                    mask->SetPixel(x, y, Color::clear());
                else
                {
                    // The innermost ring gets zone 9, worth 10 points, and the outermost zone 0,
                    // worth 1. The min holds the ring at 9 for a distance of exactly 250, which
                    // the test above lets through and which would give ring 10.
                    Color c = Zone(9 - std::min(ring, 9));
                    // Blue falls from 255 at a ring's inner edge towards 230 at its outer one. At
                    // a distance of 30 the remainder is 5, which gives 230 + 25 * 0.8 = 250.
                    c.b = (230.0f + 25.0f * (1.0f - std::fmod(d, 25.0f) / 25.0f)) / 255.0f;
                    mask->SetPixel(x, y, c);
                }
            }
        for (int i = 0; i <= 102; ++i)
        {
            // Entries stand at every 10 m up to 1020, well past the farthest target at 550. At 300
            // the speed is 810 and the drop -45, the figure the shot benchmark corrects its aim
            // by.
            speed->SetValue(i * 10, 900 - i * 3, false);
            drop->SetValue(i * 10, -(i * i) / 20, false);
        }
        SceneObject* ground = SceneObject::Create("Ground");
        ground->transform().localPosition = {0, -1, 500};
        ground->AddComponent<BoxCollider>()->size = {200, 0.1f, 1000};
        for (int t = 0; t < 10; ++t)
        {
            SceneObject* o = SceneObject::Create("Target_" + std::to_string(t));
            // Sideways the targets cycle through -4, 0 and 4. Target 4, the active one, lands at x
            // = 0 and z = 300, straight ahead of a shooter at the origin.
            o->transform().localPosition = {static_cast<float>(t % 3 - 1) * 4.0f, 1.0f, 100.0f + 50.0f * static_cast<float>(t)};
            o->transform().localScale = {2, 2, 1};
            o->AddComponent<MeshCollider>();
            auto* target = o->AddComponent<ksTargetObject>();
            target->SetMask(mask);
            target->SetNumZones(10);
            for (int z = 0; z < 10; ++z)
                target->SetZone(z, Zone(z), z + 1);
            target->SetDecimalPoints(1);
            target->SetAppliedScale(1);
            // The match shows one target at a time.
            if (t == 4)
                active = target;
            else
                o->SetActive(false);
        }
        shot = SceneObject::Create("Shot")->AddComponent<ksShot>();
        shot->SetActiveTarget(active);
        engine.Step(1.0f / 60.0f);
    }
};

void BM_ShotSimulationAndScoring(benchmark::State& state)
{
    Range range;
    const Vector3 at = range.active->transform().position();
    // Aim high by the drop at 300 m (45/100), so the bullet comes down onto the middle.
    const Vector3 direction = Vector3(at.x, at.y + 0.45f, at.z).normalized();
    int hits = 0;
    float score = 0.0f;
    for (auto _ : state)
    {
        range.shot->Shot({0, 0, 0}, direction, range.speed.get(), range.drop.get(), 0.0f, 0.0f, [&](ksShotResults r) {
            hits += r.hit() ? 1 : 0;
            score = r.score();
        });
        // One frame covers the flight: the result comes in it.
        range.engine.Step(1.0f);
        // Holes would pile up over millions of shots; the match keeps only a few.
        state.PauseTiming();
        range.active->Clear();
        state.ResumeTiming();
    }
    // Divided by the iterations, so 1 means that every shot hit; the score beside it is that of
    // the last shot alone.
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    state.counters["score"] = score;
}
BENCHMARK(BM_ShotSimulationAndScoring)->Unit(benchmark::kMicrosecond);

void BM_PixelScore(benchmark::State& state)
{
    std::vector<Color> zones;
    std::vector<int> points;
    for (int z = 0; z < 10; ++z)
    {
        zones.push_back(Zone(z));
        points.push_back(z + 1);
    }
    // Its red is 131/255, between 128/255 for zone 7 and 144/255 for zone 8 but far closer to the
    // first.
    const Color pixel{Zone(7).r + 3.0f / 255.0f, 0.0f, 243.0f / 255.0f, 1.0f}; // only the tolerance pass matches
    for (auto _ : state)
        benchmark::DoNotOptimize(ksShot::ComputePixelScore(pixel, zones, points, 2));
}
BENCHMARK(BM_PixelScore)->Unit(benchmark::kNanosecond);

// The rig as the game scene lays it out, aiming by a drag that sweeps back and forth.
void BM_RigFrame(benchmark::State& state)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Screen::SetSize(1280, 720);
    // A fixed seed gives each run the same random sequence, so runs can be compared.
    Random::InitState(11);
    SceneObject* root = SceneObject::Create("Player");
    SceneObject* aim = SceneObject::Create("Aim", root);
    // Arm hangs under Aim and the gun under Arm, so turning Aim carries both along, with the
    // recoil component on a node of its own below it.
    SceneObject* arm = SceneObject::Create("Arm", aim);
    auto* control = aim->AddComponent<ksCameraControl>();
    auto* breath = aim->AddComponent<ksBreath>();
    breath->m_Arm = arm;
    auto* recoil = arm->AddComponent<ksShotAnimation>();
    recoil->m_Arm = arm;
    SceneObject* gunNode = SceneObject::Create("Gun", arm);
    auto* gun = gunNode->AddComponent<ksGun>();
    gun->m_Sight = SceneObject::Create("Sight", gunNode)->AddComponent<SpriteRenderer>();
    auto* source = root->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("heartbeat", 1.0f);
    source->loop = true;
    auto* heartbeat = root->AddComponent<ksHeartbeat>();
    heartbeat->m_AudioSource = source;
    auto* player = root->AddComponent<ksPlayer>();
    player->m_Root = root;
    player->m_Arm = arm;
    player->m_CameraControl = control;
    player->m_Breath = breath;
    player->m_ShotAnimation = recoil;
    player->m_Heartbeat = heartbeat;
    player->m_Gun = gun;
    control->SetInertia(5, 3);
    control->SetRotationSpeed(0.05f);
    engine.Step(1.0f / 60.0f);
    player->LookAt({0, 1, 300});
    player->SetControlEnabled(true);
    player->SetBreathEnabled(true);
    player->SetHeartbeatEnabled(true);
    // The button goes down once and is not released, so all the moves in the loop belong to a
    // single drag.
    Input::InjectMouseButton(0, true, {200, 300});
    engine.Step(1.0f / 60.0f);

    int frame = 0;
    for (auto _ : state)
    {
        // x swings between 50 and 350 and y between 200 and 400, inside the 1280 x 720 screen. The
        // two rates differ, so the drag keeps changing direction instead of retracing one ellipse.
        const float x = 200.0f + 150.0f * std::sin(static_cast<float>(frame) * 0.05f);
        const float y = 300.0f + 100.0f * std::cos(static_cast<float>(frame) * 0.03f);
        Input::InjectMouseMove({x, y});
        engine.Step(1.0f / 60.0f);
        ++frame;
    }
    benchmark::DoNotOptimize(player->rotation());
}
BENCHMARK(BM_RigFrame)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
