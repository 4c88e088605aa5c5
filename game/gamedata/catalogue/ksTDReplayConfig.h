#pragma once
#include "game/gamedata/catalogue/ksTDReplayConfigEntry.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Replay-upload thresholds of title data ("NewReplayConfig"), by range and player level.
class ksTDReplayConfig
{
public:
    void Clear() { m_Configs.clear(); }
    // Dropped without a range or with a negative level; replaces an equal range and level.
    void AddEntry(ksTDReplayConfigEntry i_Entry);
    // Exact lookup of both keys; nothing when either is absent.
    const ksTDReplayConfigEntry* GetEntry(std::string_view i_SceneryId, int i_PlayerLevel) const;

    // Clears and refills from the title-data value (the text of a JSON array); no value only
    // clears. Throws on a document of the wrong shape, like every title-data reader.
    void Parse(std::optional<std::string_view> i_Value);

private:
    std::map<std::string, std::map<int, ksTDReplayConfigEntry>, std::less<>> m_Configs;
};
