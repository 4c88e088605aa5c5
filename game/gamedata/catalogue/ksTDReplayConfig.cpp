/*
 * Parses the replay configuration and stores its entries by scenery id, then by player level, for
 * GetEntry to look up. Parse splits each "idscenario" into those two keys, and AddEntry drops
 * entries whose keys are unusable. Parse clears first, so when an element throws, only the entries
 * before it remain.
 */
#include "game/gamedata/catalogue/ksTDReplayConfig.h"

#include "base/Invariant.h"
#include "engine/core/JsonInput.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace
{
std::string ReadString(const nlohmann::json& i_Object, const char* i_Key)
{
    const auto found = i_Object.find(i_Key);
    if (found == i_Object.end() || found->is_null())
        return {};
    // Numbers must be stored as text too: a bare 5 throws, whereas "5" is read.
    if (!found->is_string())
        throw std::runtime_error(std::string("NewReplayConfig: \"") + i_Key + "\" is not a text");
    return found->get<std::string>();
}

int ReadInt(const nlohmann::json& i_Object, const char* i_Key)
{
    // Missing, null or unparsable text becomes 0.
    return Invariant::ParseInt(ReadString(i_Object, i_Key)).value_or(0);
}
}

void ksTDReplayConfig::AddEntry(ksTDReplayConfigEntry i_Entry)
{
    if (i_Entry.sceneryId().empty() || i_Entry.playerLevel() < 0)
        return;
    // Copied out before the entry is moved into the map, as is the scenery id below.
    const int level = i_Entry.playerLevel();
    auto& levels = m_Configs[i_Entry.sceneryId()];
    // A repeated scenery and level replaces the earlier entry, so the last one in the document
    // wins.
    levels.insert_or_assign(level, std::move(i_Entry));
}

const ksTDReplayConfigEntry* ksTDReplayConfig::GetEntry(std::string_view i_SceneryId, int i_PlayerLevel) const
{
    const auto scenery = m_Configs.find(i_SceneryId);
    if (scenery == m_Configs.end())
        return nullptr;
    const auto entry = scenery->second.find(i_PlayerLevel);
    return entry == scenery->second.end() ? nullptr : &entry->second;
}

void ksTDReplayConfig::Parse(std::optional<std::string_view> i_Value)
{
    Clear();
    if (!i_Value)
        return;
    if (!JsonInput::NestingWithin(*i_Value))
        throw std::runtime_error("NewReplayConfig nests too deep");
    const nlohmann::json document = nlohmann::json::parse(*i_Value);
    if (!document.is_array())
        throw std::runtime_error("NewReplayConfig is not an array");
    for (const nlohmann::json& element : document)
    {
        if (element.is_null())
            continue;
        if (!element.is_object())
            throw std::runtime_error("NewReplayConfig holds an element that is not an object");
        // "Scenario01_005": the range, one separator, then three digits of level.
        const std::string key = ReadString(element, "idscenario");
        std::string sceneryId;
        int level = 0;
        // "Scenario01_005" gives "Scenario01" and 5. Five characters are the least that leave a
        // non-empty id; a shorter key keeps the id empty, and AddEntry then ignores the entry. The
        // separator itself isn't checked, and three last characters that are no number give level
        // 0.
        if (key.size() >= 5)
        {
            sceneryId = key.substr(0, key.size() - 4);
            level = Invariant::ParseInt(std::string_view(key).substr(key.size() - 3)).value_or(0);
        }
        ksTDReplayConfigEntry entry(sceneryId);
        entry.SetPlayerLevel(level);
        entry.SetMinRange(ReadInt(element, "minrange"));
        entry.SetMaxRange(ReadInt(element, "maxrange"));
        entry.SetMinScore(static_cast<float>(ReadInt(element, "minscore")));
        AddEntry(std::move(entry));
    }
}
