#pragma once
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

    ksTDCloudScriptConfig& cloudScriptConfig() { return m_CloudScriptConfig; }
    const ksTDCloudScriptConfig& cloudScriptConfig() const { return m_CloudScriptConfig; }

private:
    ksTDCloudScriptConfig m_CloudScriptConfig;
};
