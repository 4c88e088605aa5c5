#include "game/gamedata/ksPlayFabPlayerData.h"

void ksPlayFabPlayerData::ClearData()
{
    m_ProfileImage.Clear();
    m_EquippedWeapon.Clear();
    m_PlayerName.Clear();
}
