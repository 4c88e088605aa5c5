#include "game/gamedata/ksPlayFabTitleData.h"

void ksPlayFabTitleData::ClearData()
{
    m_Achievements.Clear();
    m_Sceneries.Clear();
    m_CloudScriptConfig.Clear();
}
