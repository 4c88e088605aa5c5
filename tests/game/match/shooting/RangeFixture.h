/*
 * Builds the scene that the shooting tests fire into and runs single shots through it. SetUp
 * paints the mask, sets up the target with its four zones and makes it the shot's active target. A
 * test picks an aim with PixelPoint, builds tables with Speeds and Drops, and passes them to Fire,
 * which steps the engine until the callback delivers a result. Shots within one test share the
 * target, so holes and changed settings carry over; gtest builds a new fixture for the next test.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/catalogue/ballistics/ksTDSpeed.h"
#include "game/gamedata/catalogue/ballistics/ksTDTrajectory.h"
#include "game/match/shooting/ksShot.h"
#include "game/match/shooting/ksTargetObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

// A range with one target face 2 x 2 units at (0, 1, 100), facing the shooter at the origin,
// its 64 x 64 mask painted in square rings: zone 0 (10 points) in the middle, zone 1 (9),
// zone 2 (8), then an opaque black rim and transparent corners.
class RangeFixture : public ::testing::Test
{
protected:
    static constexpr int kMaskSize = 64;
    static constexpr float kTargetZ = 100.0f;
    static constexpr float kTargetY = 1.0f;
    static constexpr float kFrame = 0.01f;

    // The engine is given the clock's address, so the clock is declared first: members are built
    // in this order and destroyed in reverse.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Material targetMaterial{nullptr};
    std::shared_ptr<Texture> mask = std::make_shared<Texture>(kMaskSize, kMaskSize);
    std::shared_ptr<Texture> face = std::make_shared<Texture>(kMaskSize, kMaskSize);
    ksTargetObject* target = nullptr;
    ksShot* shot = nullptr;

    static Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    void SetUp() override
    {
        for (int y = 0; y < kMaskSize; ++y)
            for (int x = 0; x < kMaskSize; ++x)
            {
                // Taking the larger offset makes the rings square. Column 35 gives 3.5 - 0.5 = 3,
                // still zone 0; column 36 gives 4 and starts zone 1. The rim is columns 44 and 45,
                // and 46 onwards is transparent.
                const float d = std::max(std::fabs(x - 31.5f), std::fabs(y - 31.5f)) - 0.5f;
                Color c = d < 4 ? Rgb(255, 0, 0) : d < 8 ? Rgb(0, 255, 0) : d < 12 ? Rgb(255, 255, 0) : d < 14 ? Rgb(0, 0, 0) : Color::clear();
                mask->SetPixel(x, y, c);
            }
        SceneObject* o = SceneObject::Create("Target_0");
        o->transform().localPosition = {0, kTargetY, kTargetZ};
        o->transform().localScale = {2, 2, 1};
        o->AddComponent<MeshCollider>();
        o->AddComponent<Renderer>()->materials = {&targetMaterial};
        target = o->AddComponent<ksTargetObject>();
        target->SetTexture(face);
        target->SetMask(mask);
        target->SetHitSfx(AudioClip::Create("hit", 0.2f));
        target->SetNumZones(4);
        target->SetZone(0, Rgb(255, 0, 0), 10);
        target->SetZone(1, Rgb(0, 255, 0), 9);
        target->SetZone(2, Rgb(255, 255, 0), 8);
        // No ring has this colour. A test paints it to show that an exact match wins over a near
        // one: 5 points, not 10.
        target->SetZone(3, Rgb(230, 20, 0), 5); // within 40/255 of zone 0
        target->SetReferenceDistance(kTargetZ);
        target->SetAppliedScale(1);

        shot = SceneObject::Create("Shot")->AddComponent<ksShot>();
        shot->SetActiveTarget(target);
    }

    // The world point at the centre of a mask pixel.
    static Vector3 PixelPoint(float i_X, float i_Y)
    {
        // Whole numbers fall on pixel edges: 32 gives x = 0, the middle of the face, and 32.5
        // gives 0.015625, the centre of column 32.
        return {-1.0f + 2.0f * i_X / kMaskSize, kTargetY - 1.0f + 2.0f * i_Y / kMaskSize, kTargetZ};
    }

    static std::unique_ptr<ksTDSpeed> Speeds(std::vector<int> i_Values)
    {
        auto table = std::make_unique<ksTDSpeed>("speed");
        // Entry i is stored under the key i * 10, so {100, 200} fills 0 and 10.
        for (size_t i = 0; i < i_Values.size(); ++i)
            table->SetValue(static_cast<int>(i) * 10, i_Values[i], false);
        return table;
    }
    static std::unique_ptr<ksTDTrajectory> Drops(std::vector<int> i_Values)
    {
        auto table = std::make_unique<ksTDTrajectory>("drop");
        for (size_t i = 0; i < i_Values.size(); ++i)
            table->SetValue(static_cast<int>(i) * 10, i_Values[i], false);
        return table;
    }

    struct Fired
    {
        ksShotResults result;
        double flight = 0.0; // game seconds from the shot to its callback
    };

    // Fires from the origin towards the world point and steps frames until the result comes.
    std::optional<Fired> Fire(Vector3 i_Towards, const ksTDSpeed* i_Speed, const ksTDTrajectory* i_Drop, float i_Shift = 0,
                              float i_SpeedUp = 0, Vector3 i_Origin = {})
    {
        std::optional<Fired> fired;
        const double start = engine.time();
        shot->Shot(i_Origin, (i_Towards - i_Origin).normalized(), i_Speed, i_Drop, i_Shift, i_SpeedUp, [&](ksShotResults r) {
            fired = Fired{r, engine.time() - start};
        });
        // If no callback comes, fired stays empty, so callers check it before reading the result.
        engine.StepUntil([&] { return fired.has_value(); }, 2000, kFrame);
        return fired;
    }
};
