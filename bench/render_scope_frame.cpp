// One frame of a match through the scope, drawn by the SDL renderer under the offscreen
// driver at 1280x720: the range's scenery (ground, lane, boards, backdrop), targets at their
// distances, the scope camera's picture in the lens's round mask with the sight over it, and a
// HUD of sprites and labels. The eye is the rig's origin, as in a match, and the scope's picture
// goes through its blur. The aim sways a little every frame, as a held rifle's does, so every
// frame is drawn anew. Run on SDL's pick (GL where there is one) and on its software renderer.
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/match/gun/ScopeDepthOfField.h"
#include "game/match/scene/ksRangeScenes.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
std::shared_ptr<Texture> Rings(int i_Size)
{
    auto face = std::make_shared<Texture>(i_Size, i_Size);
    for (int y = 0; y < i_Size; ++y)
        for (int x = 0; x < i_Size; ++x)
        {
            const int dx = x - i_Size / 2;
            const int dy = y - i_Size / 2;
            const int ring = static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)) / (i_Size / 10.0f));
            face->SetPixel(x, y, ring % 2 ? Color{1, 1, 1, 1} : Color{0.1f, 0.1f, 0.1f, 1});
        }
    return face;
}

void BM_RenderScopeFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0); // a display named beforehand is used instead
    if (state.range(1) != 0)
        setenv("SDL_RENDER_DRIVER", "software", 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
    Screen::SetSize(1280, 720);
    SdlRenderer::Config config;
    config.vsync = false;
    config.hidden = true;
    std::string error;
    auto renderer = SdlRenderer::Create(config, &error);
    if (!renderer)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.AddSystem(renderer.get());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
    state.SetLabel(info.name ? info.name : "?");

    constexpr int kRigLayer = 5;
    ksRangeScenes::Build(ksRangeScenes::s_Meadow);
    SceneObject* eye = SceneObject::Create("Eye");
    eye->AddComponent<Camera>()->fieldOfView = 60.0f;
    SceneObject* scopeEye = SceneObject::Create("Scope");
    auto* scope = scopeEye->AddComponent<Camera>();
    scope->fieldOfView = 4.0f;
    scope->cullingMask = ~(1 << kRigLayer);
    RenderTexture lensPicture(512, 512, 16);
    scope->targetTexture = &lensPicture;
    const Shader blurShader(Shader::s_BoxBlur, "");
    const Shader blendShader(Shader::s_CentreBlend, "");
    scopeEye->SetActive(false);
    auto* blur = scopeEye->AddComponent<ScopeDepthOfField>();
    blur->m_BlurShader = &blurShader;
    blur->m_BlendShader = &blendShader;
    scopeEye->SetActive(true);
    // Argument 0 leaves the blur out, to show what it costs.
    blur->SetEnabled(state.range(0) != 0);

    auto face = Rings(512);
    std::vector<std::unique_ptr<Material>> materials;
    for (int i = 0; i < 6; ++i)
    {
        SceneObject* target = SceneObject::Create("Target");
        target->transform().localPosition = {(i - 2.5f) * 3.0f, 1.5f, 100.0f + 50.0f * i};
        auto& material = materials.emplace_back(std::make_unique<Material>(nullptr));
        material->SetMainTexture({face.get(), nullptr});
        target->AddComponent<Renderer>()->SetSharedMaterial(material.get());
    }
    SceneObject* lens = SceneObject::Create("Lens");
    lens->SetLayer(kRigLayer);
    lens->transform().localPosition = {0, 0, 0.3f};
    lens->transform().localScale = {0.25f, 0.25f, 1};
    auto& lensMaterial = materials.emplace_back(std::make_unique<Material>(nullptr));
    lensMaterial->SetMainTexture({nullptr, &lensPicture});
    lensMaterial->SetFloat(Material::s_MaskRadius, 0.96f);
    lensMaterial->SetColor(Material::s_MaskColor, {0, 0, 0, 1});
    lens->AddComponent<Renderer>()->SetSharedMaterial(lensMaterial.get());
    auto cross = std::make_shared<Texture>(256, 256);
    for (int i = 0; i < 256; ++i)
    {
        cross->SetPixel(i, 128, {0, 0, 0, 1});
        cross->SetPixel(128, i, {0, 0, 0, 1});
    }
    SceneObject* sight = SceneObject::Create("Sight");
    sight->SetLayer(kRigLayer);
    sight->transform().localPosition = {0, 0, 0.29f};
    sight->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(cross, {0, 0, 256, 256}, {0.5f, 0.5f}, 1000.0f);

    SceneObject* hud = SceneObject::Create("Hud");
    hud->AddComponent<UIPanel>();
    for (int i = 0; i < 12; ++i)
    {
        auto* plate = SceneObject::Create("Plate", hud)->AddComponent<UISprite>();
        plate->transform().localPosition = {100.0f + 90.0f * i, 680.0f, 0};
        plate->SetDimensions(80, 40);
        plate->color = {0.1f, 0.2f, 0.3f, 0.8f};
        auto* label = SceneObject::Create("Score", hud)->AddComponent<UILabel>();
        label->transform().localPosition = {100.0f + 90.0f * i, 680.0f, 0};
        label->SetText("[FFCC00]" + std::to_string(i * 7) + "[-].5");
    }

    int frame = 0;
    const double processStart = BenchProcessCpuSeconds();
    for (auto _ : state)
    {
        // A slow figure of eight of a few hundredths of a degree, as breathing moves the aim.
        const float t = static_cast<float>(++frame) / 60.0f;
        scopeEye->transform().SetLocalEulerAngles({0.03f * std::sin(t * 1.3f), 0.05f * std::sin(t * 0.7f), 0.0f});
        engine.Step(1.0f / 60.0f);
    }
    state.counters["process_cpu_ms"] = 1000.0 * (BenchProcessCpuSeconds() - processStart) / static_cast<double>(std::max<int64_t>(frame, 1));
    engine.RemoveSystem(renderer.get());
}
// blur: 1 with the scope's blur, 0 without, to show what it costs; software: 1 SDL's software
// renderer, 0 SDL's pick.
BENCHMARK(BM_RenderScopeFrame)
    ->ArgNames({"blur", "software"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
