/*
 * Loads the two title ids from a JSON record, taking each one on its own.
 */
#include "game/backend/facade/PlayFabManagerConfig.h"

#include "engine/resources/Resources.h"

std::optional<PlayFabManagerConfig> PlayFabManagerConfig::Load(std::string_view i_Path)
{
    std::optional<nlohmann::ordered_json> record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object())
        return std::nullopt;
    PlayFabManagerConfig config;
    // An absent or non-text id keeps its empty default, so a half-filled record still loads
    // instead of failing.
    if (auto debug = record->find("m_DebugTitleId"); debug != record->end() && debug->is_string())
        config.m_DebugTitleId = debug->get<std::string>();
    if (auto live = record->find("m_LiveTitleId"); live != record->end() && live->is_string())
        config.m_LiveTitleId = live->get<std::string>();
    return config;
}
