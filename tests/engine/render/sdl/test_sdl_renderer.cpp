#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace
{
// Every test draws into SDL's offscreen driver: no display is needed.
class SdlRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Screen::SetSize(320, 180);
        std::string error;
        SdlRenderer::Config config;
        config.width = 320;
        config.height = 180;
        config.vsync = false;
        config.hidden = true;
        {
            renderer = SdlRenderer::Create(config, &error);
        }
        ASSERT_TRUE(renderer) << error;
        renderer->keepFrames = true;
        engine.AddSystem(renderer.get());
    }
    void TearDown() override
    {
        if (renderer)
            engine.RemoveSystem(renderer.get());
        renderer.reset();
    }

    const Texture& Frame()
    {
        engine.Step(1.0f / 60.0f);
        return *renderer->lastFrame();
    }

    static std::shared_ptr<Texture> Solid(int i_W, int i_H, Color i_Color)
    {
        auto t = std::make_shared<Texture>(i_W, i_H);
        for (int y = 0; y < i_H; ++y)
            for (int x = 0; x < i_W; ++x)
                t->SetPixel(x, y, i_Color);
        return t;
    }

    static bool Near(Color a, Color b, float i_Tolerance = 0.06f)
    {
        return std::fabs(a.r - b.r) <= i_Tolerance && std::fabs(a.g - b.g) <= i_Tolerance && std::fabs(a.b - b.b) <= i_Tolerance;
    }

    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    std::unique_ptr<SdlRenderer> renderer;
};

UIWidget* AddWidget(UIWidget* i_Widget, Vector2 i_At, int i_W, int i_H, Color i_Color = Color::white())
{
    i_Widget->transform().localPosition = {i_At.x, i_At.y, 0};
    i_Widget->SetDimensions(i_W, i_H);
    i_Widget->color = i_Color;
    return i_Widget;
}

TEST_F(SdlRendererTest, PanelTreeDrawsSpritesInOrderWithAlphaFillAndClipping)
{
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<UIPanel>();
    // A red square, with a blue one drawn over its right half (higher depth).
    AddWidget(SceneObject::Create("Red", root)->AddComponent<UISprite>(), {60, 60}, 40, 40, {1, 0, 0, 1});
    auto* blue = static_cast<UISprite*>(AddWidget(SceneObject::Create("Blue", root)->AddComponent<UISprite>(), {80, 60}, 40, 40, {0, 0, 1, 1}));
    blue->depth = 1;
    // A half-filled bar shows only its left half.
    auto* bar = static_cast<UISprite*>(AddWidget(SceneObject::Create("Bar", root)->AddComponent<UISprite>(), {200, 150}, 100, 10, {0, 1, 0, 1}));
    bar->SetFillAmount(0.5f);
    // A half-transparent white square over black.
    auto* faint = AddWidget(SceneObject::Create("Faint", root)->AddComponent<UISprite>(), {260, 60}, 20, 20);
    faint->alpha = 0.5f;
    // A clipping panel whose region shows only the left half of its child.
    SceneObject* clipObject = SceneObject::Create("Clip", root);
    clipObject->transform().localPosition = {160, 40, 0};
    auto* clipPanel = clipObject->AddComponent<UIPanel>();
    clipPanel->clipping = true;
    clipPanel->baseClipRegion = {-20, -20, 20, 40};
    AddWidget(SceneObject::Create("Clipped", clipObject)->AddComponent<UISprite>(), {0, 0}, 40, 40, {1, 1, 0, 1});
    // A textured picture: its bottom row is magenta, the rest cyan.
    auto picture = Solid(8, 8, {0, 1, 1, 1});
    for (int x = 0; x < 8; ++x)
        picture->SetPixel(x, 0, {1, 0, 1, 1});
    auto* textured = static_cast<UITexture*>(AddWidget(SceneObject::Create("Tex", root)->AddComponent<UITexture>(), {30, 140}, 32, 32));
    textured->mainTexture = picture;

    const Texture& f = Frame();
    EXPECT_TRUE(Near(f.GetPixel(45, 60), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(f.GetPixel(75, 60), {0, 0, 1, 1})) << "the higher depth draws on top";
    EXPECT_TRUE(Near(f.GetPixel(160, 150), {0, 1, 0, 1}));
    EXPECT_TRUE(Near(f.GetPixel(240, 150), {0, 0, 0, 1})) << "past the fill amount";
    EXPECT_TRUE(Near(f.GetPixel(260, 60), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(f.GetPixel(150, 40), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(f.GetPixel(170, 40), {0, 0, 0, 1})) << "outside the panel's clip region";
    EXPECT_TRUE(Near(f.GetPixel(30, 125), {1, 0, 1, 1})) << "the picture's bottom row at the bottom";
    EXPECT_TRUE(Near(f.GetPixel(30, 150), {0, 1, 1, 1}));
}

TEST_F(SdlRendererTest, NamedSpriteShowsItsPictureAndLabelDrawsColouredText)
{
    renderer->SetSprite("Checker", Sprite::Create(Solid(4, 4, {1, 0.5f, 0, 1})));
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<UIPanel>();
    auto* sprite = static_cast<UISprite*>(AddWidget(SceneObject::Create("S", root)->AddComponent<UISprite>(), {40, 40}, 30, 30));
    sprite->spriteName = "Checker";
    auto* label = static_cast<UILabel*>(AddWidget(SceneObject::Create("L", root)->AddComponent<UILabel>(), {200, 100}, 200, 40));
    label->fontSize = 32;
    label->SetText("[FF0000]HHHH[-]HHHH");

    const Texture& f = Frame();
    EXPECT_TRUE(Near(f.GetPixel(40, 40), {1, 0.5f, 0, 1}));
    // The text is centred on the label: red glyph pixels left of the centre, white right of it.
    int red = 0;
    int white = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 100; x < 300; ++x)
        {
            const Color c = f.GetPixel(x, y);
            if (Near(c, {1, 0, 0, 1}, 0.1f))
                red += x < 200 ? 1 : -1000;
            if (Near(c, {1, 1, 1, 1}, 0.1f))
                white += x >= 200 ? 1 : -1000;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
}

TEST_F(SdlRendererTest, SpritesWithoutAPictureOfTheirOwnComeFromTheAtlasOrItsPlaceholders)
{
    UIAtlas::Clear();
    UIAtlas::Set("from_atlas", Sprite::Create(Solid(4, 4, {0, 0, 1, 1})));
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<UIPanel>();
    auto add = [&](const char* i_Name, Vector2 i_At) {
        auto* sprite = static_cast<UISprite*>(AddWidget(SceneObject::Create(i_Name, root)->AddComponent<UISprite>(), i_At, 40, 40));
        sprite->spriteName = i_Name;
    };
    add("from_atlas", {40, 40});
    add("btn_play", {120, 40});
    add("icon_coins", {200, 40});
    add("../escape", {280, 40});

    const Texture& f = Frame();
    EXPECT_TRUE(Near(f.GetPixel(40, 40), {0, 0, 1, 1}));
    // A white widget shows its placeholder's own colours: a blue button, a round icon.
    const Color button = f.GetPixel(120, 40);
    EXPECT_GT(button.b, button.r + 0.2f) << "a button placeholder, not a white rectangle";
    EXPECT_FALSE(Near(f.GetPixel(200, 40), {1, 1, 1, 1}));
    EXPECT_TRUE(Near(f.GetPixel(182, 22), {0, 0, 0, 1})) << "the icon is round: its corner stays clear";
    // A name that is not a plain file name is no picture: the plain rectangle of its colour.
    EXPECT_TRUE(Near(f.GetPixel(280, 40), {1, 1, 1, 1}));
    UIAtlas::Clear();
}

TEST_F(SdlRendererTest, AFramedPictureKeepsItsFrameAtAnySizeAndAShortFillIsTheWholePictureShorter)
{
    UIAtlas::Clear();
    // A 6x6 picture: a red frame 2 pixels wide round a blue middle.
    auto framed = std::make_shared<Texture>(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            framed->SetPixel(x, y, x < 2 || y < 2 || x > 3 || y > 3 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    UIAtlas::Set("framed", Sprite::Create(framed), {2, 2, 2, 2});
    UIAtlas::Set("stretched", Sprite::Create(framed));
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<UIPanel>();
    auto add = [&](const char* i_Name, Vector2 i_At, float i_Fill) {
        auto* sprite = static_cast<UISprite*>(AddWidget(SceneObject::Create(i_Name, root)->AddComponent<UISprite>(), i_At, 60, 60));
        sprite->spriteName = i_Name;
        sprite->SetFillAmount(i_Fill);
    };
    add("framed", {40, 40}, 1.0f);
    add("stretched", {120, 40}, 1.0f);
    add("framed", {200, 40}, 0.5f);

    const Texture& f = Frame();
    // The frame stays 2 pixels wide: 5 pixels in from the edge is the middle.
    EXPECT_TRUE(Near(f.GetPixel(11, 40), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(f.GetPixel(15, 40), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(f.GetPixel(40, 40), {0, 0, 1, 1}));
    // Stretched whole, the frame is ten times as wide.
    EXPECT_TRUE(Near(f.GetPixel(95, 40), {1, 0, 0, 1}));
    // Half filled: the left half, framed on its right edge too.
    EXPECT_TRUE(Near(f.GetPixel(171, 40), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(f.GetPixel(185, 40), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(f.GetPixel(199, 40), {1, 0, 0, 1}));
    EXPECT_FALSE(Near(f.GetPixel(205, 40), {1, 0, 0, 1}));
    EXPECT_FALSE(Near(f.GetPixel(205, 40), {0, 0, 1, 1}));
    UIAtlas::Clear();
}

TEST_F(SdlRendererTest, TextWiderThanItsLabelWrapsAtSpacesIntoCentredLines)
{
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<UIPanel>();
    auto rows = [&](const char* i_Text, int i_Width) {
        auto* label = static_cast<UILabel*>(AddWidget(SceneObject::Create("L", root)->AddComponent<UILabel>(), {160, 90}, i_Width, 170));
        label->fontSize = 14;
        label->SetText(i_Text);
        const Texture& f = Frame();
        int first = -1, last = -1, left = 320, right = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x)
                if (f.GetPixel(x, y).r > 0.5f)
                {
                    first = first < 0 ? y : first;
                    last = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        label->gameObject()->SetActive(false);
        return std::array<int, 3>{last - first, left, right};
    };
    const auto oneLine = rows("one two three four five six", 300);
    const auto wrapped = rows("one two three four five six", 80);
    EXPECT_LT(oneLine[0], 20);
    EXPECT_GT(oneLine[2] - oneLine[1], 120);
    EXPECT_GT(wrapped[0], 3 * oneLine[0]) << "several lines";
    EXPECT_GE(wrapped[1], 160 - 40 - 2);
    EXPECT_LE(wrapped[2], 160 + 40 + 2) << "within the label's width";
    const auto broken = rows("first\nsecond", 300);
    EXPECT_GT(broken[0], 20) << "a line break starts a new line";
}

// A range: a camera at the origin looking down +z, a target face 1 m wide at 10 m.
class SdlRangeTest : public SdlRendererTest
{
protected:
    SceneObject* MakeCamera(const std::string& i_Name, float i_Fov, int i_Depth)
    {
        SceneObject* eye = SceneObject::Create(i_Name);
        eye->transform().localPosition = {0, 1.5f, 0};
        auto* camera = eye->AddComponent<Camera>();
        camera->fieldOfView = i_Fov;
        camera->depth = static_cast<float>(i_Depth);
        return eye;
    }
    SceneObject* MakeFace(Vector3 i_At, float i_Size, std::shared_ptr<Texture> i_Picture)
    {
        SceneObject* face = SceneObject::Create("Face");
        face->transform().localPosition = i_At;
        face->transform().localScale = {i_Size, i_Size, 1};
        auto* r = face->AddComponent<Renderer>();
        materials.push_back(std::make_unique<Material>(nullptr));
        materials.back()->SetMainTexture({i_Picture.get(), nullptr});
        r->SetSharedMaterial(materials.back().get());
        pictures.push_back(std::move(i_Picture));
        return face;
    }
    // A camera drawing every layer but 5 into i_Picture, and an orthographic screen camera
    // showing i_Picture 180 px square in the frame's middle. Gives the picture's camera.
    SceneObject* ShowPictureOnScreen(RenderTexture& i_Picture)
    {
        SceneObject* pictureEye = MakeCamera("Picture", 60.0f, 0);
        pictureEye->GetComponent<Camera>()->targetTexture = &i_Picture;
        pictureEye->GetComponent<Camera>()->cullingMask = ~(1 << 5);
        SceneObject* screenEye = MakeCamera("Eye", 60.0f, 1);
        screenEye->transform().localPosition = {0, 100, 0};
        Camera& screen = *screenEye->GetComponent<Camera>();
        screen.orthographic = true;
        screen.orthographicSize = 0.5f;
        screen.clearFlags = CameraClearFlags::SolidColor;
        screen.cullingMask = 1 << 5;
        SceneObject* shown = MakeFace({0, 100, 1}, 1.0f, Solid(1, 1, {1, 1, 1, 1}));
        shown->SetLayer(5);
        materials.back()->SetMainTexture({nullptr, &i_Picture});
        return pictureEye;
    }
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture>> pictures;
};

TEST_F(SdlRangeTest, TargetFaceAppearsAtItsProjectedPlaceAboveTheGround)
{
    MakeCamera("Eye", 60.0f, 0);
    MakeFace({0, 1.5f, 10}, 1.0f, Solid(16, 16, {1, 0, 0, 1}));
    const Texture& f = Frame();
    // 1 m at 10 m with a 60 degree field over 180 pixels: 180 / (2 * 10 * tan 30) = 15.6 px.
    const float halfPx = 0.5f * 180.0f / (2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    EXPECT_TRUE(Near(f.GetPixel(160, 90), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(f.GetPixel(160 + static_cast<int>(halfPx) - 2, 90), {1, 0, 0, 1}));
    EXPECT_FALSE(Near(f.GetPixel(160 + static_cast<int>(halfPx) + 2, 90), {1, 0, 0, 1}));
    // Below the horizon lies the ground, above it the sky.
    EXPECT_TRUE(Near(f.GetPixel(20, 10), renderer->groundColor, 0.08f));
    EXPECT_FALSE(Near(f.GetPixel(20, 170), renderer->groundColor, 0.08f));
}

TEST_F(SdlRangeTest, ScopeCameraDrawsIntoTheLensWithTheSightOverCentre)
{
    MakeCamera("Eye", 60.0f, 0);
    // The target is far: a few pixels through the eye, large through the scope's narrow field.
    MakeFace({0, 1.5f, 100}, 1.0f, Solid(16, 16, {1, 0, 0, 1}));
    SceneObject* scope = MakeCamera("Scope", 2.0f, 1);
    RenderTexture lensPicture(128, 128, 16);
    scope->GetComponent<Camera>()->targetTexture = &lensPicture;
    // The rig's own layer: seen by the eye, not through the scope.
    constexpr int kRigLayer = 5;
    scope->GetComponent<Camera>()->cullingMask = ~(1 << kRigLayer);
    // The lens: a quad 0.2 m in front of the eye showing the scope camera's picture.
    SceneObject* lens = SceneObject::Create("Lens");
    lens->transform().localPosition = {0, 1.5f, 0.3f};
    lens->transform().localScale = {0.2f, 0.2f, 1};
    lens->SetLayer(kRigLayer);
    materials.push_back(std::make_unique<Material>(nullptr));
    materials.back()->SetMainTexture({nullptr, &lensPicture});
    lens->AddComponent<Renderer>()->SetSharedMaterial(materials.back().get());
    // The sight: a black cross picture on a sprite renderer just in front of the lens.
    auto cross = std::make_shared<Texture>(21, 21);
    for (int i = 0; i < 21; ++i)
    {
        cross->SetPixel(i, 10, {0, 0, 0, 1});
        cross->SetPixel(10, i, {0, 0, 0, 1});
    }
    pictures.push_back(cross);
    SceneObject* sight = SceneObject::Create("Sight");
    sight->transform().localPosition = {0, 1.5f, 0.29f};
    sight->SetLayer(kRigLayer);
    sight->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(cross, {0, 0, 21, 21}, {0.5f, 0.5f}, 100.0f);

    const Texture& f = Frame();
    // 0.2 m at 0.3 m: the lens covers about 52 px high around the centre.
    EXPECT_TRUE(Near(f.GetPixel(160, 90), {0, 0, 0, 1})) << "the sight's centre";
    EXPECT_TRUE(Near(f.GetPixel(170, 100), {1, 0, 0, 1})) << "the magnified face around it";
    EXPECT_TRUE(Near(f.GetPixel(160, 150), {0.19f, 0.3f, 0.47f, 1}, 0.08f)) << "the sky outside the lens";

    // A wider field (the gun zooming out) shrinks the face in the lens.
    scope->GetComponent<Camera>()->fieldOfView = 20.0f;
    const Texture& wide = Frame();
    EXPECT_FALSE(Near(wide.GetPixel(170, 100), {1, 0, 0, 1}));
}

TEST_F(SdlRangeTest, GroundBelowTheHorizonLiesAtInfinityWhateverTheEyesHeight)
{
    SceneObject* eye = MakeCamera("Eye", 60.0f, 0);
    const Color sky{0.19f, 0.3f, 0.47f, 1};
    // Level, at any height: the horizon halves the picture.
    for (float height : {-1.5f, 0.0f, 30.0f})
    {
        eye->transform().localPosition = {0, height, 0};
        const Texture& f = Frame();
        EXPECT_TRUE(Near(f.GetPixel(160, 85), renderer->groundColor, 0.08f)) << height;
        EXPECT_TRUE(Near(f.GetPixel(160, 95), sky, 0.08f)) << height;
    }
    // Looking 10 degrees down lifts the horizon by tan 10 / tan 30 of the half height (27 px).
    eye->transform().localRotation = Quaternion::Euler({10.0f, 0.0f, 0.0f});
    const Texture& down = Frame();
    EXPECT_TRUE(Near(down.GetPixel(160, 114), renderer->groundColor, 0.08f));
    EXPECT_TRUE(Near(down.GetPixel(160, 120), sky, 0.08f));
    // Straight down: all ground; straight up: all sky.
    eye->transform().localRotation = Quaternion::Euler({90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(Frame().GetPixel(10, 170), renderer->groundColor, 0.08f));
    eye->transform().localRotation = Quaternion::Euler({-90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(Frame().GetPixel(10, 10), sky, 0.08f));
}

TEST_F(SdlRangeTest, RoundMaskShowsThePictureInItsDiscAndTheSurroundAroundIt)
{
    MakeCamera("Eye", 60.0f, 0);
    // A lens 1 m across at 1 m: about 156 px high; behind it, far away, a blue wall.
    MakeFace({0, 1.5f, 50}, 200.0f, Solid(4, 4, {0, 0, 1, 1}));
    SceneObject* lens = MakeFace({0, 1.5f, 1}, 1.0f, Solid(16, 16, {1, 0, 0, 1}));
    Material& mask = *materials.back();
    mask.SetFloat(Material::s_MaskRadius, 0.8f);
    const float halfPx = 0.5f * 180.0f / (2.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    const float reach = 0.8f * halfPx; // the disc's radius in pixels
    auto at = [&](float i_X, float i_Y) { return Frame().GetPixel(160 + static_cast<int>(i_X), 90 + static_cast<int>(i_Y)); };
    EXPECT_TRUE(Near(at(0, 0), {1, 0, 0, 1})) << "the centre";
    EXPECT_TRUE(Near(at(reach - 3, 0), {1, 0, 0, 1})) << "inside the disc's edge";
    EXPECT_TRUE(Near(at(0, -(reach - 3)), {1, 0, 0, 1}));
    // The quad's corner lies outside the disc: without a surround colour what is behind shows.
    EXPECT_TRUE(Near(at(halfPx - 4, halfPx - 4), {0, 0, 1, 1})) << "an empty corner";
    EXPECT_TRUE(Near(at(reach + 4, 0), {0, 0, 1, 1}));

    mask.SetColor(Material::s_MaskColor, {0, 0, 0, 1});
    EXPECT_TRUE(Near(at(halfPx - 4, halfPx - 4), {0, 0, 0, 1})) << "a dark corner";
    EXPECT_TRUE(Near(at(0, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(at(halfPx + 4, 0), {0, 0, 1, 1})) << "beyond the quad";

    // No radius: only the surround.
    mask.SetFloat(Material::s_MaskRadius, 0.0f);
    EXPECT_TRUE(Near(at(0, 0), {0, 0, 0, 1}));
    // Seen from the side the disc turns with its quad: still the picture at the centre.
    mask.SetFloat(Material::s_MaskRadius, 1.0f);
    lens->transform().localRotation = Quaternion::Euler({0.0f, 40.0f, 0.0f});
    EXPECT_TRUE(Near(at(0, 0), {1, 0, 0, 1}));
}

TEST_F(SdlRangeTest, LowerQueueIsDrawnFirstWhateverItsDepth)
{
    // A ground quad lying flat 1.5 m below the eye from behind it to 350 m, and a post standing
    // on it at 50 m: by depth alone the ground (25 m on average) would cover the post's foot.
    SceneObject* ground = MakeFace({0, 0, 25}, 650.0f, Solid(4, 4, {0, 1, 0, 1}));
    ground->transform().localRotation = Quaternion::Euler({90.0f, 0.0f, 0.0f});
    Material& groundMaterial = *materials.back();
    MakeFace({0, 1.5f, 50}, 3.0f, Solid(4, 4, {1, 0, 0, 1}));
    MakeCamera("Eye", 60.0f, 0);
    // The post's foot, 1.5 m below the eye at 50 m, with a 60 degree field over 180 px.
    const int foot = 90 - static_cast<int>(1.5f / 50.0f * 90.0f / std::tan(30.0f * 3.14159265f / 180.0f)) + 1;
    EXPECT_FALSE(Near(Frame().GetPixel(160, foot), {1, 0, 0, 1})) << "covered by depth order";
    groundMaterial.renderQueue = 1000;
    EXPECT_TRUE(Near(Frame().GetPixel(160, foot), {1, 0, 0, 1})) << "the ground drawn first";
}

// An image effect as a scope has one: the camera's image blurred across by the box blur, then
// through the centre blend when it has one (sharp image in the middle, blurred around it).
class BlurEffect : public Component, public CameraCallbacks
{
public:
    KS_CLONEABLE(BlurEffect)
    Material* blur = nullptr;
    int pass = 0;
    Material* blend = nullptr;
    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override
    {
        if (!blend)
        {
            Graphics::Blit(i_Source, i_Destination, blur, pass);
            return;
        }
        RenderTexture* soft = RenderTexture::GetTemporary(i_Source->width(), i_Source->height());
        Graphics::Blit(i_Source, soft, blur, pass);
        blend->SetTexture("_HiRes", {nullptr, i_Source});
        Graphics::Blit(soft, i_Destination, blend);
        RenderTexture::ReleaseTemporary(soft);
    }
};

TEST_F(SdlRangeTest, ImageEffectsBlurACamerasPictureThroughTheBuiltInShaders)
{
    // A picture camera sees a face red on its left half and blue on its right, edge in the middle.
    auto halves = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            halves->SetPixel(x, y, x < 8 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    MakeFace({0, 1.5f, 1}, 3.0f, halves);
    RenderTexture picture(64, 64, 16);
    SceneObject* pictureEye = ShowPictureOnScreen(picture);

    // Sharp without an effect: just left of the edge is red.
    auto mixed = [](Color i_Color) { return i_Color.r > 0.15f && i_Color.b > 0.15f; };
    EXPECT_TRUE(Near(Frame().GetPixel(157, 90), {1, 0, 0, 1}));

    const Shader blurShader(Shader::s_BoxBlur, "");
    const Shader blendShader(Shader::s_CentreBlend, "");
    Material blur(&blurShader);
    blur.SetFloat("_Parameter", 4.0f);
    BlurEffect* effect = pictureEye->AddComponent<BlurEffect>();
    effect->blur = &blur;
    // Across: the edge mixes; down: a vertical edge stays sharp.
    EXPECT_TRUE(mixed(Frame().GetPixel(157, 90)));
    EXPECT_TRUE(Near(Frame().GetPixel(140, 90), {1, 0, 0, 1})) << "away from the edge";
    effect->pass = 1;
    EXPECT_TRUE(Near(Frame().GetPixel(157, 90), {1, 0, 0, 1}));

    // Through the centre blend: sharp in the middle, blurred towards the rim.
    effect->pass = 0;
    Material blend(&blendShader);
    effect->blend = &blend;
    const Texture& f = Frame();
    EXPECT_TRUE(Near(f.GetPixel(157, 90), {1, 0, 0, 1})) << "the centre";
    EXPECT_TRUE(mixed(f.GetPixel(157, 170))) << "the rim";
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

// Blurs a camera's picture as a scope does: a copy a quarter of its side is blurred across and
// down, then blended back under the sharp picture's centre.
class SoftRim : public Component, public CameraCallbacks
{
public:
    KS_CLONEABLE(SoftRim)
    Material* blur = nullptr;
    Material* blend = nullptr;
    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override
    {
        RenderTexture* soft = RenderTexture::GetTemporary(i_Source->width() / 4, i_Source->height() / 4);
        RenderTexture* across = RenderTexture::GetTemporary(i_Source->width() / 4, i_Source->height() / 4);
        Graphics::Blit(i_Source, soft);
        Graphics::Blit(soft, across, blur, 0);
        Graphics::Blit(across, soft, blur, 1);
        blend->SetTexture("_HiRes", {nullptr, i_Source});
        Graphics::Blit(soft, i_Destination, blend);
        RenderTexture::ReleaseTemporary(soft);
        RenderTexture::ReleaseTemporary(across);
    }
};

// Passes its camera's picture on as it comes.
class PassOn : public Component, public CameraCallbacks
{
public:
    KS_CLONEABLE(PassOn)
    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override { Graphics::Blit(i_Source, i_Destination); }
};

TEST_F(SdlRangeTest, APictureBlurredSmallShowsItsContentInPlaceHoweverItIsRead)
{
    // The picture camera sees red in the picture's upper left quarter and blue elsewhere.
    auto quarter = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            quarter->SetPixel(x, y, x < 8 && y >= 8 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    MakeFace({0, 1.5f, 1}, 3.0f, quarter);
    auto picture = std::make_unique<RenderTexture>(64, 64, 16);
    SceneObject* pictureEye = ShowPictureOnScreen(*picture);
    Material& shown = *materials.back();
    const Shader blurShader(Shader::s_BoxBlur, "");
    const Shader blendShader(Shader::s_CentreBlend, "");
    Material blur(&blurShader);
    blur.SetFloat("_Parameter", 1.0f);
    Material blend(&blendShader);
    auto* rim = pictureEye->AddComponent<SoftRim>();
    rim->blur = &blur;
    rim->blend = &blend;
    auto* passOn = pictureEye->AddComponent<PassOn>();
    passOn->SetEnabled(false);

    // The picture is shown over x 70..250 of the frame; its sharp disc reaches 45 px from the
    // middle, the blur lies beyond 56 px.
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    auto mixed = [](Color i_Color) { return i_Color.r > 0.15f && i_Color.b > 0.15f; };
    struct Look
    {
        Color sharpUpper, sharpLower, softUpperLeft, softUpperRight, softLowerLeft, softEdge;
    };
    auto look = [&] {
        const Texture& f = Frame();
        return Look{f.GetPixel(150, 100), f.GetPixel(150, 80), f.GetPixel(90, 160), f.GetPixel(230, 160), f.GetPixel(90, 20), f.GetPixel(157, 170)};
    };
    const Look blended = look();
    EXPECT_TRUE(Near(blended.sharpUpper, red));
    EXPECT_TRUE(Near(blended.sharpLower, blue));
    EXPECT_TRUE(Near(blended.softUpperLeft, red, 0.1f)) << "the blurred picture scaled up in place";
    EXPECT_TRUE(Near(blended.softUpperRight, blue, 0.1f));
    EXPECT_TRUE(Near(blended.softLowerLeft, blue, 0.1f));
    EXPECT_TRUE(mixed(blended.softEdge)) << "blurred towards the rim";

    auto alike = [&](const Look& i_Look, float i_Tolerance) {
        return Near(i_Look.sharpUpper, blended.sharpUpper, i_Tolerance) && Near(i_Look.sharpLower, blended.sharpLower, i_Tolerance) &&
               Near(i_Look.softUpperLeft, blended.softUpperLeft, i_Tolerance) &&
               Near(i_Look.softUpperRight, blended.softUpperRight, i_Tolerance) &&
               Near(i_Look.softLowerLeft, blended.softLowerLeft, i_Tolerance) && Near(i_Look.softEdge, blended.softEdge, 0.2f);
    };
    // Copied on before it is shown: the copy holds the blend.
    passOn->SetEnabled(true);
    EXPECT_TRUE(alike(look(), 0.1f)) << "copied";
    passOn->SetEnabled(false);
    look();

    // Its camera stopped, the picture keeps its last blend.
    pictureEye->SetActive(false);
    EXPECT_TRUE(alike(look(), 0.02f)) << "kept";
    EXPECT_TRUE(alike(look(), 0.02f)) << "kept a frame later";

    // The picture goes while its camera is stopped; another takes its place.
    auto next = std::make_unique<RenderTexture>(64, 64, 16);
    shown.SetMainTexture({nullptr, next.get()});
    pictureEye->GetComponent<Camera>()->targetTexture = next.get();
    picture.reset();
    pictureEye->SetActive(true);
    EXPECT_TRUE(alike(look(), 0.02f)) << "the next picture";
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

// Keeps a copy of the camera's image (blurred when it has a blur), draws another picture over
// the image, then shows the copy.
class KeepThenOverwrite : public Component, public CameraCallbacks
{
public:
    KS_CLONEABLE(KeepThenOverwrite)
    RenderTexture* keep = nullptr;
    RenderTexture* soft = nullptr;
    RenderTexture* other = nullptr;
    Material* blur = nullptr;
    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override
    {
        Graphics::Blit(i_Source, keep);
        if (blur)
            Graphics::Blit(keep, soft, blur, 0);
        Graphics::Blit(other, i_Source);
        Graphics::Blit(blur ? soft : keep, i_Destination);
    }
};

TEST_F(SdlRangeTest, ACopyShowsThePictureItWasGivenThoughItsSourceIsDrawnOverAfter)
{
    // The picture camera sees a red face; a camera drawn before it fills "other" with blue.
    MakeFace({0, 1.5f, 1}, 3.0f, Solid(4, 4, {1, 0, 0, 1}));
    RenderTexture picture(64, 64, 16);
    RenderTexture keep(32, 32, 0);
    RenderTexture soft(32, 32, 0);
    RenderTexture other(64, 64, 0);
    SceneObject* blueEye = MakeCamera("Blue", 60.0f, -1);
    Camera& blue = *blueEye->GetComponent<Camera>();
    blue.targetTexture = &other;
    blue.clearFlags = CameraClearFlags::SolidColor;
    blue.backgroundColor = {0, 0, 1, 1};
    blue.cullingMask = 0;
    SceneObject* pictureEye = ShowPictureOnScreen(picture);

    const Shader blurShader(Shader::s_BoxBlur, "");
    Material blur(&blurShader);
    blur.SetFloat("_Parameter", 2.0f);
    auto* effect = pictureEye->AddComponent<KeepThenOverwrite>();
    effect->keep = &keep;
    effect->soft = &soft;
    effect->other = &other;
    for (Material* pass : {static_cast<Material*>(nullptr), &blur})
    {
        effect->blur = pass;
        const Texture& f = Frame();
        EXPECT_TRUE(Near(f.GetPixel(160, 90), {1, 0, 0, 1})) << (pass ? "blurred" : "plain");
        EXPECT_TRUE(Near(f.GetPixel(100, 40), {1, 0, 0, 1})) << (pass ? "blurred" : "plain");
    }
}

TEST_F(SdlRangeTest, OrthographicCameraKeepsSizesWhateverTheDistance)
{
    SceneObject* eye = MakeCamera("Eye", 60.0f, 0);
    Camera& camera = *eye->GetComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 2.0f; // 4 m over the picture's 180 px: 45 px a metre
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    SceneObject* face = MakeFace({1, 1.5f, 5}, 1.0f, Solid(8, 8, {1, 0, 0, 1}));
    for (float distance : {5.0f, 80.0f})
    {
        face->transform().localPosition = {1, 1.5f, distance};
        const Texture& f = Frame();
        // Centred 45 px right of the middle, 45 px wide.
        EXPECT_TRUE(Near(f.GetPixel(160 + 45, 90), {1, 0, 0, 1})) << distance;
        EXPECT_TRUE(Near(f.GetPixel(160 + 45 + 20, 90 + 20), {1, 0, 0, 1})) << distance;
        EXPECT_FALSE(Near(f.GetPixel(160 + 45 + 25, 90), {1, 0, 0, 1})) << distance;
        EXPECT_FALSE(Near(f.GetPixel(160 + 45, 90 + 25), {1, 0, 0, 1})) << distance;
        EXPECT_FALSE(Near(f.GetPixel(160, 90), {1, 0, 0, 1})) << distance;
    }
    // Behind the camera nothing shows.
    face->transform().localPosition = {1, 1.5f, -5};
    EXPECT_FALSE(Near(Frame().GetPixel(160 + 45, 90), {1, 0, 0, 1}));
}

TEST_F(SdlRendererTest, AnUnchangedFrameIsDrawnOnlyWhenTheDesktopLostItOrASecondHasPassed)
{
    renderer->keepFrames = false;
    UIWidget* plate = AddWidget(SceneObject::Create("Plate")->AddComponent<UISprite>(), {160, 90}, 100, 50, {1, 0, 0, 1});
    engine.Step(1.0f / 60.0f);
    const int first = renderer->drawnFrames();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->drawnFrames(), first) << "nothing changed";
    plate->color = {0, 1, 0, 1};
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->drawnFrames(), first + 1) << "a colour changed";

    // The desktop tells that the window's picture was lost.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(renderer->window());
    SDL_PushEvent(&exposed);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->drawnFrames(), first + 2) << "exposed";
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->drawnFrames(), first + 2);

    // A second of unchanged frames is drawn once.
    for (int i = 0; i < 60; ++i)
        engine.Step(1.0f / 60.0f);
    EXPECT_EQ(renderer->drawnFrames(), first + 3);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(SdlRendererTest, ScreenshotIsWrittenAsPng)
{
    AddWidget(SceneObject::Create("Red")->AddComponent<UISprite>(), {160, 90}, 320, 180, {1, 0, 0, 1});
    const Texture& f = Frame();
    const std::string path = (std::filesystem::temp_directory_path() / "ks_sdl_shot.png").string();
    std::string error;
    ASSERT_TRUE(SdlRenderer::WritePng(f, path, &error)) << error;
    std::string bytes;
    {
        FILE* in = std::fopen(path.c_str(), "rb");
        ASSERT_TRUE(in);
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            bytes.append(buffer, n);
        std::fclose(in);
    }
    std::filesystem::remove(path);
    auto decoded = Texture::Decode(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width(), 320);
    EXPECT_TRUE(Near(decoded->GetPixel(10, 10), {1, 0, 0, 1}));
    EXPECT_FALSE(SdlRenderer::WritePng(f, "/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}
}

TEST_F(SdlRendererTest, ImmediateControlsAreDrawnOverTheWidgets)
{
    // Rows of the frame are counted from the bottom; the interface's rectangles from the top.
    GUISkin skin;
    skin.button.background = {1, 0, 0, 1};
    ScopedConnection drawer = GUI::AddDrawer([&] {
        GUI::SetSkin(&skin);
        GUI::BeginArea({20, 10, 100, 100});
        GUI::Button("", {GUILayout::Width(60), GUILayout::Height(30)});
        GUI::EndArea();
    });
    const Texture& frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(50, 180 - 25), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(frame.GetPixel(150, 180 - 25), {0, 0, 0, 1}));
    drawer.Disconnect();
    EXPECT_TRUE(Near(Frame().GetPixel(50, 180 - 25), {0, 0, 0, 1}));
}
