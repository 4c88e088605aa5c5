// One frame of a match through the scope, drawn by the SDL renderer under the offscreen
// driver at 1280x720: the range's scenery (ground, lane, boards, backdrop), targets at their
// distances, the scope camera's picture in the lens's round mask with the sight over it, and a
// HUD of sprites and labels. The eye is the rig's origin, as in a match, and the scope's picture
// goes through its blur. The aim sways a little every frame, as a held rifle's does, so every
// frame is drawn anew. Run on SDL's pick (GL where there is one) and on its software renderer.
// The blur is on and off by turns of twenty frames, so the frames with it and their peers
// without it share whatever else the machine is doing.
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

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
    if (state.range(0) != 0)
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

    // Turns of frames with the blur and without it. A GL driver may queue frames and pay for
    // them a few frames later, so each turn's first frames (which pay for the turn before) are
    // left out and a turn counts the mean of its others; each kind's median turn is reported.
    constexpr int kTurn = 20;
    constexpr int kSettle = 5;
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (auto& times : wall)
        times.reserve(1 << 14);
    for (auto& times : cpu)
        times.reserve(1 << 14);
    int frame = 0;
    double turnWall = 0.0;
    double turnCpu = 0.0;
    for (auto _ : state)
    {
        const int blurred = (frame / kTurn) % 2 == 0 ? 1 : 0;
        const int inTurn = frame % kTurn;
        if (blur->enabled() != (blurred != 0))
            blur->SetEnabled(blurred != 0);
        // A slow figure of eight of a few hundredths of a degree, as breathing moves the aim.
        const float t = static_cast<float>(++frame) / 60.0f;
        scopeEye->transform().SetLocalEulerAngles({0.03f * std::sin(t * 1.3f), 0.05f * std::sin(t * 0.7f), 0.0f});
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = BenchProcessCpuSeconds();
        engine.Step(1.0f / 60.0f);
        if (inTurn < kSettle)
            continue;
        turnCpu += 1000.0 * (BenchProcessCpuSeconds() - cpuStart);
        turnWall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        if (inTurn == kTurn - 1)
        {
            wall[blurred].push_back(turnWall / (kTurn - kSettle));
            cpu[blurred].push_back(turnCpu / (kTurn - kSettle));
            turnWall = 0.0;
            turnCpu = 0.0;
        }
    }
    auto median = [](std::vector<double>& i_Times) {
        if (i_Times.empty())
            return 0.0;
        std::nth_element(i_Times.begin(), i_Times.begin() + static_cast<std::ptrdiff_t>(i_Times.size() / 2), i_Times.end());
        return i_Times[i_Times.size() / 2];
    };
    const double blurWall = median(wall[1]);
    const double plainWall = median(wall[0]);
    const double blurCpu = median(cpu[1]);
    const double plainCpu = median(cpu[0]);
    state.counters["blur_ms"] = blurWall;
    state.counters["plain_ms"] = plainWall;
    state.counters["blur_share_%"] = blurWall > 0.0 ? 100.0 * (blurWall - plainWall) / blurWall : 0.0;
    state.counters["blur_cpu_ms"] = blurCpu;
    state.counters["plain_cpu_ms"] = plainCpu;
    state.counters["blur_cpu_share_%"] = blurCpu > 0.0 ? 100.0 * (blurCpu - plainCpu) / blurCpu : 0.0;
    engine.RemoveSystem(renderer.get());
}
// software: 1 SDL's software renderer, 0 SDL's pick. The blur's share is of the frame with it:
// (blurred - plain) / blurred, in wall time and in the process's CPU time (GL drivers that
// draw on threads of their own spend more CPU than wall).
BENCHMARK(BM_RenderScopeFrame)->ArgNames({"software"})->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
