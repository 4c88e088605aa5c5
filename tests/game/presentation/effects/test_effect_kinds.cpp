/*
 * Pins down when an effect reports its end: the callback runs on a natural finish, and is dropped
 * when the effect is stopped, hidden or loses its anchor. The tests build scene objects by hand,
 * play an effect, step the engine by kFrame and compare counters raised by the callbacks. They
 * move from single particle and sound effects to composites that wait for their children, then to
 * copies spawned at a pose and returned to the pool. Effects that have nothing to wait for
 * complete inside Play, before any step.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pool/ObjectPool.h"
#include "game/presentation/effects/AudioEffect.h"
#include "game/presentation/effects/AutoRecycleEffect.h"
#include "game/presentation/effects/BinaryCompositeEffect.h"
#include "game/presentation/effects/CompositeEffect.h"
#include "game/presentation/effects/EffectInstancer.h"
#include "game/presentation/effects/EffectUtils.h"
#include "game/presentation/effects/ParticleEffect.h"
#include "game/presentation/effects/SfxEffect.h"
#include "game/presentation/audio/SfxPlayer.h"

#include "tests/game/presentation/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using EffectTest::kFrame;

class Effects : public ::testing::Test
{
protected:
    // A burst that emits for i_Seconds.
    ParticleEffect* Burst(const std::string& i_Name, float i_Seconds, SceneObject* i_Parent = nullptr)
    {
        // The particle system goes on before the effect, because a ParticleEffect without one
        // finishes inside Play and would never run for i_Seconds.
        SceneObject* o = SceneObject::Create(i_Name, i_Parent);
        o->AddComponent<ParticleSystem>()->duration = i_Seconds;
        return o->AddComponent<ParticleEffect>();
    }
    // The lambda keeps a reference to the caller's counter, so the counter has to stay in scope
    // for as long as the effect may still call back.
    AnimCompletedCallback Count(int& o_Calls)
    {
        return [&o_Calls] { ++o_Calls; };
    }

    // The engine's config points at the clock. Members are built in declaration order and
    // destroyed in reverse, so the clock has to stay above the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(Effects, CallbackRunsOnceOnNaturalEndAndNeverAfterStop)
{
    ParticleEffect* burst = Burst("burst", 0.5f);
    int done = 0, dropped = 0;
    burst->Play(Count(done));
    // This Play arrives while the first is running. Its callback is neither queued nor swapped in
    // for the first one, which is why done ends at 1 and dropped at 0.
    burst->Play(Count(dropped));
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dropped, 0) << "a play while playing is ignored";
    EXPECT_FALSE(burst->isPlaying());

    int stopped = 0;
    burst->Play(Count(stopped));
    engine.RunFrames(2, kFrame);
    burst->Stop();
    // Stopping an effect that is already stopped has to do nothing. The 20 frames that follow are
    // twice the 10 that let the same burst finish above, so a callback that was merely delayed
    // would show up.
    burst->Stop();
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(stopped, 0);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->gameObject()->GetComponent<ParticleSystem>()->particleCount(), 0) << "cleared on stop";

    int hidden = 0;
    burst->Play(Count(hidden));
    engine.Step(kFrame);
    // Deactivating the object ends the play at once, and activating it again neither resumes the
    // play nor brings the callback back.
    burst->gameObject()->SetActive(false);
    EXPECT_FALSE(burst->isPlaying());
    burst->gameObject()->SetActive(true);
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(hidden, 0) << "hiding drops the callback";
}

TEST_F(Effects, KindsWithoutTheirPartFinishInsidePlay)
{
    SceneObject* o = SceneObject::Create("fx");
    auto* sfx = o->AddComponent<SfxEffect>();
    sfx->clips = {AudioClip::Create("pop", 0.2f)};
    int calls = 0;
    bool playingInCallback = false;
    // The effect does not wait for the 0.2 s clip: it completes inside Play, and the callback runs
    // while isPlaying is still true. Were the nested Play accepted, calls would end at 101 instead
    // of 1.
    sfx->Play([&] {
        ++calls;
        playingInCallback = sfx->isPlaying();
        sfx->Play([&] { calls += 100; }); // ignored: still playing while the callback runs
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(playingInCallback);
    EXPECT_FALSE(sfx->isPlaying());
    // The effect is over but its clip is still sounding in SfxPlayer. One voice, not two, confirms
    // that the nested Play was refused.
    EXPECT_EQ(SfxPlayer::Instance()->playingCount(), 1u);

    SceneObject* bare = SceneObject::Create("bare");
    bare->AddComponent<AudioSource>()->playOnAwake = false;
    // Each kind lacks something else: the audio effect has a source but no clip, the particle
    // effect has no particle system, and the sound effect has no clips.
    Effect* kinds[] = {bare->AddComponent<AudioEffect>(), SceneObject::Create("np")->AddComponent<ParticleEffect>(),
                       SceneObject::Create("ns")->AddComponent<SfxEffect>()};
    for (Effect* e : kinds)
    {
        int finished = 0;
        // No engine step follows, so the count can reach 1 only if the callback ran inside Play.
        e->Play(Count(finished));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(e->isPlaying());
    }
}

TEST_F(Effects, AudioEffectEndsWithItsClip)
{
    SceneObject* o = SceneObject::Create("fx");
    AudioSource* source = o->AddComponent<AudioSource>();
    auto* audio = o->AddComponent<AudioEffect>();
    audio->clips = {AudioClip::Create("ring", 0.35f)};
    int done = 0;
    audio->Play(Count(done));
    EXPECT_TRUE(source->isPlaying());
    // Three frames fall short of the 0.35 s clip and six go past it, so the end must come from the
    // clip's length and not from the call to Play.
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(done, 0);
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(source->clip, nullptr);
}

TEST_F(Effects, ParticleFinishRules)
{
    ParticleEffect* emission = Burst("a", 0.3f);
    ParticleEffect* dying = Burst("b", 0.3f);
    // Both bursts emit for 0.3 s, but this one also waits for its particles. One born just before
    // emission stops lives 0.5 s more, so the end comes at about 0.8 s, between the checks after 5
    // and 11 frames.
    dying->finishWhen = ParticleEffect::FinishType::AllParticlesDie;
    dying->gameObject()->GetComponent<ParticleSystem>()->startLifetime = 0.5f;
    int first = 0, second = 0;
    emission->Play(Count(first));
    dying->Play(Count(second));
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "particles still alive";
    engine.RunFrames(6, kFrame);
    EXPECT_EQ(second, 1);
}

TEST_F(Effects, CompositesWaitForEveryPresentChild)
{
    SceneObject* root = SceneObject::Create("combo");
    auto* composite = root->AddComponent<CompositeEffect>();
    ParticleEffect* shortOne = Burst("short", 0.2f, root);
    ParticleEffect* longOne = Burst("long", 0.6f, root);
    // The empty middle slot is skipped and must not hold back the finish. The composite ends with
    // its slowest child, here the one of 0.6 s.
    composite->effects = {shortOne, WeakRef<Effect>(), longOne};
    int done = 0;
    composite->Play(Count(done));
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(shortOne->isPlaying());
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(done, 1);

    // A copy plays its own children, not the template's.
    SceneObject* copy = SceneObject::Instantiate(*root);
    auto* copied = copy->GetComponent<CompositeEffect>();
    // This asserts rather than expects because the next lines index into the list. The empty slot
    // is copied too, so the size stays 3.
    ASSERT_EQ(copied->effects.size(), 3u);
    EXPECT_EQ(copied->effects[0].Get(), copy->transform().Find("short")->gameObject().GetComponent<ParticleEffect>());
    EXPECT_FALSE(copied->effects[1]);
    int copyDone = 0;
    copied->Play(Count(copyDone));
    EXPECT_FALSE(longOne->isPlaying());
    engine.RunFrames(3, kFrame);
    copied->Stop();
    EXPECT_FALSE(copied->effects[2]->isPlaying()) << "stopping a composite stops its children";
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(copyDone, 0);

    auto* empty = SceneObject::Create("empty")->AddComponent<CompositeEffect>();
    int emptyDone = 0;
    empty->Play(Count(emptyDone));
    // Unlike the kinds that lack their part, an empty composite does not complete inside Play; its
    // callback comes with the next step.
    EXPECT_EQ(emptyDone, 0);
    engine.Step(kFrame);
    EXPECT_EQ(emptyDone, 1) << "an empty composite finishes on its first frame";
}

TEST_F(Effects, BinaryCompositeNeverFinishesWhenAChildWasAlreadyPlaying)
{
    SceneObject* root = SceneObject::Create("pair");
    auto* pair = root->AddComponent<BinaryCompositeEffect>();
    ParticleEffect* first = Burst("first", 0.2f, root);
    pair->firstEffect = first;
    int done = 0;
    pair->Play(Count(done));
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(done, 1) << "a missing second effect counts as completed";

    // The child is already running when the pair starts, so the pair's own Play on it is ignored
    // along with the callback passed to it. The pair never hears that the child ended and stays in
    // the playing state.
    first->Play();
    int never = 0;
    pair->Play(Count(never));
    engine.RunFrames(20, kFrame);
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(pair->isPlaying());
}

TEST_F(Effects, AnchoredEffectFollowsAndStopsWithItsAnchor)
{
    SceneObject* anchor = SceneObject::Create("anchor");
    anchor->transform().localPosition = {10, 0, 0};
    ParticleEffect* burst = Burst("burst", 5.0f);
    // The pose is given in world space and kept as an offset from the anchor: {12, 1, 0} less {10,
    // 0, 0} is {2, 1, 0}. With the anchor moved to {20, 0, 0} the burst has to land on {22, 1, 0}.
    burst->SetTargetTransform({12, 1, 0}, Quaternion::identity(), &anchor->transform());
    int done = 0;
    burst->Play(Count(done));
    anchor->transform().localPosition = {20, 0, 0};
    engine.Step(kFrame);
    EXPECT_EQ(burst->transform().localPosition, (Vector3{22, 1, 0}));
    anchor->SetActive(false);
    engine.Step(kFrame);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_FALSE(burst->followTransform());
    engine.RunFrames(60, kFrame);
    EXPECT_EQ(done, 0);
}

TEST_F(Effects, SpawnedFromThePoolAtAPose)
{
    int missing = 0;
    // With no template there is nothing to return, yet the callback still runs, so a caller that
    // waits for it can go on.
    EXPECT_EQ(EffectUtils::PlayEffect(nullptr, {}, {}, Count(missing)), nullptr);
    EXPECT_EQ(missing, 1);

    ParticleEffect* templ = Burst("template", 0.2f);
    // A zero direction falls back to up, so the copy sits 3 units above the centre {1, 1}, at {1,
    // 4, 0}.
    Effect* radial = EffectUtils::PlayRadialEffect2D(templ, {1, 1}, {0, 0}, 3.0f, {});
    ASSERT_NE(radial, nullptr);
    EXPECT_NE(radial, templ);
    EXPECT_TRUE(radial->isPlaying());
    EXPECT_EQ(radial->transform().localPosition, (Vector3{1, 4, 0}));
    // The copy is turned so that its up axis points along the direction, here +x. The rotation is
    // computed in floats, hence the tolerance.
    Effect* right = EffectUtils::PlayRadialEffect2D(templ, {0, 0}, {2, 0}, 1.0f, {});
    const Vector3 up = right->transform().localRotation * Vector3::up();
    EXPECT_NEAR(up.x, 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    EXPECT_EQ(EffectUtils::RadialDirection({3, 4}), (Vector2{0.6f, 0.8f}));

    // The instancer recycles its finished copies into the pool.
    ObjectPool::CreatePoolMain(templ, 2, true);
    auto* instancer = SceneObject::Create("instancer")->AddComponent<EffectInstancer>();
    instancer->SetEffect(templ);
    int played = 0;
    instancer->PlayEffect(Vector3{5, 0, 0}, Count(played));
    EXPECT_EQ(ObjectPool::CountSpawnedMain(templ), 1);
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(instancer->spawnedEffect.empty());
    EXPECT_EQ(ObjectPool::CountSpawnedMain(templ), 0);

    auto* recycled = EffectUtils::PlayEffect(templ, Vector3{1, 0, 0});
    // The component is added while the copy is already playing, and still returns it to the pool
    // at its end.
    recycled->gameObject()->AddComponent<AutoRecycleEffect>();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(ObjectPool::CountSpawnedMain(templ), 0);
}
