#pragma once
#include <cstdint>
#include <string>

namespace Kestrune
{
// Countdown texts such as "1d 2h 5s": each part above 0 with its unit label, largest first.
class Countdown
{
public:
    static inline const std::string s_TextId_Day = "lbl_tr_d";
    static inline const std::string s_TextId_Hour = "lbl_tr_h";
    static inline const std::string s_TextId_Minute = "lbl_tr_m";
    static inline const std::string s_TextId_Second = "lbl_tr_s";

    // Rounded to whole seconds, halves to the even neighbour.
    static std::string BuildString(float i_Seconds);
    // Negative counts as 0, which gives "".
    static std::string BuildString(int32_t i_Seconds);
    static std::string BuildString(int32_t i_Days, int32_t i_Hours, int32_t i_Minutes, int32_t i_Seconds);
    static std::string BuildString(int32_t i_Hours, int32_t i_Minutes, int32_t i_Seconds) { return BuildString(0, i_Hours, i_Minutes, i_Seconds); }
};
}
