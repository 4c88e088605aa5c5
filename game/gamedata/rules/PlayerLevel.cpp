/*
 * Works out the experience needed for the next level from the title data's level table.
 */
#include "game/gamedata/rules/PlayerLevel.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"

#include <limits>

namespace Kestrune
{
void PlayerLevel::ComputeNextLevelXp(int32_t i_CurrentLevel, int32_t& o_NextLevelXp)
{
    // Written first so that the output is set on every path; a found entry for the next level
    // replaces it.
    o_NextLevelXp = 1;
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    // The level after the largest one has no entry.
    if (!titleData || i_CurrentLevel == std::numeric_limits<int32_t>::max())
        return;
    if (const ksTDPlayerLevel* next = titleData->playerLevels().GetLevel(i_CurrentLevel + 1))
        o_NextLevelXp = next->xp();
}
}
