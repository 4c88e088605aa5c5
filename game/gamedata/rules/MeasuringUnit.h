#pragma once
#include <string>
#include <string_view>

namespace Kestrune
{
// Whether distances are shown in metres or yards (the per-device setting "Metri": 0 or no
// entry is metres, any other value yards), the conversion and the unit texts.
class MeasuringUnit
{
public:
    static inline const std::string s_TextId_Meter = "lbl_wea_txt_03";
    static inline const std::string s_TextId_Yard = "lbl_wea_txt_03_y";
    static inline const std::string s_TextId_OptionMeter = "btn_opt06_meter";
    static inline const std::string s_TextId_OptionYard = "btn_opt06_yard";
    static constexpr float s_MeterToYard = 1.09361f;
    static constexpr float s_YardToMeter = 0.9144f;

    static bool useMeters();
    static void SetUseMeters(bool i_UseMeters);
    static bool useYards() { return !useMeters(); }
    static void SetUseYards(bool i_UseYards) { SetUseMeters(!i_UseYards); }

    static const std::string& unitLabel() { return useMeters() ? s_TextId_Meter : s_TextId_Yard; }
    static std::string localizedUnitLabel();
    static const std::string& optionLabel() { return useMeters() ? s_TextId_OptionMeter : s_TextId_OptionYard; }
    static std::string localizedOptionLabel();

    // A distance in metres in the unit shown.
    static float Adapt(float i_Meters) { return useMeters() ? i_Meters : ToYard(i_Meters); }
    static float ToYard(float i_Meters) { return i_Meters * s_MeterToYard; }
    static float ToMeters(float i_Yards) { return i_Yards * s_YardToMeter; }
    // A range's distance text ("100-200-300") for display: unchanged in metres; in yards each
    // part converted and rounded to a whole number, ties to even.
    static std::string AdaptTargetDistance(std::string_view i_Text);
};
}
