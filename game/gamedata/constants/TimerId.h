#pragma once
#include <string>

namespace Kestrune
{
// Ids of the named timers. The four ad timers are made at data load from the "Ads" entries as
// the entry's id followed by "_Timer"; these constants name the same timers.
class TimerId
{
public:
    static inline const std::string s_TournamentTimer = "T_Tournament";
    static inline const std::string s_FreeCoinsTimer = "T_FreeCoins";
    static inline const std::string s_Ads_Scenery_Timer = "Ads_Scenario_Timer";
    static inline const std::string s_Ads_FreeCoinsTimer = "Ads_FreeCoins_Timer";
    static inline const std::string s_Ads_WinnerTimer = "Ads_Winner_Timer";
    static inline const std::string s_Ads_TrainingEnterTimer = "Ads_Training_Enter_Timer";
};
}
