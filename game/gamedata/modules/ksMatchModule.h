/*
 * Holds the choices for the coming match as plain values: two ids and two flags, which a writer
 * sets before the game scene reads them. Nothing here checks an id or ties the two flags together,
 * so both can be true at once.
 */
#pragma once
#include "game/core/runtime/GameModule.h"

#include <string>

// The match the menu sets up for the game scene.
class ksMatchModule : public GameModule
{
public:
    const std::string& weaponId() const { return m_WeaponId; }
    void SetWeaponId(std::string i_Value) { m_WeaponId = std::move(i_Value); }
    const std::string& sceneryId() const { return m_SceneryId; }
    void SetSceneryId(std::string i_Value) { m_SceneryId = std::move(i_Value); }
    bool isTraining() const { return m_IsTraining; }
    void SetIsTraining(bool i_Value) { m_IsTraining = i_Value; }
    bool isTutorial() const { return m_IsTutorial; }
    void SetIsTutorial(bool i_Value) { m_IsTutorial = i_Value; }

    // Returns to the state of a new module: empty ids and both flags false.
    void Clear()
    {
        m_WeaponId.clear();
        m_SceneryId.clear();
        m_IsTraining = false;
        m_IsTutorial = false;
    }

private:
    std::string m_WeaponId;
    std::string m_SceneryId;
    bool m_IsTraining = false;
    bool m_IsTutorial = false;
};
