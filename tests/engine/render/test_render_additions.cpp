/*
 * Exercises sprite cropping, texture pixel order, per-renderer material instances, animator state
 * changes and the camera's image hook. Each test runs on a fixture with its own clock and engine,
 * and builds its scene objects from nothing. Time moves in the animator test alone, through
 * explicit steps, so state changes fall on known frames. The camera test instead calls Render
 * directly and reads the outcome from the static blit log and the count of temporary textures,
 * both compared with their condition just before the call.
 */
#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace
{
class RenderAdditions : public ::testing::Test
{
protected:
    // Declared before the engine, which keeps a pointer to it in its config: members are built in
    // this order and destroyed in reverse, so the clock outlives the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(RenderAdditions, SpriteTakesARectangleOfItsTextureClippedToIt)
{
    auto texture = std::make_shared<Texture>(512, 256);
    // The pivot goes in as a fraction of the rectangle and reads back in pixels: 0.5 of 200 by 100
    // is (100, 50). At 100 pixels per unit the size is 2 by 1.
    auto sprite = Sprite::Create(texture, {100, 50, 200, 100}, {0.5f, 0.5f}, 100);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect(), (Rect{100, 50, 200, 100}));
    EXPECT_EQ(sprite->pivot(), Vector2(100, 50));
    EXPECT_EQ(sprite->size(), Vector2(2, 1));

    // The rectangle runs past both far edges, so 512 - 400 leaves 112 columns and 256 - 200 leaves
    // 56 rows. A pixels-per-unit of 0 reads back as 100.
    auto clipped = Sprite::Create(texture, {400, 200, 200, 100}, {0, 0}, 0);
    EXPECT_EQ(clipped->rect(), (Rect{400, 200, 112, 56}));
    EXPECT_EQ(clipped->pixelsPerUnit(), 100.0f);

    auto whole = Sprite::Create(texture);
    EXPECT_EQ(whole->rect(), (Rect{0, 0, 512, 256}));
    EXPECT_EQ(whole->normalizedPivot(), Vector2(0.5f, 0.5f));
    EXPECT_FALSE(Sprite::Create(nullptr));
}

TEST_F(RenderAdditions, TexturePixelsAreReadWithRowsFromTheBottom)
{
    Texture t(2, 2);
    t.SetPixel(0, 0, {1, 0, 0, 1});
    t.SetPixel(1, 1, {0, 0, 1, 1});
    EXPECT_EQ(t.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(t.GetPixel(1, 1), (Color{0, 0, 1, 1}));
    EXPECT_EQ(t.rawPixels()[0], 255) << "the bottom row comes first";
    // x = 5 clamps to column 1 and y = -3 to row 0.
    EXPECT_EQ(t.GetPixel(5, -3), t.GetPixel(1, 0)) << "clamped to the edge";
}

TEST_F(RenderAdditions, InstanceMaterialIsOwnedByItsRendererAndCopiedWithIt)
{
    Material shared(nullptr);
    shared.name = "target";
    shared.SetFloat("_Glow", 1);
    SceneObject* a = SceneObject::Create("a");
    auto* ra = a->AddComponent<Renderer>();
    ra->materials = {&shared};
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Renderer>()->materials = {&shared};

    // The first call puts the private copy in the renderer's own slot, which is why
    // sharedMaterial() returns it from then on.
    Material* own = ra->instanceMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(ra->instanceMaterial(), own) << "made once";
    EXPECT_EQ(ra->sharedMaterial(), own);
    EXPECT_EQ(own->GetFloat("_Glow"), 1.0f) << "starts as a copy";
    Texture picture(4, 4);
    // Changing the copy must leave both the original and the other renderer, which still uses the
    // original, without a texture.
    own->SetMainTexture({&picture, nullptr});
    EXPECT_TRUE(shared.mainTexture().empty());
    EXPECT_TRUE(b->GetComponent<Renderer>()->material()->mainTexture().empty());

    SceneObject* copy = SceneObject::Instantiate(*a);
    Renderer* rc = copy->GetComponent<Renderer>();
    ASSERT_NE(rc->sharedMaterial(), own) << "the copy owns a copy";
    // The material is duplicated but its texture is not: both materials point at the same picture.
    EXPECT_EQ(rc->sharedMaterial()->mainTexture().texture, &picture);

    // A renderer with no materials at all still gets an instance, not null.
    SceneObject* bare = SceneObject::Create("bare");
    EXPECT_TRUE(bare->AddComponent<Renderer>()->instanceMaterial());
}

TEST_F(RenderAdditions, AnimatorBoolTransitionsAndStateJumps)
{
    SceneObject* o = SceneObject::Create("gun");
    auto* animator = o->AddComponent<Animator>();
    animator->AddParameter("In", AnimatorControllerParameterType::Bool);
    animator->AddState("Out");
    // Raise and Lower are timed states: after 0.25 seconds each moves on to the state named last.
    // The transitions below depend instead on the value of the bool.
    animator->AddState("Raise", 0.25f, "In");
    animator->AddState("In");
    animator->AddState("Lower", 0.25f, "Out");
    animator->AddTransition("Out", "Raise", "In", true);
    animator->AddTransition("In", "Lower", "In", false);
    // "In" names both the parameter and a state, so this one hash would fit either; SetBool looks
    // it up among the parameters.
    const int in = Animator::StringToHash("In");
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0); };

    engine.Step(0.1f);
    EXPECT_TRUE(state().IsName("Out"));
    animator->SetBool(in, true);
    engine.Step(0.1f);
    EXPECT_TRUE(state().IsName("Raise"));
    // Three steps of 0.1 make 0.3 seconds, enough to outlast the 0.25 of Raise.
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(state().IsName("In"));

    // A jump ignores the parameter until it next changes the state.
    animator->Play(Animator::StringToHash("Out"));
    // The jump shows at once, with no step in between, though the bool is still true and would
    // otherwise lead from Out to Raise.
    EXPECT_TRUE(state().IsName("Out"));
    animator->SetBool(in, false);
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(state().IsName("Out"));
    animator->SetBool(in, true);
    // Both calls come before the next step, so Raise is never entered; In then holds because its
    // way out needs the bool false.
    animator->Play(Animator::StringToHash("In"));
    engine.Step(0.1f);
    EXPECT_TRUE(state().IsName("In"));
}

namespace
{
// Stands in for a post-process effect: it shrinks the image to half size, then draws that to the
// destination through pass 1 of its own material. The material is a plain member, so its address
// identifies the second blit in the log.
class CopyThroughMaterial : public Component, public CameraCallbacks
{
public:
    Material material{nullptr};
    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override
    {
        RenderTexture* half = RenderTexture::GetTemporary(i_Source->width() / 2, i_Source->height() / 2, 0, i_Source->format());
        Graphics::Blit(i_Source, half);
        Graphics::Blit(half, i_Destination, &material, 1);
        // Released only after the second blit, which reads from it; skipping this would leave the
        // in-use count one higher after each render.
        RenderTexture::ReleaseTemporary(half);
    }
};
}

TEST_F(RenderAdditions, PostProcessHookGetsTheFinishedImageAndBlitsThroughAPass)
{
    SceneObject* o = SceneObject::Create("camera");
    auto* camera = o->AddComponent<Camera>();
    camera->fieldOfView = 11.25f;
    auto* effect = o->AddComponent<CopyThroughMaterial>();
    // The log is static and may hold blits from earlier work; clearing it makes the count of two
    // belong to this render alone.
    Graphics::ClearBlitLog();
    const int before = RenderTexture::temporariesInUse();
    camera->Render();
    const auto& log = Graphics::blitLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].material, nullptr);
    EXPECT_EQ(log[1].material, &effect->material);
    EXPECT_EQ(log[1].pass, 1);
    EXPECT_EQ(log[1].destination, nullptr) << "the screen";
    // Halving is integer division, so this equality needs an even pixel width: 641 would give 320
    // and then 640.
    EXPECT_EQ(log[0].destination->width() * 2, camera->pixelWidth());
    EXPECT_EQ(RenderTexture::temporariesInUse(), before);
    EXPECT_EQ(camera->fieldOfView, 11.25f);
}
