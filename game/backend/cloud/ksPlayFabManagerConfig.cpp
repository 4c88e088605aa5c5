/*
 * Reads from a JSON resource which revision of the cloud code calls should run. If there is no
 * object to read, Load gives nothing and the manager keeps its own values.
 */
#include "game/backend/cloud/ksPlayFabManagerConfig.h"

#include "engine/resources/Resources.h"

#include <limits>

std::optional<ksPlayFabManagerConfig> ksPlayFabManagerConfig::Load(std::string_view i_Path)
{
    std::optional<nlohmann::ordered_json> record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object())
        return std::nullopt;
    ksPlayFabManagerConfig config;
    // Only the two names below change the revision; another name or kind leaves it as it was.
    if (auto revision = record->find("m_CloudScriptRevision"); revision != record->end() && revision->is_string())
    {
        const std::string name = revision->get<std::string>();
        if (name == "Latest")
            config.m_CloudScriptRevision = CloudScriptRevision::Latest;
        else if (name == "Specific")
            config.m_CloudScriptRevision = CloudScriptRevision::Specific;
    }
    if (auto specific = record->find("m_CloudScriptSpecificRevision"); specific != record->end() && specific->is_number_integer())
    {
        const int64_t value = specific->get<int64_t>();
        // A number outside int32 is skipped without failing the load.
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
            config.m_CloudScriptSpecificRevision = static_cast<int32_t>(value);
    }
    return config;
}
