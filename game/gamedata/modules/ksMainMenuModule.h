#pragma once
#include "game/core/runtime/GameModule.h"
#include "game/gamedata/constants/GameCategory.h"

#include <string>

enum class ksMainMenuMode
{
    None = 0,
    Default = 1,
    Tutorial = 2,
};

// How the main menu starts after a scene change, and how the last match went.
class ksMainMenuModule : public GameModule
{
public:
    ksMainMenuMode mode() const { return m_Mode; }
    void SetMode(ksMainMenuMode i_Value) { m_Mode = i_Value; }
    bool comingFromMatch() const { return m_ComingFromMatch; }
    void SetComingFromMatch(bool i_Value) { m_ComingFromMatch = i_Value; }
    bool lastMatchWon() const { return m_LastMatchWon; }
    void SetLastMatchWon(bool i_Value) { m_LastMatchWon = i_Value; }
    bool lastMatchDraw() const { return m_LastMatchDraw; }
    void SetLastMatchDraw(bool i_Value) { m_LastMatchDraw = i_Value; }
    // Kept apart from the won flag: a match that was neither won nor lost is a draw, and
    // writing "not lost" must not turn it into a win.
    bool lastMatchLost() const { return m_LastMatchLost; }
    void SetLastMatchLost(bool i_Value) { m_LastMatchLost = i_Value; }
    Kestrune::GameCategory lastMatchCategory() const { return m_LastMatchCategory; }
    void SetLastMatchCategory(Kestrune::GameCategory i_Value) { m_LastMatchCategory = i_Value; }
    const std::string& lastWeaponUsed() const { return m_LastWeaponUsed; }
    void SetLastWeaponUsed(std::string i_Value) { m_LastWeaponUsed = std::move(i_Value); }
    const std::string& lastSceneryPlayed() const { return m_LastSceneryPlayed; }
    void SetLastSceneryPlayed(std::string i_Value) { m_LastSceneryPlayed = std::move(i_Value); }

    void Clear() { *this = ksMainMenuModule(); }

private:
    ksMainMenuMode m_Mode = ksMainMenuMode::None;
    bool m_ComingFromMatch = false;
    bool m_LastMatchWon = false;
    bool m_LastMatchDraw = false;
    bool m_LastMatchLost = false;
    Kestrune::GameCategory m_LastMatchCategory = Kestrune::GameCategory::None;
    std::string m_LastWeaponUsed;
    std::string m_LastSceneryPlayed;
};
