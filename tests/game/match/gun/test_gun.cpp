/*
 * Drives the gun, muzzle flash, scope blur and debug time speed components through a real engine
 * whose clock is a ManualClock, so time moves just when a test steps frames. Each test builds a
 * small scene, assigns the component's parts through its public fields, triggers an operation and
 * then reads the resulting state from the scene, the animator, the blit log or the engine's time
 * scale. Frame counts matter: a test steps just short of or well past a duration to show when a
 * callback may run. Counters captured by the lambdas show which callbacks ran and how often.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/match/gun/ScopeDepthOfField.h"
#include "game/match/gun/ksGun.h"
#include "game/match/gun/ksMuzzle.h"
#include "game/match/gun/ksTimeSpeeder.h"

#include <gtest/gtest.h>

namespace
{
// A gun as the game scene lays it out: the sight picture, the scope lens with two lens
// materials and the scope camera under it, and an animator that raises the gun over a
// quarter second.
class Guns : public ::testing::Test
{
protected:
    // Must stay declared before engine: members are built in declaration order and destroyed in
    // reverse, so the clock whose address goes into the config exists for the engine's whole life.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Material lensSmall{nullptr};
    Material lensLarge{nullptr};
    ksGun* gun = nullptr;
    SpriteRenderer* sight = nullptr;
    Renderer* scope = nullptr;
    Camera* scopeCamera = nullptr;
    Animator* animator = nullptr;

    // Builds the hierarchy with the root inactive and activates it last, so that by the time the
    // gun becomes active its sight, scope, camera and lens list are already assigned. The raw
    // pointers kept here are for inspection, and the fixture never deletes them.
    void SetUp() override
    {
        SceneObject* root = SceneObject::Create("Gun");
        root->SetActive(false);
        animator = root->AddComponent<Animator>();
        // "In" names two things here: this Bool parameter and the animator state reached once the
        // raise ends. Transitions test the parameter, while the state checks in the tests read the
        // state.
        animator->AddParameter("In", AnimatorControllerParameterType::Bool);
        animator->AddState("Out");
        animator->AddState("Raise", 0.25f, "In");
        animator->AddState("In");
        animator->AddState("Lower", 0.25f, "Out");
        // The parameter starts a move from a resting state only. Out goes to Raise when it is
        // true, In goes to Lower when it is false, and the two timed states run for 0.25 s and
        // then pass on to the state named in their third argument.
        animator->AddTransition("Out", "Raise", "In", true);
        animator->AddTransition("In", "Lower", "In", false);
        SceneObject* sightNode = SceneObject::Create("Sight", root);
        // The depth of 5 is a value the gun has to replace, while x and y have to survive, so the
        // creation test can tell the two apart.
        sightNode->transform().localPosition = {0.1f, 0.2f, 5};
        sight = sightNode->AddComponent<SpriteRenderer>();
        SceneObject* scopeNode = SceneObject::Create("Scope", root);
        scopeNode->transform().localPosition = {0.3f, 0.4f, 0};
        scope = scopeNode->AddComponent<Renderer>();
        scopeCamera = SceneObject::Create("ScopeCamera", root)->AddComponent<Camera>();
        gun = root->AddComponent<ksGun>();
        gun->m_Sight = sight;
        gun->m_Scope = scope;
        gun->m_ScopeCamera = scopeCamera;
        gun->m_ScopeMaterials = {&lensSmall, &lensLarge};
        root->SetActive(true);
    }
};
}

// Activation rewrites just the z of the sight and the scope to the gun's constants and keeps the x
// and y laid out in SetUp. The animator is never assigned by the fixture, so the gun has to find
// the one on its own object.
TEST_F(Guns, CreationPutsSightAndScopeAtTheirDepths)
{
    EXPECT_EQ(sight->transform().localPosition, Vector3(0.1f, 0.2f, ksGun::s_SightZ));
    EXPECT_EQ(scope->transform().localPosition, Vector3(0.3f, 0.4f, ksGun::s_ScopeZ));
    EXPECT_EQ(gun->animator(), animator);
}

// SetSprite shifts the sight so that the given pixel of the picture, not its middle, lies at x = 0
// and y = 0. For a 512 pixel picture the middle is 256, and 100 pixels make one unit: centre (300,
// 200) gives x = (256 - 300) / 100 = -0.44 and y = (200 - 256) / 100 = -0.56. The y term has the
// opposite sign because picture rows count downwards.
TEST_F(Guns, SightCentreLandsOnTheLineOfFire)
{
    auto picture = Sprite::Create(std::make_shared<Texture>(512, 512));
    const struct
    {
        float cx, cy;
        Vector3 scale;
        Vector3 expected;
    } cases[] = {
        {256, 256, {1, 1, 1}, {0, 0, 0.35f}},
        {300, 200, {1, 1, 1}, {-0.44f, -0.56f, 0.35f}},
        {300, 200, {2, 0.5f, 1}, {-0.88f, -0.28f, 0.35f}},
    };
    for (const auto& c : cases)
    {
        // The offset is multiplied by the scale of the sight, so the scale has to be set before
        // SetSprite. With scale (2, 0.5) the offset (-0.44, -0.56) becomes (-0.88, -0.28), and the
        // depth does not change.
        sight->transform().localScale = c.scale;
        gun->SetSprite(picture, c.cx, c.cy);
        EXPECT_EQ(sight->sprite, picture);
        EXPECT_NEAR(sight->transform().localPosition.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(sight->transform().localPosition.y, c.expected.y, 1e-5f);
        EXPECT_EQ(sight->transform().localPosition.z, c.expected.z);
    }
    gun->SetSprite(nullptr, 0, 0);
    EXPECT_FALSE(sight->sprite) << "a missing sprite leaves the sight empty";
}

// The first argument is the magnification and the second an index into m_ScopeMaterials. The field
// of view is 45 degrees divided by the magnification: 45 / 4 = 11.25 and 45 / 2.5 = 18. A
// magnification of 0 switches both the scope and its camera off, and an index outside the list,
// negative or too large, yields a null material.
TEST_F(Guns, ZoomTurnsTheScopeOnWithItsLensAndFieldOfView)
{
    gun->SetZoom(4, 1);
    EXPECT_TRUE(scope->gameObject()->activeSelf());
    EXPECT_TRUE(scopeCamera->gameObject()->activeSelf());
    EXPECT_EQ(scope->sharedMaterial(), &lensLarge);
    EXPECT_FLOAT_EQ(scopeCamera->fieldOfView, 11.25f);

    gun->SetZoom(2.5f, 7);
    EXPECT_EQ(scope->sharedMaterial(), nullptr) << "no lens for a mask size outside the list";
    EXPECT_FLOAT_EQ(scopeCamera->fieldOfView, 18.0f);

    gun->SetZoom(0, 0);
    EXPECT_FALSE(scope->gameObject()->activeSelf());
    EXPECT_FALSE(scopeCamera->gameObject()->activeSelf());
    EXPECT_EQ(gun->GetScopeMaterial(-1), nullptr);
}

// Follows one gun through raise, lower, jump and hide. The callback depends on the animator
// standing in the target state, not on the call itself, and at most one callback is pending at a
// time.
TEST_F(Guns, RaiseAndLowerCallBackOnceTheAnimationStandsInItsState)
{
    int in = 0, out = 0;
    gun->AnimateIn([&] { ++in; });
    // After 0.1 s the 0.25 s raise is still under way, so the callback must not have run. The
    // three further frames add 0.3 s and carry the animator into its resting state.
    engine.Step(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Raise"));
    EXPECT_EQ(in, 0);
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("In"));
    EXPECT_EQ(in, 1);

    // Already "In": still a frame later, not at once.
    gun->AnimateIn([&] { ++in; });
    EXPECT_EQ(in, 1);
    engine.Step(0.1f);
    EXPECT_EQ(in, 2);

    // A new raise or lower drops the earlier callback; a jump drops it too.
    gun->AnimateOut([&] { ++out; });
    // Adding 10 instead of 1 shows which callback ran: 10 means the second alone, 1 the first
    // alone and 11 both.
    gun->AnimateOut([&] { out += 10; });
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(out, 10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Out"));
    gun->AnimateIn([&] { in += 100; });
    // The jump also has to clear the animator's parameter. If it stayed true after AnimateIn, the
    // transition from Out to Raise would lift the hidden gun again within the following frames.
    gun->SetVisible(false);
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(in, 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Out")) << "the flag follows the jump";
    gun->SetVisible(true);
    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("In"));

    // Hiding the gun stops the routine without its callback.
    gun->AnimateOut([&] { out += 100; });
    gun->gameObject()->SetActive(false);
    engine.RunFrames(5, 0.1f);
    // Showing the gun again must not resume the stopped routine, so out stays at 10 even after
    // another half second.
    gun->gameObject()->SetActive(true);
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(out, 10);
    EXPECT_FALSE(gun->isAnimating());
}

// With no animator there is no state to wait for, so both callbacks run inside the call and a flow
// waiting for them cannot hang. The remaining calls have no expectations: they pass if none of
// them fails on an absent sight, scope, camera or sound.
TEST(GunWithoutParts, EveryOperationIgnoresMissingPartsAndCallsBackAtOnce)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ksGun* gun = SceneObject::Create("Gun")->AddComponent<ksGun>();
    int calls = 0;
    gun->AnimateIn([&] { ++calls; });
    gun->AnimateOut([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    gun->SetSprite(nullptr, 10, 10);
    gun->SetZoom(3, 0);
    gun->SetVisible(true);
    gun->PlaySfx();
    engine.Step(0.1f);
}

TEST(Muzzle, FlashShowsForItsTimeThenHidesAndCallsBack)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    SceneObject* o = SceneObject::Create("Muzzle");
    o->transform().localPosition = {0, 0, 0.6f};
    auto* picture = o->AddComponent<SpriteRenderer>();
    auto* muzzle = o->AddComponent<ksMuzzle>();
    muzzle->m_SpriteRenderer = picture;
    // The component was added to an active object before its renderer was assigned. Toggling the
    // object activates it once more with the renderer in place, which is what hides the picture.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FALSE(picture->enabled()) << "hidden whenever shown";

    int done = 0;
    muzzle->PlayAnimation([&] { ++done; });
    EXPECT_TRUE(picture->enabled());
    // Four frames make 0.08 s, within the flash, and two more make 0.12 s, past its end. The
    // callback belongs to the end of the flash, so done is read only after the second run.
    engine.RunFrames(4, 0.02f);
    EXPECT_TRUE(picture->enabled());
    engine.RunFrames(2, 0.02f);
    EXPECT_FALSE(picture->enabled());
    EXPECT_EQ(done, 1);

    muzzle->SetPosition(0.2f, -0.1f);
    // SetPosition takes x and y alone, and the depth of 0.6 given at the start has to be kept.
    EXPECT_EQ(o->transform().localPosition, Vector3(0.2f, -0.1f, 0.6f));
    muzzle->PlayAnimation([&] { ++done; });
    o->SetActive(false);
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(done, 1) << "hiding stops the flash";
    EXPECT_FALSE(picture->enabled());
}

// Checks the effect through the log of blits that one camera render leaves behind. The order is a
// half-size copy (800x600 to 400x300), two rounds of two blur passes, and a blend of the blurred
// copy with the sharp source.
TEST(ScopeBlur, DownsampledPairsOfPassesThenBlendOverTheSharpImage)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Screen::SetSize(800, 600);
    Shader blur("Hidden/ScopeBlur", ""), blend("Hidden/ScopeBlend", "");
    SceneObject* o = SceneObject::Create("ScopeCamera");
    o->SetActive(false);
    auto* camera = o->AddComponent<Camera>();
    auto* effect = o->AddComponent<ScopeDepthOfField>();
    effect->m_BlurShader = &blur;
    effect->m_BlendShader = &blend;
    o->SetActive(true);
    // The test assigns only shaders, so the effect has to create both materials itself on
    // activation. The assertion ends the test here if it did not, because the following lines
    // dereference them.
    ASSERT_TRUE(effect->blurMaterial() && effect->blendMaterial());
    EXPECT_TRUE(effect->blurMaterial()->dontSave);

    Graphics::ClearBlitLog();
    // Taken as a baseline, so the later comparison proves that the render gave back each temporary
    // texture it took, whatever was in use before.
    const int before = RenderTexture::temporariesInUse();
    camera->Render();
    const auto& log = Graphics::blitLog();
    ASSERT_EQ(log.size(), 6u) << "copy, two pairs of passes, blend";
    EXPECT_EQ(log[0].material, nullptr);
    EXPECT_EQ(log[0].destination->width(), 400);
    EXPECT_EQ(log[0].destination->height(), 300);
    EXPECT_EQ(log[0].destination->filterMode, FilterMode::Bilinear);
    // Entries 1 and 2 form the first round, 3 and 4 the second. Pass 0 writes to another image and
    // pass 1 writes back into the copy, so each round starts from the same texture and the blend
    // can read the result there.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(log[1 + 2 * i].material, effect->blurMaterial());
        EXPECT_EQ(log[1 + 2 * i].pass, 0);
        EXPECT_EQ(log[2 + 2 * i].pass, 1);
        EXPECT_EQ(log[2 + 2 * i].destination, log[0].destination) << "back into the first image";
    }
    EXPECT_EQ(log[5].material, effect->blendMaterial());
    EXPECT_EQ(log[5].destination, nullptr);
    EXPECT_FLOAT_EQ(effect->blurMaterial()->GetFloat("_Parameter"), 1.5f) << "the kernel scaled to the copy";
    EXPECT_EQ(effect->blendMaterial()->GetTexture("_LowRes").renderTexture, log[0].destination);
    EXPECT_EQ(effect->blendMaterial()->GetTexture("_HiRes").renderTexture, log[0].source);
    EXPECT_EQ(RenderTexture::temporariesInUse(), before);

    // Without its shaders the image passes through.
    SceneObject* bare = SceneObject::Create("Bare");
    bare->SetActive(false);
    auto* plainCamera = bare->AddComponent<Camera>();
    bare->AddComponent<ScopeDepthOfField>();
    bare->SetActive(true);
    o->SetActive(false);
    Graphics::ClearBlitLog();
    plainCamera->Render();
    ASSERT_EQ(Graphics::blitLog().size(), 1u);
    EXPECT_EQ(Graphics::blitLog()[0].material, nullptr);
}

// An injected key stays down until its release is injected, so the speed has to be applied again
// on each frame that it is held. The pause wins over the key, and the key's speed returns after
// the pause ends.
TEST(TimeSpeeder, HeldKeySetsTheAlternativeSpeedButNeverWakesAPausedGame)
{
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    ApplicationPauseManager::InitializeMain();
    auto* speeder = SceneObject::Create("TimeSpeeder")->AddComponent<ksTimeSpeeder>();
    ASSERT_TRUE(ksTimeSpeeder::s_Enabled) << "tests are debug builds";
    speeder->m_AlternativeTime = -1;
    Input::InjectKey(KeyCode::T, true);
    // The speed of -1 ends up as a time scale of 0, so a negative value is clamped and not passed
    // on to the engine.
    engine.Step(0.02f);
    EXPECT_EQ(engine.timeScale(), 0.0f) << "a negative speed freezes time";
    Input::InjectKey(KeyCode::T, false);
    engine.Step(0.02f);
    EXPECT_EQ(engine.timeScale(), 1.0f);

    speeder->m_AlternativeTime = 2;
    Input::InjectKey(KeyCode::T, true);
    engine.Step(0.02f);
    EXPECT_EQ(engine.timeScale(), 2.0f);

    engine.SetApplicationPaused(true);
    // The key is still held during these frames. Several are run to show that the per-frame update
    // does not overwrite the frozen time scale.
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(engine.timeScale(), 0.0f) << "the background keeps time frozen";
    engine.SetApplicationPaused(false);
    engine.Step(0.02f);
    EXPECT_EQ(engine.timeScale(), 2.0f);
}
