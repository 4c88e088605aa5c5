#pragma once
#include "service/CloudFunctions.h"
#include "service/game/GameRules.h"

#include <any>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The game's server rules as cloud functions, one file per area. Each registers its
// functions over shared rules (the clock and the random source).
void RegisterAccountFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterMatchFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterEconomyFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterDailyRewardFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterTournamentFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);

// A ranked match's points added to the league table of every running premium-tournament event
// the player is registered for whose rules allow the range and the weapon.
void AddTournamentPoints(GameCall& io_Call, const GameRange& i_Range, const std::string& i_WeaponId, int64_t i_Points);

// One prize band of a premium-tournament league: places first to last (0-based, both
// included) and what each player placed there receives.
struct PrizeBand
{
    std::string zoneId;
    int64_t first = 0, last = 0, coins = 0, bucks = 0;
};
struct LeaguePrizes
{
    int64_t coinsPool = 0, bucksPool = 0;
    std::vector<PrizeBand> bands; // best place first
};
// The pools of a league with this many players and the bands that share them, by an
// event's "reward" configuration.
LeaguePrizes PrizesOfLeague(const nlohmann::json& i_Reward, const nlohmann::json& i_League, int64_t i_Players);

// Spins of the fortune wheel, drawn and credited now: the "spinResult" array of an answer.
nlohmann::json DrawWheelSpins(GameCall& io_Call, int64_t i_Spins);
// Replaces the stored seed replays with those of the data folder's Service/SeedReplays.json
// (nothing without the file), each with its total on its range; throws for a file that does
// not read. Stored replays without a total get theirs first.
void LoadSeedReplays(Database& io_Db, const std::string& i_DataDir, const GameTitleData& i_Title);

// All of them, with the server's tables and the seed replays loaded at start. The service
// registers them over the system environment; tests again over one of their own.
void RegisterGameServerFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<GameEnvironment> i_Environment);

// Registers a rule whose checks of the call's own parameters need nothing stored: i_Check
// (title data, parameters) runs as the function's preparation, before the call waits for the
// writer, and i_Function (call, parameters, what i_Check answered) on the writer. What i_Check
// throws is thrown again there, so the answer is the same as when the function throws itself.
// Without a preparation (no reader connections to check the session on) the check runs in the call.
template <typename C, typename F>
void RegisterCheckedGameFunction(CloudFunctionRegistry& o_Registry, const std::string& i_Name, std::shared_ptr<const GameRules> i_Rules, C i_Check,
                                 F i_Function)
{
    using Checked = std::decay_t<decltype(i_Check(std::declval<const GameTitleData&>(), std::declval<const nlohmann::json&>()))>;
    CloudPreparation preparation = [i_Check](const ServiceContent& i_Content, const nlohmann::json& i_Parameters) -> std::any {
        try
        {
            return std::any(i_Check(*GameTitleData::Cached(i_Content), GameParams::Object(i_Parameters)));
        }
        catch (...)
        {
            return std::any(std::current_exception());
        }
    };
    CloudFunction function = [rules = std::move(i_Rules), i_Check, i_Function](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
        GameCall call(i_Context, *rules);
        GameParams::Object(i_Parameters);
        if (const std::any* prepared = i_Context.prepared; prepared && prepared->has_value())
        {
            if (const std::exception_ptr* failure = std::any_cast<std::exception_ptr>(prepared))
                std::rethrow_exception(*failure);
            if (const Checked* checked = std::any_cast<Checked>(prepared))
                return i_Function(call, i_Parameters, *checked);
        }
        return i_Function(call, i_Parameters, i_Check(call.title, i_Parameters));
    };
    o_Registry.Register(i_Name, std::move(function), CloudFunctionRegistry::Access::Writes, std::move(preparation));
}

// The reading step of a rule: i_Loads runs the player's loaders the rule runs (on a reader,
// before the call waits for the writer, keeping what they make for it) and these keys of its
// server state are read and parsed there.
CloudReading GameReading(std::function<void(GamePlayer& io_Player)> i_Loads, std::vector<std::string> i_State);

// Wraps a rule taking the call's view.
template <typename F>
CloudFunction GameFunction(std::shared_ptr<const GameRules> i_Rules, F i_Function)
{
    return [rules = std::move(i_Rules), function = std::move(i_Function)](CloudContext& i_Context, const nlohmann::json& i_Parameters) {
        GameCall call(i_Context, *rules);
        GameParams::Object(i_Parameters);
        return function(call, i_Parameters);
    };
}
