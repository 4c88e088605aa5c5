#pragma once
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRewardZone.h"

#include <cstdint>

// A reward zone covering a fixed number of ranks (used while the event has few players).
class ksTDPremiumTournamentEventRewardFixedZone : public ksTDPremiumTournamentEventRewardZone
{
public:
    int32_t playerCount() const { return m_PlayerCount; }
    void SetPlayerCount(int32_t i_Value) { m_PlayerCount = i_Value; }

private:
    int32_t m_PlayerCount = 0;
};
