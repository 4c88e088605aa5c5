/*
 * Copies the component's own settings into the match module, gives the opponent module fixed
 * starting values and a replay, then loads the game scene. A module that isn't found costs only a
 * warning: the other one is still filled and the scene still loads.
 */
#include "game/gamedata/modules/ksModuleFiller.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"

void ksModuleFiller::Start()
{
    if (ksMatchModule* match = GameModulesManager::GetModuleMain<ksMatchModule>())
    {
        match->SetWeaponId(m_WeaponId);
        match->SetSceneryId(m_SceneryId);
        match->SetIsTraining(m_IsTraining);
        match->SetIsTutorial(m_IsTutorial);
    }
    else
        Log::Warning("[ksModuleFiller] Can't find a module of type ksMatchModule.");

    if (ksOpponentModule* opponent = GameModulesManager::GetModuleMain<ksOpponentModule>())
    {
        // The display name and the replay file name aren't written here, so they keep whatever the
        // module held.
        opponent->SetMatchPlayed(0);
        opponent->SetMatchWon(0);
        opponent->SetTotalShot(0);
        opponent->SetXpPoints(0);
        opponent->SetPerfectHit(0);
        opponent->SetTargetHit(0);
        opponent->SetLevel(1);
        opponent->SetPlayFabId("A_WORTH_OPPONENT");
        opponent->SetProfileImageUrl("");
        opponent->SetReplay(std::make_shared<ksReplay>(m_ReplayDescriptor.get()));
    }
    else
        Log::Warning("[ksModuleFiller] Can't find a module of type ksOpponentModule.");

    // Comes last so that both modules are filled before the load is requested.
    Engine::Get().LoadScene("Game");
}
