/*
 * Turns a JSON resource into the developer options. Load starts from a default-constructed config
 * and lets two small readers overwrite one member at a time, so a partial record is still usable
 * and only a missing or non-object one gives no result.
 */
#include "game/gamedata/state/ksGameOptionsConfig.h"

#include "engine/resources/Resources.h"

namespace
{
// Leaves o_Flag as it was unless the key holds a JSON boolean; a 1 or a quoted "true" does not
// count.
void ReadFlag(const nlohmann::ordered_json& i_Record, const char* i_Key, bool& o_Flag)
{
    if (const auto member = i_Record.find(i_Key); member != i_Record.end() && member->is_boolean())
        o_Flag = member->get<bool>();
}

void ReadText(const nlohmann::ordered_json& i_Record, const char* i_Key, std::string& o_Text)
{
    if (const auto member = i_Record.find(i_Key); member != i_Record.end() && member->is_string())
        o_Text = member->get<std::string>();
}
}

std::optional<ksGameOptionsConfig> ksGameOptionsConfig::Load(std::string_view i_Path)
{
    const std::optional<nlohmann::ordered_json> record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object())
        return std::nullopt;
    ksGameOptionsConfig config;
    ReadFlag(*record, "m_DebugMode", config.m_DebugMode);
    ReadFlag(*record, "m_ForceCustomId", config.m_ForceCustomId);
    ReadText(*record, "m_ForcedCustomId", config.m_ForcedCustomId);
    ReadFlag(*record, "m_UploadReplayLogic", config.m_UploadReplayLogic);
    ReadFlag(*record, "m_SendGAEvents", config.m_SendGAEvents);
    ReadFlag(*record, "m_PrintGAEvents", config.m_PrintGAEvents);
    ReadFlag(*record, "m_SendAdjustEvents", config.m_SendAdjustEvents);
    ReadFlag(*record, "m_PrintAdjustEvents", config.m_PrintAdjustEvents);
    ReadFlag(*record, "m_UseAssetBundleLocalServer", config.m_UseAssetBundleLocalServer);
    ReadText(*record, "m_LocalServerAddress", config.m_LocalServerAddress);
    // The port is read as text: an unquoted 8080 in the record is a number, so it is skipped and
    // the port stays empty.
    ReadText(*record, "m_LocalServerPort", config.m_LocalServerPort);
    return config;
}
