/*
 * Follows an animator-driven effect through play, finish and stop. The fixture puts the effect on
 * a root object and the animator and sprite on a child, and the tests step frames on a manual
 * clock. Play sends the animator to its Playing state; once that has moved on to Finish, the
 * effect calls back and rewinds to Wait. The remaining tests check the animator by itself and a
 * player that starts and stops an effect from keys.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/effects/AnimatorEffect.h"
#include "game/presentation/effects/_TestPlayer.h"

#include "tests/game/presentation/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using EffectTest::kFrame;

class AnimatorEffects : public ::testing::Test
{
protected:
    // An effect whose "Playing" state runs i_Seconds before it moves on to "Finish".
    AnimatorEffect* Make(float i_Seconds, bool i_WithAnimator = true, bool i_WithSprite = true)
    {
        SceneObject* root = SceneObject::Create("fx");
        // The animator and the sprite sit on a child, so the effect on the root has to search
        // below itself for them.
        SceneObject* body = SceneObject::Create("body", root);
        if (i_WithAnimator)
        {
            auto* animator = body->AddComponent<Animator>();
            // The first state added is the one the animator starts in. Wait and Finish have no
            // length, so only Playing moves on by itself.
            animator->AddState("Wait");
            animator->AddState("Playing", i_Seconds, "Finish");
            animator->AddState("Finish");
        }
        if (i_WithSprite)
            body->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(std::make_shared<Texture>(4, 4));
        return root->AddComponent<AnimatorEffect>();
    }
    static AnimatorStateInfo State(AnimatorEffect* i_Effect)
    {
        return i_Effect->gameObject()->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0);
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(AnimatorEffects, FinishesWhenTheAnimatorReachesFinish)
{
    AnimatorEffect* fx = Make(0.5f);
    EXPECT_TRUE(State(fx).IsName("Wait"));
    int done = 0;
    fx->Play([&] { ++done; });
    EXPECT_TRUE(State(fx).IsName("Playing"));
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(done, 0);
    // Four frames are 0.4 s of a 0.5 s state, hence 0.8.
    EXPECT_NEAR(State(fx).normalizedTime, 0.8f, 1e-4f);
    // The total of 0.6 s is clearly past the end, so rounding in the summed frame times cannot
    // decide the result.
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(State(fx).IsName("Wait")) << "finishing stops, which rewinds to Wait";
    EXPECT_FALSE(fx->gameObject()->GetComponentInChildren<SpriteRenderer>()->sprite);

    int again = 0;
    fx->Play([&] { ++again; });
    // One second is twice the length of the state, so a second callback would be counted too.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(again, 1) << "plays again from the start";
}

TEST_F(AnimatorEffects, StopRewindsWithoutCallback)
{
    AnimatorEffect* fx = Make(0.5f);
    int done = 0;
    fx->Play([&] { ++done; });
    engine.RunFrames(2, kFrame);
    fx->Stop();
    EXPECT_TRUE(State(fx).IsName("Wait"));
    EXPECT_FALSE(fx->gameObject()->GetComponentInChildren<SpriteRenderer>()->sprite);
    // Runs well past the moment the stopped effect would have ended, so a callback left behind by
    // Stop would show.
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(State(fx).IsName("Wait")) << "a state without a length stays";
}

TEST_F(AnimatorEffects, MissingAnimatorOrSpriteFinishesInsidePlay)
{
    for (auto [animator, sprite] : std::vector<std::pair<bool, bool>>{{false, true}, {true, false}, {false, false}})
    {
        AnimatorEffect* fx = Make(0.5f, animator, sprite);
        bool playingInCallback = false;
        int done = 0;
        // With a part missing, Play completes before it returns. The callback runs while isPlaying
        // is still true, and the effect stops only afterwards.
        fx->Play([&] {
            ++done;
            playingInCallback = fx->isPlaying();
        });
        EXPECT_EQ(done, 1) << animator << sprite;
        EXPECT_TRUE(playingInCallback);
        EXPECT_FALSE(fx->isPlaying());
        if (animator)
        {
            EXPECT_TRUE(State(fx).IsName("Wait")) << "never sent to Playing without a sprite";
        }
    }
}

TEST_F(AnimatorEffects, AnimatorIgnoresUnknownStatesAndOtherLayers)
{
    SceneObject* o = SceneObject::Create("anim");
    auto* animator = o->AddComponent<Animator>();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0) << "no states yet";
    animator->AddState("Idle");
    animator->AddState("Jump", 0.2f, "Missing");
    // Neither an unknown state nor a known one on layer 1 may move layer 0 away from Idle. A hash
    // of 0 stands for no state.
    animator->CrossFade(Animator::StringToHash("Nope"), 0.0f);
    animator->CrossFade(Animator::StringToHash("Jump"), 0.0f, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, 0);
    animator->Play(Animator::StringToHash("Jump"));
    engine.RunFrames(5, kFrame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump")) << "a next state that does not exist keeps it";
}

TEST_F(AnimatorEffects, TestPlayerPlaysAndStopsFromKeys)
{
    AnimatorEffect* fx = Make(0.3f);
    auto* player = SceneObject::Create("tester")->AddComponent<_TestPlayer>();
    engine.Step(kFrame); // nothing without an effect
    player->effect = fx;
    LogCapture log;

    Input::InjectKey(KeyCode::P, true);
    engine.Step(kFrame);
    EXPECT_TRUE(fx->isPlaying());
    // P is released before the next step, so that S alone is down in the frame that should stop
    // the effect.
    Input::InjectKey(KeyCode::P, false);
    Input::InjectKey(KeyCode::S, true);
    engine.Step(kFrame);
    EXPECT_FALSE(fx->isPlaying());
    Input::InjectKey(KeyCode::S, false);

    Input::InjectKey(KeyCode::P, true);
    engine.Step(kFrame);
    Input::InjectKey(KeyCode::P, false);
    // Nothing interrupts this run: five frames outlast the 0.3 s state. The logged completion must
    // come from here, since the earlier stop by key does not call back.
    engine.RunFrames(5, kFrame);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(log.Contains("Effect completed"));
}
