/*
 * Tests the outline effect: a component on the main camera owns a hidden second camera that draws
 * registered renderers as flat silhouettes, and a composing material takes the result. Marker
 * components register their renderer for outlining or erasing while they are shown. During a
 * frame, renderers borrow silhouette materials from two pools and move to the outline layer, then
 * get back their own materials and layers. A separate test covers the component that scrolls a
 * texture. Scenes are assembled by the fixture's two builders, and the main camera has to exist
 * before a marker can bind.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/presentation/scene/OutlineCamera.h"
#include "game/presentation/scene/OutlineEraser.h"
#include "game/presentation/scene/OutlineObject.h"
#include "game/presentation/scene/ScrollingUVs.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class Outline : public ::testing::Test
{
protected:
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    // Renderers hold raw pointers, so ownership stays here; each material sits behind its own
    // unique_ptr and keeps its address while the vector grows.
    std::vector<std::unique_ptr<Material>> ownMaterials;
    int pictureA = 0; // stands in for a texture's identity
    int pictureB = 0;

    // Sets the field of view before adding the outline component, because the second camera copies
    // the main one's settings when it is created. Tests that need a bound marker call this first.
    OutlineCamera* MainWithOutline()
    {
        Screen::SetSize(1920, 1080);
        SceneObject* go = SceneObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<Camera>()->fieldOfView = 40.0f;
        return go->AddComponent<OutlineCamera>();
    }

    // Builds an object with a renderer that has the given number of material slots, each with a
    // material of its own, so pool use can be driven by the slot count.
    Renderer* Thing(const char* i_Name, int i_Layer, int i_MaterialCount = 1)
    {
        SceneObject* go = SceneObject::Create(i_Name);
        go->SetLayer(i_Layer);
        Renderer* renderer = go->AddComponent<Renderer>();
        for (int i = 0; i < i_MaterialCount; ++i)
        {
            ownMaterials.push_back(std::make_unique<Material>(nullptr));
            // Even slots show one picture and odd slots the other, so silhouettes handed to the
            // wrong slots would be noticed.
            ownMaterials.back()->SetMainTexture({reinterpret_cast<const Texture*>(i % 2 ? &pictureB : &pictureA), nullptr});
            renderer->materials.push_back(ownMaterials.back().get());
        }
        return renderer;
    }
};
}

TEST_F(Outline, CreationMakesTheHiddenSecondCameraAndFillsBothPools)
{
    OutlineCamera* outline = MainWithOutline();
    ASSERT_TRUE(outline->initialized());
    Camera* second = outline->outlineCamera();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->name(), "OutlineCamera");
    EXPECT_EQ(second->gameObject()->parent(), outline->gameObject());
    EXPECT_FALSE(second->enabled());
    EXPECT_EQ(second->fieldOfView, 40.0f) << "copies the main camera";
    // The mask has a single bit, the outline layer's, so an object is drawn by this camera only
    // while it sits on that layer.
    EXPECT_EQ(second->cullingMask, 1 << LayerNames::NameToLayer("Outline"));
    EXPECT_EQ(second->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(second->backgroundColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(second->renderingPath, RenderingPath::Forward);
    EXPECT_EQ(outline->outlinedPoolSize(), 256);
    EXPECT_EQ(outline->eraserPoolSize(), 256);

    const Material* composing = outline->outlinedShaderMaterial();
    ASSERT_NE(composing, nullptr);
    ASSERT_NE(composing->shader(), nullptr) << "the composing shader resource loads";
    EXPECT_FLOAT_EQ(composing->GetFloat("_LineThicknessX"), 0.001f);
    EXPECT_FLOAT_EQ(composing->GetFloat("_LineThicknessY"), 0.002f);
    EXPECT_EQ(composing->GetColor("_LineColor"), (Color{0, 0, 0, 1}));

    // The caller owns the returned material. The checks pin down the alpha-blended set-up: the
    // blend keyword is on, the alpha-test one off, and the queue matches.
    std::unique_ptr<Material> silhouette = outline->CreateMaterial({1, 0, 0, 0});
    EXPECT_EQ(silhouette->GetInt("_SrcBlend"), 5);
    EXPECT_EQ(silhouette->GetInt("_DstBlend"), 10);
    EXPECT_TRUE(silhouette->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(silhouette->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(silhouette->renderQueue, 3000);

    // Destruction is carried out as the frame ends, so a step has to run before the search.
    Object::Destroy(outline);
    engine.Step(0.016f);
    EXPECT_EQ(SceneObject::Find("OutlineCamera"), nullptr) << "the second camera goes with it";
}

TEST_F(Outline, RegistrationIsUniqueAndGrowsThePoolsSixteenPerRenderer)
{
    OutlineCamera* outline = MainWithOutline();
    Renderer* first = Thing("first", 0);
    outline->RegisterOutlineRenderer(first);
    // Registering the same renderer again must not count twice, or it would inflate the pool and
    // need two removals.
    outline->RegisterOutlineRenderer(first);
    EXPECT_EQ(outline->outlinedRendererCount(), 1);
    // 15 renderers times 16 is 240, below the minimum of 256, so the pool does not grow yet.
    for (int i = 0; i < 14; ++i)
        outline->RegisterOutlineRenderer(Thing("more", 0));
    EXPECT_EQ(outline->outlinedPoolSize(), 256) << "15 renderers stay at the minimum";
    // Now 20 renderers times 16 give 320. The eraser pool is sized from its own renderers, of
    // which there are none, and stays at the minimum.
    for (int i = 0; i < 5; ++i)
        outline->RegisterOutlineRenderer(Thing("more", 0));
    EXPECT_EQ(outline->outlinedPoolSize(), 320);
    EXPECT_EQ(outline->eraserPoolSize(), 256);
    outline->UnregisterOutlineRenderer(first);
    EXPECT_EQ(outline->outlinedRendererCount(), 19);
}

TEST_F(Outline, AFrameRendersSilhouettesOnTheOutlineLayerAndPutsEverythingBack)
{
    OutlineCamera* outline = MainWithOutline();
    Renderer* target = Thing("target", 0, 2);
    Renderer* wall = Thing("wall", 3);
    Renderer* bystander = Thing("bystander", 0);
    // The outline camera already exists here, so both markers bind as soon as they are added,
    // without being hidden and shown again.
    target->gameObject()->AddComponent<OutlineObject>();
    wall->gameObject()->AddComponent<OutlineEraser>();
    // A copy of the material pointers, as the renderer's own list is swapped during the render and
    // must be identical afterwards.
    const std::vector<Material*> targetOwn = target->materials;

    // Only the main camera is rendered by hand; the outline component renders the second one from
    // within, exactly once, as the count at the end confirms.
    Camera::main()->Render();

    // This is a record of the state at the moment of drawing. It has to be, since layers and
    // materials have been put back by the time the test looks at them.
    const auto& seen = outline->outlineCamera()->lastRendered();
    ASSERT_EQ(seen.size(), 2u) << "only the outline layer: the bystander is culled";
    const int outlineLayer = LayerNames::NameToLayer("Outline");
    // Outlined renderers come before erasers, so that an eraser's clear colour can cover what was
    // drawn earlier.
    EXPECT_EQ(seen[0].renderer, target);
    EXPECT_EQ(seen[0].layer, outlineLayer);
    ASSERT_EQ(seen[0].materials.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(seen[0].materials[i], targetOwn[i]) << "a silhouette in its place";
        EXPECT_EQ(seen[0].materials[i]->GetColor("_Color"), (Color{1, 0, 0, 0}));
        EXPECT_FLOAT_EQ(seen[0].materials[i]->GetFloat("_AlphaCutoff"), 0.95f);
        // The picture is compared through the recorded textures, not through the silhouette, which
        // has already given its picture up on returning to the pool.
        EXPECT_TRUE(seen[0].mainTextures[i] == targetOwn[i]->mainTexture()) << "keeps the picture for its alpha";
    }
    EXPECT_EQ(seen[1].renderer, wall);
    EXPECT_EQ(seen[1].materials[0]->GetColor("_Color"), (Color{0, 0, 0, 0}));

    EXPECT_EQ(target->materials, targetOwn);
    EXPECT_EQ(target->gameObject()->layer(), 0);
    EXPECT_EQ(wall->gameObject()->layer(), 3);
    EXPECT_EQ(bystander->gameObject()->layer(), 0);
    // The frame borrowed two materials for the target and one for the wall; full pools show that
    // all three came back.
    EXPECT_EQ(outline->outlinedPoolSize(), 256);
    EXPECT_EQ(outline->eraserPoolSize(), 256);
    for (const Material* m : seen[0].materials)
        EXPECT_TRUE(m->mainTexture().empty()) << "a pooled silhouette holds no picture";
    // Temporary textures must be released within the frame, otherwise they would pile up with
    // every render.
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
    EXPECT_FALSE(outline->outlinedShaderMaterial()->GetTexture("_OutlineSource").empty());
    EXPECT_EQ(outline->outlineCamera()->renderCount(), 1);
}

TEST_F(Outline, AnEmptyPoolMakesAMaterialAndWarns)
{
    OutlineCamera* outline = MainWithOutline();
    // One renderer asks for a pool of 16, which the minimum lifts to 256, but its 257 slots need
    // one material more. The last slot gets a new one, and that joins the pool on return, leaving
    // it at 257.
    outline->RegisterOutlineRenderer(Thing("many", 0, 257));
    LogCapture log;
    Camera::main()->Render();
    EXPECT_TRUE(log.Contains("[OutlineCamera] Material instance created during runtime. Check current pool size."));
    EXPECT_EQ(outline->outlinedPoolSize(), 257);
}

TEST_F(Outline, MarkersBindOnlyWhenShownWithAnOutlineCamera)
{
    Renderer* target = Thing("target", 0);
    auto* marker = target->gameObject()->AddComponent<OutlineObject>();
    EXPECT_FALSE(marker->binded()) << "no main camera yet";

    OutlineCamera* outline = MainWithOutline();
    EXPECT_FALSE(marker->binded()) << "waits for its next showing";
    // A marker looks for the outline camera when it becomes active, not continuously, so hiding
    // and showing it is what makes it bind.
    target->gameObject()->SetActive(false);
    target->gameObject()->SetActive(true);
    EXPECT_TRUE(marker->binded());
    EXPECT_EQ(outline->outlinedRendererCount(), 1);

    // Disabling has to undo both sides: the marker lets go of the camera and the camera drops the
    // renderer.
    marker->SetEnabled(false);
    EXPECT_FALSE(marker->binded());
    EXPECT_EQ(marker->outlineCamera(), nullptr);
    EXPECT_EQ(outline->outlinedRendererCount(), 0);

    auto* eraser = Thing("wall", 0)->gameObject()->AddComponent<OutlineEraser>();
    EXPECT_TRUE(eraser->binded());
    EXPECT_EQ(outline->eraserRendererCount(), 1);
}

TEST_F(Outline, ScrollingUVsScrollsVerticallyAndRestoresWhenHidden)
{
    Renderer* belt = Thing("belt", 0);
    // Set before the component is added, so that this is the offset it has to restore later.
    belt->material()->SetMainTextureOffset({0.3f, 0.1f});
    auto* scroll = belt->gameObject()->AddComponent<ScrollingUVs>();
    scroll->scrollSpeedY = 0.25f;
    // Ten frames of 0.5 s at 0.25 per second give 1.25, of which the fraction 0.25 is kept. The
    // starting y of 0.1 is replaced, not added to, while x is left alone.
    engine.RunFrames(10, 0.5f); // 5 s of game time
    EXPECT_FLOAT_EQ(belt->material()->mainTextureOffset().x, 0.3f);
    EXPECT_FLOAT_EQ(belt->material()->mainTextureOffset().y, 0.25f) << "fraction of 5 x 0.25";
    scroll->SetEnabled(false);
    EXPECT_EQ(belt->material()->mainTextureOffset(), Vector2(0.3f, 0.1f));
}
