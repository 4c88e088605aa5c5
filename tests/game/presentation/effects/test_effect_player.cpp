/*
 * Exercises the static effect player, which moves an effect onto a shared UI layer, plays it there
 * and passes on its completion callback. The fixture registers that layer as the effects panel and
 * initialises the player, and the tests then fly coins, restart the player and play with no effect
 * given. The last test builds its own engine and registers no layer, to show that effects still
 * play without one.
 */
#include "engine/core/Engine.h"
#include "engine/ui/TweenPosition.h"
#include "game/gamedata/UIPanelId.h"
#include "game/presentation/effects/ParticleEffect.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/effects/ksEffectPlayer.h"
#include "game/presentation/ui/ksPnlEffects.h"
#include "game/presentation/ui/ksStaticUI.h"

#include "tests/game/presentation/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using EffectTest::kFrame;

class EffectPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layer stands away from the origin, so a position read in the wrong space gives a
        // different number in the flight test.
        SceneObject* layer = SceneObject::Create("pnl_effects");
        SceneObject::DontDestroyOnLoad(layer);
        layer->transform().localPosition = {100, 0, 0};
        effects = layer->AddComponent<ksPnlEffects>();
        ksStaticUI::InitializeMain();
        ksStaticUI::RegisterPanelMain(Kestrune::UIPanelId::s_PnlId_Effects, effects);
        ksEffectPlayer::InitializeMain();
    }

    // A coin icon template that flies in 0.5 s.
    ksCurrencyMovementEffect* CoinTemplate()
    {
        SceneObject* coin = SceneObject::Create("coin");
        coin->AddComponent<TweenPosition>()->duration = 0.5f;
        // The tween is switched off on the template, and so on its copies, which leaves the start
        // of the flight to the effect.
        coin->GetComponent<TweenPosition>()->SetEnabled(false);
        return coin->AddComponent<ksCurrencyMovementEffect>();
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksPnlEffects* effects = nullptr;
};
}

TEST_F(EffectPlayer, CurrencyFliesToItsTargetOnTheEffectsLayer)
{
    ksCurrencyMovementEffect* templ = CoinTemplate();
    SceneObject* bar = SceneObject::Create("currency_bar");
    bar->transform().localPosition = {40, 300, 0};
    auto* coin = SceneObject::Instantiate(*templ->gameObject())->GetComponent<ksCurrencyMovementEffect>();
    // The cast gives the null start a type, so that the compiler can choose an overload.
    coin->SetPositionData(static_cast<SceneObject*>(nullptr), &bar->transform());
    int arrived = 0;
    ksEffectPlayer::PlayMain(coin, [&] { ++arrived; });
    // The move to the layer happens inside PlayMain, before any step.
    EXPECT_EQ(coin->transform().parent(), &effects->transform());
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(arrived, 0);
    // Three frames into the 0.5 s flight the coin must be strictly between start and target. Only
    // bounds are checked, so the test does not depend on the tween's curve.
    const Vector3 halfway = coin->transform().localPosition;
    EXPECT_GT(halfway.y, 0.0f);
    EXPECT_LT(halfway.y, 300.0f);
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(arrived, 1);
    // The coin takes the bar's local {40, 300, 0} as its own local position; the layer's x of 100
    // is not subtracted.
    EXPECT_EQ(coin->transform().localPosition, (Vector3{40, 300, 0}));
    EXPECT_FALSE(coin->isPlaying());

    // Stopped on the way: no arrival, ever.
    auto* early = SceneObject::Instantiate(*templ->gameObject())->GetComponent<ksCurrencyMovementEffect>();
    early->SetPositionData(Vector3{0, 0, 0}, Vector3{0, 100, 0});
    int earlyArrived = 0;
    ksEffectPlayer::PlayMain(early, [&] { ++earlyArrived; });
    engine.RunFrames(2, kFrame);
    // Two frames are less than the flight time, so the coin is stopped on its way and its callback
    // is dropped.
    ksEffectPlayer::StopMain(early);
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(earlyArrived, 0);
}

TEST_F(EffectPlayer, MissingEffectAndPlayingEffect)
{
    int calls = 0;
    ksEffectPlayer::PlayMain(nullptr, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "routines waiting on the callback never stall";

    ksCurrencyMovementEffect* coin = CoinTemplate();
    coin->transform().localPosition = {5, 5, 0};
    int first = 0, second = 0;
    ksEffectPlayer::PlayMain(coin, [&] { ++first; });
    // The second request finds the coin in flight and is ignored; its callback is not queued for
    // later, so second stays 0.
    ksEffectPlayer::PlayMain(coin, [&] { ++second; });
    engine.RunFrames(8, kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(EffectPlayer, RestartClearsTheLayerWithoutCallbacks)
{
    int calls = 0;
    for (int i = 0; i < 3; ++i)
    {
        SceneObject* o = SceneObject::Create("burst" + std::to_string(i));
        // Only the first burst is short enough to end within the two frames below, so calls is 1
        // while the other two are still running.
        o->AddComponent<ParticleSystem>()->duration = i == 0 ? 0.1f : 5.0f;
        ksEffectPlayer::PlayMain(o->AddComponent<ParticleEffect>(), [&] { ++calls; });
    }
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(effects->transform().childCount(), 3) << "finished copies stay until removed";
    ksEffectPlayer::RestartMain();
    // The layer is counted after a step, so the removal need not be immediate. The 60 frames that
    // follow show that the two bursts cut short never call back.
    engine.Step(kFrame);
    EXPECT_EQ(effects->transform().childCount(), 0);
    engine.RunFrames(60, kFrame);
    EXPECT_EQ(calls, 1);
}

// A plain test without the fixture, so no panel is registered here. The effect leaves its holder
// for the top level, where it plays and calls back as usual.
TEST(EffectPlayerAlone, WithoutTheLayerEffectsStillPlay)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* holder = SceneObject::Create("holder");
    SceneObject* o = SceneObject::Create("burst", holder);
    o->AddComponent<ParticleSystem>()->duration = 0.2f;
    int calls = 0;
    ksEffectPlayer::PlayMain(o->AddComponent<ParticleEffect>(), [&] { ++calls; });
    EXPECT_EQ(o->parent(), nullptr) << "moved to the top level";
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(calls, 1);
    // A restart with no layer to clear simply has to return.
    ksEffectPlayer::RestartMain();
}
