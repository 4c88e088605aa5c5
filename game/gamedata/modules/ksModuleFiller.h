#pragma once
#include "engine/scene/Component.h"
#include "game/match/replay/ksReplayDescriptor.h"

#include <memory>
#include <string>

// Test component: fills the match and opponent modules by itself and opens the game scene,
// so that a match can be started without going through the menu.
class ksModuleFiller : public Component
{
public:
    const std::string& sceneryId() const { return m_SceneryId; }
    void SetSceneryId(std::string i_Value) { m_SceneryId = std::move(i_Value); }
    const std::string& weaponId() const { return m_WeaponId; }
    void SetWeaponId(std::string i_Value) { m_WeaponId = std::move(i_Value); }
    bool isTraining() const { return m_IsTraining; }
    void SetIsTraining(bool i_Value) { m_IsTraining = i_Value; }
    bool isTutorial() const { return m_IsTutorial; }
    void SetIsTutorial(bool i_Value) { m_IsTutorial = i_Value; }
    // The stored replay the opponent plays back; none gives a replay without turns.
    void SetReplayDescriptor(std::shared_ptr<const ksReplayDescriptor> i_Descriptor) { m_ReplayDescriptor = std::move(i_Descriptor); }

protected:
    void Start() override;

private:
    std::string m_SceneryId = "Scenario01";
    std::string m_WeaponId = "Weap01_Iron";
    bool m_IsTraining = false;
    bool m_IsTutorial = false;
    std::shared_ptr<const ksReplayDescriptor> m_ReplayDescriptor;
};
