#pragma once
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventRewardZone.h"

// A reward zone covering a fraction of the players (used once the event has many players).
class ksTDPremiumTournamentEventRewardPercentageZone : public ksTDPremiumTournamentEventRewardZone
{
public:
    float playerPercentage() const { return m_PlayerPercentage; }
    void SetPlayerPercentage(float i_Value) { m_PlayerPercentage = i_Value; }

private:
    float m_PlayerPercentage = 0.0f;
};
