#include "game/gamedata/ksPlayFabTitleData.h"

void ksPlayFabTitleData::ClearData() { m_CloudScriptConfig.Clear(); }
