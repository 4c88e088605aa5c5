// Seed replays: scripted matches for every ranked range and level band, recorded with the
// game's own replay model and packed as the game packs an upload, so that a fresh service
// has opponents before any player has uploaded a match. The same seed gives the same replays;
// their archives carry the time of packing, as the game's own uploads do.
#include "game/core/zip/ZipUtils.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplay.h"
#include "game/match/replay/ksReplayUtils.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "BuildConfig.h"

namespace
{
using nlohmann::json;
using ojson = nlohmann::ordered_json;
using Kestrune::ReplayUtils;

constexpr int kBandWidth = 5;       // levels per band
constexpr int kTurns = 5;           // rounds of a match
constexpr float kTurnSeconds = 20;  // time on the clock at the start of a turn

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

// One turn: the weapon at its first tick, the aim settling on the target, the shot, the end
// with the score and where the bullet hit.
ksTurnReplay RecordTurn(int i_Index, const Weapon& i_Weapon, const int64_t* i_Steps, float i_Score, Dice& io_Dice)
{
    ksTurnReplay turn(i_Index);
    const int aimTicks = 25 + io_Dice.Below(30);
    float yaw = static_cast<float>(io_Dice.Between(-3, 3));
    float pitch = static_cast<float>(io_Dice.Between(-1.5, 1.5));
    const float wind = static_cast<float>(io_Dice.Between(-2.5, 2.5));
    auto point = [&](int i_Tick, ksReplayKeyPointAction i_Action) {
        ksReplayKeyPoint keyPoint;
        keyPoint.SetIndex(i_Tick);
        keyPoint.SetAction(i_Action);
        keyPoint.SetXYZ({pitch, yaw, 0.0f});
        keyPoint.SetWind(wind);
        keyPoint.SetTime(std::max(0.0f, kTurnSeconds - static_cast<float>(i_Tick) * ReplayUtils::s_TickDuration));
        return keyPoint;
    };
    ksReplayKeyPoint start = point(0, ksReplayKeyPointAction::WeaponChange);
    start.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponId, i_Weapon.id);
    const char* stepKeys[5] = {ReplayUtils::s_ReplayInfo_WeaponPrecisionStep, ReplayUtils::s_ReplayInfo_RangeStep, ReplayUtils::s_ReplayInfo_ZoomStep,
                               ReplayUtils::s_ReplayInfo_ReliabilityStep, ReplayUtils::s_ReplayInfo_TimeStep};
    for (int s = 0; s < 5; ++s)
        start.SetAdditionalInfo(stepKeys[s], std::to_string(i_Steps[s]));
    turn.AddKeyPoint(std::move(start), false);
    for (int tick = 1; tick <= aimTicks; ++tick)
    {
        // The aim closes on the centre with a little breathing sway.
        yaw *= 0.9f;
        pitch *= 0.9f;
        yaw += static_cast<float>(io_Dice.Between(-0.05, 0.05));
        pitch += static_cast<float>(io_Dice.Between(-0.05, 0.05));
        turn.AddKeyPoint(point(tick, ksReplayKeyPointAction::Movement), false);
    }
    turn.AddKeyPoint(point(aimTicks + 1, ksReplayKeyPointAction::Shot), false);
    ksReplayKeyPoint end = point(aimTicks + 2, ksReplayKeyPointAction::End);
    end.SetScore(i_Score);
    // A lower score lands further from the centre of the target's picture.
    const double miss = (10.0 - i_Score) / 20.0;
    const double angle = io_Dice.Between(0, 6.283185307179586);
    const float u = static_cast<float>(0.5 + miss * std::cos(angle));
    const float v = static_cast<float>(0.5 + miss * std::sin(angle));
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsX, std::to_string(u).substr(0, 4));
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsY, std::to_string(v).substr(0, 4));
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointX, std::to_string((u - 0.5f) * 2).substr(0, 4));
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointY, std::to_string((v - 0.5f) * 2).substr(0, 4));
    end.SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointZ, "0.00");
    turn.AddKeyPoint(std::move(end), true);
    return turn;
}

const char* kNames[] = {"Ada Crane", "Bruno Vale", "Cleo Marsh", "Dario Stone", "Elin Frost", "Farid Holt", "Greta Lind", "Hugo Reyes",
                        "Iris Moor", "Jonas Pike", "Kira Dunn", "Leo Hart", "Mira Cole", "Nils Berg", "Olga Reed", "Pavel Lunde"};
}

int main(int argc, char** argv)
{
    CLI::App app{"kestrune-seed-replays: scripted seed replays for every ranked range and level band."};
    std::string titleDataPath = std::string(KS_DATA_DIR) + "/PlayFab/TitleData/TitleData-Live.json";
    std::string outPath = std::string(KS_DATA_DIR) + "/Service/SeedReplays.json";
    uint32_t seed = 20261227;
    app.add_option("--title-data", titleDataPath, "The built-in title data to read ranges, weapons and levels from");
    app.add_option("--out", outPath, "Where to write the seed replays");
    app.add_option("--seed", seed, "Seed of the scripted draws");
    CLI11_PARSE(app, argc, argv);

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
                ksReplay replay;
                float total = 0;
                for (int t = 0; t < kTurns; ++t)
                {
                    const double mean = 6.0 + 3.2 * progress;
                    const float score = static_cast<float>(std::round(std::clamp(mean + dice.Between(-1.8, 1.2), 0.0, 10.9) * 10.0) / 10.0);
                    total += score;
                    replay.AddTurn(RecordTurn(t, weapon, steps, score, dice));
                }
                replay.ProcessData();
                // What the game itself uploads: the replay's text packed as a ZIP, as Base64.
                const std::string file = ZipUtils::Zip(ksReplayUtils::SerializeReplay(&replay));
                const int64_t played = 8 + level * 12 + dice.Below(20);
                const int64_t won = played * (45 + dice.Below(20)) / 100;
                const int64_t shots = played * kTurns;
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
