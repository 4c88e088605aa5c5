// Seed replays: a match for every ranked range and level band, played in the game's own match
// scene without a window and recorded by the game's own recording, so that a fresh service has
// opponents before any player has uploaded a match. Every shot goes through the game's shot
// simulation, so each recorded score is where the shot lands when the replay is played back.
// The same seed gives the same replays; their archives carry the time of packing, as the game's
// own uploads do.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/core/zip/ZipUtils.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/catalogue/weapons/ksTDRange.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/hud/panels/ksPnlInput.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplay.h"
#include "game/match/replay/ksReplayUtils.h"
#include "game/match/rig/ksBreath.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/scene/ksGameScene.h"
#include "game/match/scene/ksRangeScenes.h"
#include "game/match/shooting/ksShot.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/assets/AssetPackDescriptor.h"
#include "game/presentation/assets/AssetPackManager.h"
#include "base/Invariant.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>
#include "BuildConfig.h"

namespace
{
using nlohmann::json;
using ojson = nlohmann::ordered_json;
using Kestrune::ReplayUtils;
using Kestrune::WeaponUtils;

constexpr int kBandWidth = 5;     // levels per band
constexpr float kFrame = 0.05f;   // seconds of game time per frame of the simulated matches
constexpr int kMaxFrames = 40000; // a match that runs longer than this is stuck

int64_t Int(const json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || !found->is_string())
        return 0;
    try
    {
        return std::stoll(found->get<std::string>());
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

std::string Text(const json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::string Lower(std::string i_Text)
{
    std::transform(i_Text.begin(), i_Text.end(), i_Text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return i_Text;
}

json Document(const json& i_TitleData, const char* i_Key)
{
    if (!i_TitleData.contains(i_Key) || !i_TitleData[i_Key].is_string())
        throw std::runtime_error(std::string("the title data has no ") + i_Key);
    return json::parse(i_TitleData[i_Key].get<std::string>());
}

// Draws from the raw engine only, so the output is the same with every standard library.
class Dice
{
public:
    explicit Dice(uint32_t i_Seed) : m_Engine(i_Seed) {}
    double Unit() { return static_cast<double>(m_Engine()) / 4294967296.0; }
    double Between(double i_Low, double i_High) { return i_Low + (i_High - i_Low) * Unit(); }
    int Below(int i_Bound) { return static_cast<int>(Unit() * i_Bound); }

private:
    std::mt19937 m_Engine;
};

struct Weapon
{
    std::string id;
    int64_t totalSteps[5] = {};
};

// The game's match scene without a window, where a scripted shooter plays ranked matches and
// the game records them. The shooter aims the rig as a player's drag does and fires through
// the match's own trigger; every shot is the game's own simulation.
class MatchRecorder
{
public:
    explicit MatchRecorder(const std::string& i_DataDir) : m_Engine(Engine::Config{&m_Clock, i_DataDir})
    {
        Log::SetMinimumLevel(LogLevel::Error);
        // The game's settings of these matches live in a file of their own, never the user's.
        KeyValueStore::UseSharedFile(m_Prefs.string());
        GameSettings::InitializeMain();
        TextManager::InitializeMain();
        TextManager::LoadCSVFileMain("Data/Text/LocalizedStrings");
        TextManager::SetMainLanguageMain("en");
        ksPlayFabManager::InitializeMain();
        if (!ksPlayFabManager::titleDataMain()->LoadDataFromFile(ksPlayFabTitleData::s_TitleDataResourcePath))
            throw std::runtime_error("the game cannot read its title data");
        GameModulesManager::InitializeMain();
        m_Match = GameModulesManager::AddModuleMain<ksMatchModule>();
        m_Results = GameModulesManager::AddModuleMain<ksMatchResultsModule>();
        m_Opponent = GameModulesManager::AddModuleMain<ksOpponentModule>();
        // The target faces and their scoring masks, as the game ships them.
        AssetPackManager::InitializeMain();
        for (const char* name : {"targets_1", "targets_2", "targets_3", "targets_audio", "ironweapons", "acogweapons", "teleweapons", "scenery"})
            if (std::optional<AssetPackDescriptor> pack = AssetPackDescriptor::LoadFromResources(std::string("AssetPacks/") + name))
            {
                m_Packs.push_back(std::make_unique<AssetPackDescriptor>(std::move(*pack)));
                AssetPackManager::AddAssetPackMain(m_Packs.back().get());
            }
        ksGameScene::Register(m_Engine);
        // The ranges' scenery holds nothing a bullet meets, and the scenes after the match are not played.
        for (const std::string& name : ksRangeScenes::names())
            m_Engine.RegisterScene(name, [](Scene&) {});
        for (const char* name : {"EndMatch", "MainMenu", "Login"})
            m_Engine.RegisterScene(name, [](Scene&) {});
    }
    ~MatchRecorder()
    {
        KeyValueStore::UseSharedFile("");
        std::error_code ignored;
        std::filesystem::remove(m_Prefs, ignored);
    }

    // One ranked match on the range with the weapon at those steps; i_Skill from 0 to 1 is how
    // close to the best zone the shooter means to land.
    std::shared_ptr<ksReplay> Record(const std::string& i_RangeId, const Weapon& i_Weapon, const int64_t* i_Steps, double i_Skill, Dice& io_Dice)
    {
        WeaponUtils::GiveWeaponToPlayer(i_Weapon.id);
        ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(i_Weapon.id);
        if (!owned)
            throw std::runtime_error("the game does not know the weapon " + i_Weapon.id);
        owned->SetPrecisionStep(static_cast<int32_t>(i_Steps[0]));
        owned->SetRangeStep(static_cast<int32_t>(i_Steps[1]));
        owned->SetZoomStep(static_cast<int32_t>(i_Steps[2]));
        owned->SetReliabilityStep(static_cast<int32_t>(i_Steps[3]));
        owned->SetTimeStep(static_cast<int32_t>(i_Steps[4]));
        m_Match->Clear();
        m_Match->SetSceneryId(i_RangeId);
        m_Match->SetWeaponId(i_Weapon.id);
        m_Match->SetIsTraining(false);
        m_Match->SetIsTutorial(false);
        m_Opponent->Clear();
        m_Results->Clear();
        m_Engine.LoadScene(ksGameScene::s_SceneName);
        Frame();
        Frame();
        ksMatchFSM* flow = nullptr;
        for (ksMatchFSM* candidate : m_Engine.FindObjectsOfType<ksMatchFSM>())
            if (!candidate->IsPendingDestroy() && candidate->gameObject()->scene() == m_Engine.activeScene())
                flow = candidate;
        if (!flow)
            throw std::runtime_error("the match scene of " + i_RangeId + " has no match flow");
        flow->SetTurnOrderDraw([] { return 0.25f; }); // the shooter starts every round
        // The match flow goes with its scene when the match ends.
        const WeakRef<ksMatchFSM> match(flow);
        for (int turn = 0;; ++turn)
        {
            const auto ready = [&] {
                const ksMatchFSM* f = match.Get();
                return EndedMatch() || !f || (f->playing() && f->turnIndex() == turn);
            };
            if (!StepUntil(ready))
                throw std::runtime_error("the match on " + i_RangeId + " is stuck before turn " + std::to_string(turn));
            if (EndedMatch() || !match.Get())
            {
                if (!StepUntil([&] { return EndedMatch(); }))
                    throw std::runtime_error("the match on " + i_RangeId + " does not end");
                break;
            }
            PlayTurn(*match.Get(), i_Skill, io_Dice);
        }
        std::shared_ptr<ksReplay> replay = m_Results->playerReplay();
        if (!replay || replay->turnCount() == 0)
            throw std::runtime_error("the match on " + i_RangeId + " recorded nothing");
        HoldTheAimAfterEachShot(*replay);
        return replay;
    }

private:
    void Frame() { m_Engine.Step(kFrame); }
    bool EndedMatch() const { return m_Engine.activeScene() && m_Engine.activeScene()->name() == "EndMatch"; }
    template <typename F>
    bool StepUntil(F i_Done)
    {
        for (int i = 0; i < kMaxFrames && !i_Done(); ++i)
            Frame();
        return i_Done();
    }

    // The aim at a world point, on the two-decimal grid the replay's text keeps, limited as the
    // playback limits another player's aim: the rig then points exactly where the played-back
    // replay will point it.
    void AimAt(ksPlayer& io_Player, Vector3 i_Point)
    {
        io_Player.LookAt(i_Point);
        const Vector3 looked = io_Player.rotation();
        Vector3 aim{*Invariant::ParseFloat(Invariant::FormatFixed(looked.x, 2)), *Invariant::ParseFloat(Invariant::FormatFixed(looked.y, 2)), 0.0f};
        if (const ksCameraControl* control = io_Player.m_CameraControl.Get())
        {
            aim.x = ksCameraControl::ClampAngle(aim.x, control->m_MinimumX, control->m_MaximumX);
            aim.y = ksCameraControl::ClampAngle(aim.y, control->m_MinimumY, control->m_MaximumY);
        }
        io_Player.SetRotation(aim);
    }

    // A shot of the game's simulation from the rig's aim, as the match fires it, that the match
    // never sees: the shooter's try of where the aim lands.
    std::optional<ksShotResults> TrialShot(ksPlayer& io_Player, ksShot& io_Shot)
    {
        std::optional<ksShotResults> result;
        const ksTDRange* range = io_Player.weaponRange();
        io_Shot.Shot(io_Player.position(), io_Player.direction(), io_Player.weaponSpeed(), io_Player.weaponTrajectory(),
                     range ? range->trajectoryShift() : 0.0f, range ? range->speedUp() : 0.0f, [&result](ksShotResults i_Result) { result = i_Result; });
        for (int i = 0; i < 200 && !result; ++i)
            Frame();
        return result;
    }

    // The middle of the target's best-scoring zone, in texture coordinates of its face.
    static Vector2 BestPoint(const ksTargetObject& i_Target)
    {
        constexpr int kGrid = 64;
        float best = -1.0f;
        double sumU = 0, sumV = 0;
        int count = 0;
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
            {
                const float u = (static_cast<float>(x) + 0.5f) / kGrid;
                const float v = (static_cast<float>(y) + 0.5f) / kGrid;
                Vector2 pixel;
                const Color color = i_Target.GetMaskColor(u, v, pixel);
                if (color.a == 0.0f)
                    continue;
                const float score = ksShot::ComputePixelScore(color, i_Target.colors(), i_Target.scoreLevels(), 0);
                if (score > best)
                {
                    best = score;
                    sumU = sumV = 0;
                    count = 0;
                }
                if (score == best)
                {
                    sumU += u;
                    sumV += v;
                    ++count;
                }
            }
        return count > 0 ? Vector2{static_cast<float>(sumU / count), static_cast<float>(sumV / count)} : Vector2{0.5f, 0.5f};
    }

    void PlayTurn(ksMatchFSM& io_Flow, double i_Skill, Dice& io_Dice)
    {
        ksPlayer* player = m_Engine.FindObjectOfType<ksPlayer>();
        ksShot* shot = m_Engine.FindObjectOfType<ksShot>();
        ksTargetObject* target = io_Flow.activeTarget();
        ksPnlInput* trigger = m_Engine.FindObjectOfType<ksPnlInput>();
        if (!player || !shot || !target || !trigger)
            throw std::runtime_error("the match scene lacks its rig, its shot, its target or its trigger");
        // A steady hand: the aim stays where it is put.
        if (ksBreath* breath = m_Engine.FindObjectOfType<ksBreath>())
            breath->Stop();
        // Where the shooter means to land: near the best zone, closer the better the shooter.
        const Vector2 best = BestPoint(*target);
        const double spread = 0.04 + 0.22 * (1.0 - i_Skill);
        const Vector2 meant{static_cast<float>(std::clamp(best.x + io_Dice.Between(-spread, spread), 0.03, 0.97)),
                            static_cast<float>(std::clamp(best.y + io_Dice.Between(-spread, spread), 0.03, 0.97))};
        const Transform& face = target->transform();
        const auto onFace = [&face](Vector2 i_Uv) { return face.TransformPoint({i_Uv.x - 0.5f, i_Uv.y - 0.5f, 0.0f}); };
        const Vector3 wanted = onFace(meant);

        // The aim settles from a little beside the mark, then the shooter corrects for the
        // bullet's drop with tries of the same simulation, as a player learns a weapon.
        Vector2 aimUv = meant;
        const Vector3 start = onFace({std::clamp(meant.x + static_cast<float>(io_Dice.Between(-0.3, 0.3)), 0.0f, 1.0f),
                                      std::clamp(meant.y + static_cast<float>(io_Dice.Between(-0.3, 0.3)), 0.0f, 1.0f)});
        const int settle = 10 + io_Dice.Below(20);
        for (int i = 0; i < settle; ++i)
        {
            const float t = static_cast<float>(i + 1) / static_cast<float>(settle);
            AimAt(*player, start + (wanted - start) * t);
            Frame();
        }
        bool raised = false;
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            AimAt(*player, onFace(aimUv));
            const std::optional<ksShotResults> tried = TrialShot(*player, *shot);
            if (!tried)
                break;
            if (tried->hit())
            {
                const Vector2 landed = tried->hitCoordsNormalized();
                if (std::abs(landed.x - meant.x) < 0.005f && std::abs(landed.y - meant.y) < 0.005f)
                    break;
                aimUv = {std::clamp(aimUv.x + (meant.x - landed.x), 0.01f, 0.99f), std::clamp(aimUv.y + (meant.y - landed.y), 0.01f, 0.99f)};
            }
            else if (!raised)
            {
                // Below the face: the drop took it. The aim must stay on the face, or the shot
                // finds no distance; its top edge is the most a shooter can hold over.
                raised = true;
                aimUv.y = 0.99f;
            }
            else
            {
                aimUv = meant; // out of reach for this weapon at this distance
                break;
            }
        }
        AimAt(*player, onFace(aimUv));
        Frame();
        if (io_Flow.playing())
            trigger->onShotEvent().Raise();
    }

    // The recording goes on through the bullet's flight, when the recoil lifts the arm; a
    // played-back replay fires on the first frame past the shot, between the shot's key point
    // and the next, so the key points after the shot keep the shot's aim.
    static void HoldTheAimAfterEachShot(ksReplay& io_Replay)
    {
        for (int t = 0; t < io_Replay.turnCount(); ++t)
        {
            ksTurnReplay* turn = io_Replay.GetTurn(t);
            if (!turn)
                continue;
            std::optional<Vector3> shotAim;
            for (int i = 0; i < turn->dataCount(); ++i)
            {
                ksReplayKeyPoint* point = turn->GetKeyPoint(i);
                if (shotAim)
                    point->SetXYZ(*shotAim);
                else if (point->action() == ksReplayKeyPointAction::Shot)
                    shotAim = point->xyz();
            }
            turn->Sort();
        }
        (void)io_Replay.ProcessData();
    }

    ManualClock m_Clock;
    std::filesystem::path m_Prefs = std::filesystem::temp_directory_path() / ("kestrune-seed-replays-" + std::to_string(::getpid()) + ".json");
    // The packs outlive the engine, whose pack registry points at them.
    std::vector<std::unique_ptr<AssetPackDescriptor>> m_Packs;
    Engine m_Engine;
    ksMatchModule* m_Match = nullptr;
    ksMatchResultsModule* m_Results = nullptr;
    ksOpponentModule* m_Opponent = nullptr;
};

const char* kNames[] = {"Ada Crane", "Bruno Vale", "Cleo Marsh", "Dario Stone", "Elin Frost", "Farid Holt", "Greta Lind", "Hugo Reyes",
                        "Iris Moor", "Jonas Pike", "Kira Dunn", "Leo Hart", "Mira Cole", "Nils Berg", "Olga Reed", "Pavel Lunde"};
}

int main(int argc, char** argv)
{
    CLI::App app{"kestrune-seed-replays: seed replays for every ranked range and level band, played in the game's match scene."};
    std::string dataDir = KS_DATA_DIR;
    std::string outPath;
    uint32_t seed = 20261227;
    app.add_option("--data", dataDir, "The game's built-in data: the title data's ranges, weapons and levels, the targets' masks");
    app.add_option("--out", outPath, "Where to write the seed replays (the data's Service/SeedReplays.json when empty)");
    app.add_option("--seed", seed, "Seed of the scripted draws");
    CLI11_PARSE(app, argc, argv);
    if (outPath.empty())
        outPath = dataDir + "/Service/SeedReplays.json";
    const std::string titleDataPath = dataDir + "/PlayFab/TitleData/TitleData-Live.json";

    try
    {
        std::ifstream in(titleDataPath, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + titleDataPath);
        std::stringstream text;
        text << in.rdbuf();
        const json titleData = json::parse(text.str());
        const json ranges = Document(titleData, "Scenario");
        const json weaponList = Document(titleData, "Weapons");
        int64_t maxLevel = 1;
        for (const json& level : Document(titleData, "PlayerLevel"))
            maxLevel = std::max(maxLevel, Int(level, "level"));

        std::map<std::string, std::vector<Weapon>> weaponsByCategory;
        for (const json& entry : weaponList)
        {
            Weapon weapon;
            weapon.id = Text(entry, "id");
            const char* steps[5] = {"precisiontotstep", "rangetotstep", "zoomtotstep", "reliabilitytotstep", "timetotstep"};
            for (int s = 0; s < 5; ++s)
                weapon.totalSteps[s] = std::max<int64_t>(0, Int(entry, steps[s]));
            weaponsByCategory[Lower(Text(entry, "category"))].push_back(weapon);
        }

        MatchRecorder recorder(dataDir);
        Dice dice(seed);
        ojson replays = ojson::array();
        int bot = 0;
        for (const json& range : ranges)
        {
            const std::string id = Text(range, "id");
            if (id.empty() || id == "ScenarioTutorial" || Int(range, "training") > 0)
                continue;
            const std::vector<Weapon>& weapons = weaponsByCategory[Lower(Text(range, "weaponscat"))];
            if (weapons.empty())
                throw std::runtime_error("no weapon for the category of " + id);
            const int64_t entry = std::max<int64_t>(1, Int(range, "level"));
            for (int64_t band = entry; band <= maxLevel; band += kBandWidth)
            {
                const int64_t level = std::min(maxLevel, band + kBandWidth / 2);
                const double progress = static_cast<double>(level) / static_cast<double>(maxLevel);
                // Better players carry better weapons, further upgraded, and shoot closer.
                const Weapon& weapon = weapons[std::min(weapons.size() - 1, static_cast<size_t>(progress * static_cast<double>(weapons.size())))];
                int64_t steps[5];
                for (int s = 0; s < 5; ++s)
                    steps[s] = static_cast<int64_t>(std::floor(progress * static_cast<double>(weapon.totalSteps[s])));
                // Better players shoot closer to the best zone.
                const std::shared_ptr<ksReplay> replay = recorder.Record(id, weapon, steps, progress, dice);
                float total = 0;
                for (int t = 0; t < replay->turnCount(); ++t)
                    if (const ksTurnReplay* turn = replay->GetTurn(t))
                        total += std::max(turn->score(), 0.0f);
                // What the game itself uploads: the replay's text packed as a ZIP, as Base64.
                const std::string file = ZipUtils::Zip(ksReplayUtils::SerializeReplay(replay.get()));
                const int64_t played = 8 + level * 12 + dice.Below(20);
                const int64_t won = played * (45 + dice.Below(20)) / 100;
                const int64_t shots = played * replay->turnCount();
                ojson owner;
                owner["id"] = "SEED" + std::to_string(1000 + bot);
                owner["displayName"] = kNames[bot % (sizeof kNames / sizeof kNames[0])];
                owner["level"] = level;
                owner["matchPlayed"] = played;
                owner["matchWon"] = won;
                owner["perfectHit"] = shots * static_cast<int64_t>(2 + 10 * progress) / 100;
                owner["targetHit"] = shots * static_cast<int64_t>(70 + 25 * progress) / 100;
                owner["totalShot"] = shots;
                owner["xpPoints"] = dice.Below(60);
                owner["profileImageUrl"] = "";
                ojson seedEntry;
                seedEntry["scenery"] = id;
                seedEntry["level"] = level;
                seedEntry["score"] = std::round(total * 10.0f) / 10.0f;
                seedEntry["owner"] = owner;
                seedEntry["file"] = file;
                replays.push_back(std::move(seedEntry));
                ++bot;
            }
        }
        ojson document;
        document["generator"] = "kestrune-seed-replays --seed " + std::to_string(seed);
        document["replays"] = std::move(replays);
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out << document.dump(1) << "\n";
        if (!out)
            throw std::runtime_error("cannot write " + outPath);
        std::cout << "kestrune-seed-replays: " << document["replays"].size() << " replays written to " << outPath << "\n";
    }
    catch (const std::exception& e)
    {
        std::cerr << "kestrune-seed-replays: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
