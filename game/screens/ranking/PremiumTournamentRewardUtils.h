#pragma once
#include "game/gamedata/tournaments/ksPremiumTournamentRewardLevel.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEvent.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentEventLeague.h"

#include <vector>

namespace Kestrune
{
// The prize bands a ranking shows for an event's league: its reward zones laid over the
// league's places, each band with the prize of one player in it. The back end pays the
// actual rewards; these are what the screen promises.
class PremiumTournamentRewardUtils
{
public:
    // Best places first; none without the event or the league, without a pool, or without zones.
    static std::vector<ksPremiumTournamentRewardLevel> BuildRewardLevels(const ksTDPremiumTournamentEvent* i_Event,
                                                                         const ksTDPremiumTournamentEventLeague* i_League);

    // The band of a player with that score at that 0-based place; nothing for a player without
    // an entry (i_HasEntry false) or a place no band holds. A player with no score yet in a
    // league of one with a buy-in stands in the first band: alone, they get the buy-in back.
    static const ksPremiumTournamentRewardLevel* FindCurrentRewardLevel(const std::vector<ksPremiumTournamentRewardLevel>& i_Levels,
                                                                        const ksTDPremiumTournamentEventLeague* i_League, bool i_HasEntry,
                                                                        int i_Value, int i_Position);
};
}
