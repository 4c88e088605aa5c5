/*
 * Applies the common list's clamping rule to a group's own waits.
 */
#include "game/gamedata/ksTDCloudScriptGroup.h"

#include "game/gamedata/ksTDCloudScriptConfig.h"

float ksTDCloudScriptGroup::GetBackoff(int i_Index) const { return ksTDCloudScriptConfig::ClampedBackoff(m_Backoff, i_Index); }
