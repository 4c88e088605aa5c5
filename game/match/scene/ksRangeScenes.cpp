#include "game/match/scene/ksRangeScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/catalogue/ksTDScenery.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/presentation/assets/ksAssetUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// A band of the backdrop: pieces side by side across the view at one distance, their heights
// between the two bounds (above the ground), in a colour that varies a little piece by piece.
struct Band
{
    float distance;
    float pieceWidth;
    float minHeight;
    float maxHeight;
    Color color;
};

struct RangeLook
{
    // The range's pictures in the "scenery" pack are named after its look: "<look>_ground",
    // "<look>_backdrop".
    std::string pictures;
    Color sky;
    Color ground;
    Color farGround;
    Color lane;
    std::vector<Band> bands;
    std::vector<float> boards; // distances marked beside the lane
};

RangeLook LookOf(const std::string& i_Name)
{
    const Color grass{0.36f, 0.5f, 0.24f, 1};
    const Color farGrass{0.42f, 0.52f, 0.33f, 1};
    const Color mown{0.44f, 0.6f, 0.3f, 1};
    if (i_Name == ksRangeScenes::s_Tutorial)
        return {"meadow", {0.56f, 0.76f, 0.91f, 0}, grass, farGrass, mown,
                {{320.0f, 14.0f, 35.0f, 50.0f, {0.2f, 0.33f, 0.17f, 1}}, {90.0f, 8.0f, 6.0f, 8.0f, {0.45f, 0.36f, 0.24f, 1}}},
                {25.0f, 50.0f}};
    if (i_Name == ksRangeScenes::s_Meadow)
        return {"meadow", {0.56f, 0.76f, 0.91f, 0}, grass, farGrass, mown,
                {{600.0f, 40.0f, 40.0f, 70.0f, {0.4f, 0.5f, 0.45f, 1}}, {180.0f, 12.0f, 18.0f, 26.0f, {0.18f, 0.32f, 0.16f, 1}}},
                {50.0f, 75.0f, 100.0f}};
    if (i_Name == ksRangeScenes::s_Quarry)
        return {"quarry", {0.68f, 0.76f, 0.83f, 0}, {0.5f, 0.47f, 0.42f, 1}, {0.56f, 0.53f, 0.48f, 1}, {0.6f, 0.56f, 0.5f, 1},
                {{450.0f, 30.0f, 55.0f, 80.0f, {0.55f, 0.5f, 0.45f, 1}}, {380.0f, 24.0f, 20.0f, 45.0f, {0.45f, 0.41f, 0.37f, 1}}},
                {100.0f, 150.0f, 200.0f, 300.0f}};
    if (i_Name == ksRangeScenes::s_Dunes)
        return {"dunes", {0.93f, 0.76f, 0.55f, 0}, {0.8f, 0.68f, 0.46f, 1}, {0.84f, 0.74f, 0.55f, 1}, {0.76f, 0.63f, 0.42f, 1},
                {{2200.0f, 180.0f, 120.0f, 200.0f, {0.78f, 0.66f, 0.5f, 1}}, {1300.0f, 110.0f, 50.0f, 100.0f, {0.72f, 0.58f, 0.38f, 1}}},
                {300.0f, 400.0f, 500.0f, 700.0f, 1000.0f}};
    return {};
}

// A fixed spread in [0, 1) for the i-th piece of a band: the same range looks the same every
// match, and no random stream the match uses is touched.
float Spread(uint32_t i_Index, uint32_t i_Salt)
{
    uint32_t h = i_Index * 2654435761u ^ (i_Salt * 40503u + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h % 10000u) / 10000.0f;
}

// A picture of the "scenery" pack; nothing when the pack does not have it.
const Texture* Picture(const std::string& i_Name) { return Kestrune::ksAssetUtils::GetAsset<Texture>("scenery", i_Name).get(); }

// A quad in a flat colour, or showing a picture tinted by the colour: upright (facing the
// shooter) centred at the point, or lying on the ground.
SceneObject* Quad(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Centre, Vector2 i_Size, Color i_Color, bool i_Lying = false,
                  int i_Queue = -1, const Texture* i_Picture = nullptr)
{
    SceneObject* quad = SceneObject::Create(i_Name, i_Parent);
    quad->transform().localPosition = i_Centre;
    quad->transform().localScale = {i_Size.x, i_Size.y, 1.0f};
    if (i_Lying)
        quad->transform().localRotation = Quaternion::Euler({90.0f, 0.0f, 0.0f});
    Material* material = quad->AddComponent<Renderer>()->instanceMaterial();
    material->name = i_Name;
    material->SetColor("_Color", i_Color);
    material->renderQueue = i_Queue;
    if (i_Picture)
        material->SetMainTexture({i_Picture, nullptr});
    return quad;
}

Color Shade(Color i_Color, float i_Amount) { return {i_Color.r * i_Amount, i_Color.g * i_Amount, i_Color.b * i_Amount, i_Color.a}; }
}

std::vector<std::string> ksRangeScenes::names() { return {s_Tutorial, s_Meadow, s_Quarry, s_Dunes}; }

void ksRangeScenes::Register(Engine& io_Engine)
{
    for (const std::string& name : names())
        io_Engine.RegisterScene(name, [name](Scene&) { Build(name); });
}

void ksRangeScenes::Build(const std::string& i_Name)
{
    const RangeLook look = LookOf(i_Name);
    if (look.bands.empty())
        return;
    const float floor = -s_EyeHeight;
    SceneObject* root = SceneObject::Create("Scenery");

    // The shooter's views that clear to the default sky take the range's own.
    for (Camera* camera : Engine::Get().FindObjectsOfType<Camera>(true))
        if (camera->backgroundColor == Camera::s_DefaultBackground)
            camera->backgroundColor = look.sky;

    // The ground: near and far fields (the far a little paler with the haze), drawn first, and
    // the lane down the middle over them.
    constexpr float kNearEnd = 600.0f;
    constexpr float kFarEnd = 5000.0f;
    constexpr float kBehind = 20.0f;
    const Texture* ground = Picture(look.pictures + "_ground");
    const Color white = Color::white();
    Quad("ground_near", root, {0, floor, (kNearEnd - kBehind) * 0.5f}, {2.0f * kNearEnd, kNearEnd + kBehind}, ground ? white : look.ground,
         true, s_GroundQueue, ground);
    Quad("ground_far", root, {0, floor, (kFarEnd + kNearEnd) * 0.5f}, {2.0f * kFarEnd, kFarEnd - kNearEnd},
         ground ? Color{0.92f, 0.95f, 0.98f, 1} : look.farGround, true, s_GroundQueue, ground);
    const float laneEnd = look.bands.back().distance;
    Quad("lane", root, {0, floor, laneEnd * 0.5f}, {6.0f, laneEnd}, look.lane, true, s_GroundQueue + 1);

    // Distance boards on posts beside the lane, right of it, each with its distance written on.
    const Texture* post = Picture("post");
    for (float distance : look.boards)
    {
        const float size = std::max(0.6f, distance / 60.0f);
        const float x = 4.0f + size;
        const Texture* board = Picture("board_" + std::to_string(static_cast<int>(distance)));
        Quad("board_post", root, {x, floor + size, distance}, {size * 0.12f, size * 2.0f}, post ? white : Color{0.3f, 0.24f, 0.18f, 1}, false,
             -1, post);
        Quad("board", root, {x, floor + 2.0f * size, distance - 0.01f}, {size, size * 0.6f}, board ? white : Color{0.94f, 0.94f, 0.9f, 1},
             false, -1, board);
    }

    // Stands for the match's targets: two legs from the ground up to each placement's lower
    // edge, just behind its face. They are only pictures: the shot passes between and through them.
    const ksMatchModule* match = GameModulesManager::GetModuleMain<ksMatchModule>();
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    const ksTDScenery* scenery = match && titleData ? titleData->sceneries().GetScenery(match->sceneryId()) : nullptr;
    for (int i = 0; scenery && i < scenery->sceneryTargetCount(); ++i)
    {
        const ksTDSceneryTarget* placement = scenery->GetSceneryTarget(i);
        if (!placement)
            continue;
        const Vector3 at = placement->position();
        const Vector3 size = placement->scale();
        const float bottom = at.y - 0.5f * std::fabs(size.y);
        if (bottom <= floor)
            continue;
        const float width = 0.06f * std::max(1.0f, std::fabs(size.x));
        for (float side : {-0.4f, 0.4f})
            Quad("stand", root, {at.x + side * std::fabs(size.x), 0.5f * (floor + bottom), at.z + 0.05f}, {width, bottom - floor},
                 post ? white : Color{0.35f, 0.27f, 0.18f, 1}, false, -1, post);
    }

    // The backdrop: bands across the whole sweep of the aim and beyond, so the targets stand
    // against the range and not the sky. With the range's picture each band is a row of it
    // (hills and their trees against a clear sky), the far one paler in the haze.
    const Texture* backdrop = Picture(look.pictures + "_backdrop");
    uint32_t salt = 1;
    for (const Band& band : look.bands)
    {
        const float halfWidth = band.distance * 3.0f;
        if (backdrop)
        {
            const float height = band.maxHeight * 1.6f;
            const float width = height * static_cast<float>(backdrop->width()) / static_cast<float>(backdrop->height());
            const int pieces = static_cast<int>(std::ceil(2.0f * halfWidth / width));
            const Color haze = salt == 1 ? Color{0.86f, 0.92f, 1.0f, 1} : white;
            for (int i = 0; i < pieces; ++i)
                Quad("backdrop", root, {-halfWidth + (static_cast<float>(i) + 0.5f) * width, floor + height * 0.5f, band.distance},
                     {width * 1.002f, height}, haze, false, -1, backdrop);
            ++salt;
            continue;
        }
        const int pieces = static_cast<int>(std::ceil(2.0f * halfWidth / band.pieceWidth));
        for (int i = 0; i < pieces; ++i)
        {
            const float height = band.minHeight + (band.maxHeight - band.minHeight) * Spread(static_cast<uint32_t>(i), salt);
            const float x = -halfWidth + (static_cast<float>(i) + 0.5f) * band.pieceWidth;
            const float shade = 0.9f + 0.2f * Spread(static_cast<uint32_t>(i), salt + 7u);
            // Overlapping a little, so no sky shows between neighbours.
            Quad("backdrop", root, {x, floor + height * 0.5f, band.distance}, {band.pieceWidth * 1.05f, height}, Shade(band.color, shade));
        }
        ++salt;
    }
}
