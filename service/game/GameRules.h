#pragma once
#include "service/CloudFunctions.h"
#include "service/game/GameEnvironment.h"
#include "service/game/GamePlayerData.h"
#include "service/game/GameTitleData.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What every game function shares: the environment, and the view of one call (its player,
// the title data, the server's own per-player state). Everything is read and written inside
// the call's transaction, so a function that throws leaves nothing behind.
class GameRules
{
public:
    explicit GameRules(std::shared_ptr<GameEnvironment> i_Environment) : m_Environment(std::move(i_Environment)) {}

    int64_t Now() const { return m_Environment->now(); }
    uint64_t Draw(uint64_t i_Bound) const { return m_Environment->Draw(i_Bound); }
    // An index drawn by weight; nothing when no weight is above 0.
    std::optional<size_t> DrawWeighted(const std::vector<int64_t>& i_Weights) const;

    // The server's own tables; called once at start.
    static void CreateSchema(Database& io_Db);

private:
    std::shared_ptr<GameEnvironment> m_Environment;
};

class GameCall
{
public:
    GameCall(CloudContext& i_Context, const GameRules& i_Rules);

    const GameRules& rules;
    std::shared_ptr<const GameTitleData> titleHolder;
    const GameTitleData& title;
    GamePlayer player;
    Database& db;
    // What the rule's reading step found on a reader for this call, when it ran.
    const std::any* readAhead = nullptr;

    // Server-only values of the player (open match, timers, device), never shown to clients.
    std::optional<nlohmann::json> State(const std::string& i_Key);
    void SetState(const std::string& i_Key, const std::optional<nlohmann::json>& i_Value);
};

// The parameters of a call: an object of texts (a missing parameter object counts as empty).
// Every fault throws the service's InvalidParams error naming the parameter.
namespace GameParams
{
const nlohmann::json& Object(const nlohmann::json& i_Parameters);
std::string Text(const nlohmann::json& i_Parameters, const char* i_Name, size_t i_MaxLength = 64);
std::optional<std::string> OptText(const nlohmann::json& i_Parameters, const char* i_Name, size_t i_MaxLength = 64);
// A whole number sent as decimal text, within bounds.
int64_t DecimalInt(const nlohmann::json& i_Parameters, const char* i_Name, int64_t i_Min, int64_t i_Max);
// A whole number sent as a JSON number (or decimal text), within bounds.
int64_t Number(const nlohmann::json& i_Parameters, const char* i_Name, int64_t i_Min, int64_t i_Max);
// A number in the device's format, within bounds.
double Score(const nlohmann::json& i_Parameters, const char* i_Name, double i_Min, double i_Max);
// "true" or "false".
bool Flag(const nlohmann::json& i_Parameters, const char* i_Name);
}

// Experience and levels, the way the client advances them after a match.
struct LevelProgress
{
    int64_t level = 1;
    int64_t xp = 0;
    int64_t levelsGained = 0;
};
LevelProgress AddExperience(const GameTitleData& i_Title, int64_t i_Level, int64_t i_Xp, int64_t i_Gain);

// Locked achievements whose goals the counters now meet become Unlocked; their ids, in
// catalogue order. Saves the list and the recently unlocked ids when any changed.
std::vector<std::string> UnlockEarnedAchievements(GamePlayer& io_Player, const GameTitleData& i_Title, const AchievementStats& i_Stats);

// What a crate gives: 1 a new weapon, 2 one upgrade step of a stat, 3 a full repair.
struct CrateOutcome
{
    int result = 0;
    std::string weaponId;
    std::string statId; // for an upgrade
};
// Nothing when the crate has nothing left to give this player.
std::optional<CrateOutcome> DrawCrateOutcome(const GameRules& i_Rules, const GameTitleData& i_Title, const GameCrate& i_Crate,
                                             const std::vector<OwnedWeapon>& i_Weapons);
// Applies the outcome to the weapons, the crate counters and the achievement counters; the
// ids of achievements it unlocked.
std::vector<std::string> ApplyCrateOutcome(GameCall& io_Call, const std::string& i_CrateId, const CrateOutcome& i_Outcome);
// The outcome as the answers name it: "weapon", "upgrade", "recharge".
const char* CrateAction(int i_Result);
