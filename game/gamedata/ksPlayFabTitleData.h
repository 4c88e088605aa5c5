#pragma once
#include "game/gamedata/catalogue/ksTDAchievements.h"
#include "game/gamedata/catalogue/ksTDSceneries.h"
#include "game/gamedata/ksTDCloudScriptConfig.h"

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
    ksTDSceneries& sceneries() { return m_Sceneries; }
    const ksTDSceneries& sceneries() const { return m_Sceneries; }
    ksTDCloudScriptConfig& cloudScriptConfig() { return m_CloudScriptConfig; }
    const ksTDCloudScriptConfig& cloudScriptConfig() const { return m_CloudScriptConfig; }

private:
    ksTDAchievements m_Achievements;
    ksTDSceneries m_Sceneries;
    ksTDCloudScriptConfig m_CloudScriptConfig;
};
