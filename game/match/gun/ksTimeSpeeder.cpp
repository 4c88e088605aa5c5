/*
 * Picks the engine's time scale on each update from one key; letting go restores 1 on the next
 * update.
 */
#include "game/match/gun/ksTimeSpeeder.h"

#include "engine/core/Engine.h"
#include "game/core/runtime/ApplicationPauseManager.h"

#include <algorithm>

void ksTimeSpeeder::Update()
{
    if (!s_Enabled || ApplicationPauseManager::isApplicationPausedMain())
        return;
    Engine::Get().SetTimeScale(Input::GetKey(m_Key) ? std::max(m_AlternativeTime, 0.0f) : 1.0f);
}
