/*
 * Stores the vote flag, the win count and the win threshold of the rate-the-app question. Count
 * and threshold move independently: registering a win does not look at the threshold, and raising
 * the threshold leaves the count alone.
 */
#include "game/gamedata/rules/ksRateAppUtils.h"

#include "game/core/settings/GameSettings.h"

#include <algorithm>
#include <limits>

bool ksRateAppUtils::alreadyVoted() { return GameSettings::GetIntMain(s_AlreadyVotedKey) == 1; }
void ksRateAppUtils::SetAlreadyVoted(bool i_Voted) { GameSettings::SetIntMain(s_AlreadyVotedKey, i_Voted ? 1 : 0); }
int32_t ksRateAppUtils::winThreshold() { return GameSettings::GetIntMain(s_WinThresholdKey); }
void ksRateAppUtils::SetWinThreshold(int32_t i_Threshold) { GameSettings::SetIntMain(s_WinThresholdKey, i_Threshold); }
int32_t ksRateAppUtils::winCount() { return GameSettings::GetIntMain(s_WinCountKey); }
void ksRateAppUtils::SetWinCount(int32_t i_Count) { GameSettings::SetIntMain(s_WinCountKey, i_Count); }

void ksRateAppUtils::Init()
{
    // The two keys are tested separately, so a stored threshold survives when only the count is
    // missing.
    if (!GameSettings::HasIntKeyMain(s_WinThresholdKey))
        SetWinThreshold(s_DefaultWinThreshold);
    if (!GameSettings::HasIntKeyMain(s_WinCountKey))
        SetWinCount(0);
}

void ksRateAppUtils::RegisterWin()
{
    const int32_t count = winCount();
    // Holds at the largest int32_t, since adding 1 there would overflow.
    SetWinCount(count == std::numeric_limits<int32_t>::max() ? count : count + 1);
}

void ksRateAppUtils::IncWinThreshold(int32_t i_Amount)
{
    // Summed wide: a stored threshold near the limit must not wrap to a small one.
    const int64_t threshold = int64_t{winThreshold()} + i_Amount;
    // Clamped before narrowing, so the cast cannot lose bits: 5 with an amount of -10 sums to -5
    // and is stored as 1, while 2147483647 plus 5 is stored as 2147483647.
    SetWinThreshold(static_cast<int32_t>(std::clamp<int64_t>(threshold, 1, std::numeric_limits<int32_t>::max())));
}
