#pragma once
#include "game/gamedata/ksPDEquippedWeapon.h"
#include "game/gamedata/ksPDPlayerName.h"
#include "game/gamedata/ksPDProfileImage.h"

// The client's copy of the player's stored data, one record per key. The records are made
// with the mirror and never replaced, so references to them stay valid for the whole run.
class ksPlayFabPlayerData
{
public:
    ksPlayFabPlayerData() = default;
    ksPlayFabPlayerData(const ksPlayFabPlayerData&) = delete;
    ksPlayFabPlayerData& operator=(const ksPlayFabPlayerData&) = delete;

    void Initialize() {}
    // Empties every record in place.
    void ClearData();

    ksPDProfileImage& profileImage() { return m_ProfileImage; }
    ksPDEquippedWeapon& equippedWeapon() { return m_EquippedWeapon; }
    ksPDPlayerName& playerName() { return m_PlayerName; }

private:
    ksPDProfileImage m_ProfileImage;
    ksPDEquippedWeapon m_EquippedWeapon;
    ksPDPlayerName m_PlayerName;
};
