/*
 * Puts the game's rules together for the registry and prepares reads for them.
 * RegisterGameServerFunctions shares one GameRules among all areas and adds the start hook.
 * GameReading builds a step that loads records and state on a reader and hands them on as a
 * GameReadAhead.
 */
#include "service/game/GameFunctions.h"

CloudReading GameReading(std::function<void(GamePlayer& io_Player)> i_Loads, std::vector<std::string> i_State)
{
    return [i_Loads = std::move(i_Loads), i_State = std::move(i_State)](CloudContext& i_Reader, const nlohmann::json&) {
        GameReadAhead ahead;
        if (i_Loads)
        {
            const std::shared_ptr<const GameTitleData> title = GameTitleData::Cached(i_Reader.content);
            GamePlayer player(i_Reader.store, i_Reader.playFabId, *title);
            // From here on the loaders store each converted record in ahead, together with the
            // text it came from.
            player.RecordInto(&ahead);
            i_Loads(player);
        }
        Database& db = i_Reader.store.database();
        for (const std::string& key : i_State)
        {
            auto q = db.Prepare("SELECT value FROM game_state WHERE account = ? AND key = ?");
            q.BindAll(i_Reader.playFabId, key);
            // A key without a row adds nothing to the result.
            if (q.Step())
                ahead.Add(GameReadAhead::Source::State, key, q.Text(0));
        }
        return std::any(std::move(ahead));
    };
}

void RegisterGameServerFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<GameEnvironment> i_Environment)
{
    auto rules = std::make_shared<const GameRules>(std::move(i_Environment));
    RegisterAccountFunctions(o_Registry, rules);
    RegisterMatchFunctions(o_Registry, rules);
    RegisterEconomyFunctions(o_Registry, rules);
    RegisterDailyRewardFunctions(o_Registry, rules);
    RegisterTournamentFunctions(o_Registry, rules);
    o_Registry.RegisterStartHook("game", [](PlayerStore& io_Store, const ServiceContent& i_Content, const std::string& i_DataDir) {
        // The tables must exist before the seed replays are written to them.
        GameRules::CreateSchema(io_Store.database());
        LoadSeedReplays(io_Store.database(), i_DataDir, *GameTitleData::Cached(i_Content));
    });
}
