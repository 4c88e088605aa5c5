#pragma once
#include "service/CloudFunctions.h"
#include "service/game/GameRules.h"

#include <memory>

// The game's server rules as cloud functions, one file per area. Each registers its
// functions over shared rules (the clock and the random source).
void RegisterAccountFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterMatchFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterEconomyFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);
void RegisterDailyRewardFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules);

// Spins of the fortune wheel, drawn and credited now: the "spinResult" array of an answer.
nlohmann::json DrawWheelSpins(GameCall& io_Call, int64_t i_Spins);
// Replaces the stored seed replays with those of the data folder's Service/SeedReplays.json
// (nothing without the file); throws for a file that does not read.
void LoadSeedReplays(Database& io_Db, const std::string& i_DataDir);

// All of them, with the server's tables and the seed replays loaded at start. The service
// registers them over the system environment; tests again over one of their own.
void RegisterGameServerFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<GameEnvironment> i_Environment);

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
