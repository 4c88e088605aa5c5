/*
 * Serves release settings by section and key from one JSON resource, which is loaded on the first
 * request and kept as a flat table.
 */
#include "game/gamedata/constants/ReleaseSettings.h"

#include "engine/resources/Resources.h"

#include <map>

namespace Kestrune
{
namespace
{
using Table = std::map<std::string, std::string, std::less<>>;

const Table& Values()
{
    // Initialised once, even with several threads, so later changes to the resource are not seen.
    static const Table s_Values = [] {
        Table values;
        const auto document = Resources::LoadJson(ReleaseSettings::s_ResourcePath);
        if (!document || !document->is_object())
            return values;
        for (const auto& [section, members] : document->items())
        {
            if (!members.is_object())
                continue;
            for (const auto& [key, value] : members.items())
                if (value.is_string())
                    values[section + "." + key] = value.get<std::string>();
        }
        return values;
    }();
    return s_Values;
}
}

const std::string& ReleaseSettings::Get(std::string_view i_Section, std::string_view i_Key)
{
    // Static because a reference is returned; a local string would be gone by then.
    static const std::string s_None;
    const Table& values = Values();
    // Section and key are joined as in the table, for example "ExternalUrl.ios_app_url".
    const auto found = values.find(std::string(i_Section) + "." + std::string(i_Key));
    return found == values.end() ? s_None : found->second;
}
}
