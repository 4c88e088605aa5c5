#pragma once
#include "game/gamedata/catalogue/ksTDAchievements.h"
#include "game/gamedata/catalogue/ksTDPlayerLevels.h"
#include "game/gamedata/catalogue/ksTDSceneries.h"
#include "game/gamedata/ksTDCloudScriptConfig.h"

#include <optional>
#include <string>

// The catalogue of the game's title data: one record store per title-data key, created with
// the catalogue and never replaced, so references to them stay valid for the whole run.
class ksPlayFabTitleData
{
public:
    ksPlayFabTitleData() = default;
    ksPlayFabTitleData(const ksPlayFabTitleData&) = delete;
    ksPlayFabTitleData& operator=(const ksPlayFabTitleData&) = delete;

    void Initialize() {}
    // Empties every store in place; the rate settings go back to their defaults.
    void ClearData();

    ksTDAchievements& achievements() { return m_Achievements; }
    const ksTDAchievements& achievements() const { return m_Achievements; }
    ksTDPlayerLevels& playerLevels() { return m_PlayerLevels; }
    const ksTDPlayerLevels& playerLevels() const { return m_PlayerLevels; }
    ksTDSceneries& sceneries() { return m_Sceneries; }
    const ksTDSceneries& sceneries() const { return m_Sceneries; }
    ksTDCloudScriptConfig& cloudScriptConfig() { return m_CloudScriptConfig; }
    const ksTDCloudScriptConfig& cloudScriptConfig() const { return m_CloudScriptConfig; }

    // Readers of one key's value (absent for a missing value); each empties its store first.
    // A value of the wrong JSON kind throws JsonReadError.
    void ParseAchievements(const std::optional<std::string>& i_Value);
    void ParsePlayerLevels(const std::optional<std::string>& i_Value);

private:
    ksTDAchievements m_Achievements;
    ksTDPlayerLevels m_PlayerLevels;
    ksTDSceneries m_Sceneries;
    ksTDCloudScriptConfig m_CloudScriptConfig;
};
