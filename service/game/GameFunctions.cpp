#include "service/game/GameFunctions.h"

void RegisterGameServerFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<GameEnvironment> i_Environment)
{
    auto rules = std::make_shared<const GameRules>(std::move(i_Environment));
    RegisterAccountFunctions(o_Registry, rules);
    RegisterMatchFunctions(o_Registry, rules);
    RegisterEconomyFunctions(o_Registry, rules);
    RegisterDailyRewardFunctions(o_Registry, rules);
    RegisterTournamentFunctions(o_Registry, rules);
    o_Registry.RegisterStartHook("game", [](PlayerStore& io_Store, const ServiceContent& i_Content, const std::string& i_DataDir) {
        GameRules::CreateSchema(io_Store.database());
        LoadSeedReplays(io_Store.database(), i_DataDir, *GameTitleData::Cached(i_Content));
    });
}
