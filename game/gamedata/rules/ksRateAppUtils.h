#pragma once
#include <cstdint>
#include <string>

// Per-device counters of the rate-the-app question, kept as integers of the settings store.
class ksRateAppUtils
{
public:
    static inline const std::string s_AlreadyVotedKey = "showRatePopUp";
    static inline const std::string s_WinThresholdKey = "winforPopUp";
    static inline const std::string s_WinCountKey = "winPopUp";
    static constexpr int32_t s_DefaultWinThreshold = 5;

    static bool alreadyVoted();
    static void SetAlreadyVoted(bool i_Voted);
    static int32_t winThreshold();
    static void SetWinThreshold(int32_t i_Threshold);
    static int32_t winCount();
    static void SetWinCount(int32_t i_Count);

    // Writes the threshold's and the counter's defaults when their keys are missing.
    static void Init();
    static void ResetWins() { SetWinCount(0); }
    static void RegisterWin();
    // The threshold moves by the amount, never below 1.
    static void IncWinThreshold(int32_t i_Amount);
};
