/*
 * Gathers the player's name, picture and achievement state from the backend data and the game
 * modules, with a fallback or null where a source is absent.
 */
#include "game/screens/profile/ksPlayerCardUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/modules/ksPlayerModule.h"

namespace Kestrune
{
std::string PlayerCardUtils::GetPlayerName()
{
    // The fallback is taken only when there is no player data; a stored name is returned as it is,
    // even empty.
    if (const ksPlayFabPlayerData* data = ksPlayFabManager::playerDataMain())
        return data->playerName().playerName();
    return ksPlayFabManager::userDisplayNameMain();
}

std::shared_ptr<Sprite> PlayerCardUtils::GetPlayerIcon()
{
    const ksPlayerModule* module = GameModulesManager::GetModuleMain<ksPlayerModule>();
    if (!module || !module->playerIcon())
        return nullptr;
    return Sprite::Create(module->playerIcon());
}

ksPDAchievements* PlayerCardUtils::GetPlayerAchievements()
{
    // The pointer leads into the player data and gives the caller no ownership.
    ksPlayFabPlayerData* data = ksPlayFabManager::playerDataMain();
    return data ? &data->achievements() : nullptr;
}

bool PlayerCardUtils::HasRewardWaiting()
{
    const ksPDAchievements* achievements = GetPlayerAchievements();
    if (!achievements)
        return false;
    for (int i = 0; i < achievements->achievementCount(); ++i)
        if (achievements->GetAchievement(i)->state() == AchievementState::Unlocked)
            return true;
    return false;
}
}
