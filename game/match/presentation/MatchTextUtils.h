#pragma once
#include <string>

class ksTargetObject;

namespace Kestrune
{
// The texts the match shows: the turn message, the distance hint and the score text after a
// hit. Text ids are looked up when the text is built; a missing id reads as "".
class MatchTextUtils
{
public:
    static inline const std::string s_LabelId_PlayerTurn = "lbl_your_turn";
    static inline const std::string s_LabelId_OpponentTurn = "lbl_opponent_turn";
    static inline const std::string s_LabelId_ShotNumber = "lbl_shotNumber";
    static inline const std::string s_LabelId_Distance = "lbl_distance";
    static inline const std::string s_LabelId_Meters = "lbl_wea_txt_03";
    static inline const std::string s_LabelId_Yards = "lbl_wea_txt_03_y";
    static inline const std::string s_LabelId_ZeroRange = "lbl_wea_info_03";

    // Whose turn (only with i_ShowTurnInfo), the shot number and the distance, one per line;
    // o_Alert is the zero-range line when the weapon has a range and the target lies beyond it.
    static void BuildTurnMessage(bool i_ShowTurnInfo, bool i_PlayerTurn, int i_Round, int i_Rounds, float i_Distance,
                                 float i_Range, std::string& o_Message, std::string& o_Alert);
    // The zero-range line: how far the target lies beyond the range, a negative number.
    static std::string BuildZeroRangeText(float i_Distance, float i_Range);
    // The hint shows at every distance beyond the range, a range of 0 included.
    static bool HintVisible(float i_Distance, float i_Range) { return i_Distance > i_Range; }
    // "[RRGGBB]" + the shoot text + "[-]\n" + the score; "" when the score band, the title data or
    // its shoot text is missing.
    static std::string GetScoreText(float i_Score, const ksTargetObject* i_Target);
    // The text id of the score band's shoot text, which also keys the outcome sound.
    static std::string GetTargetEffect(float i_Score, const ksTargetObject* i_Target);

private:
    // Distances in the player's unit, whole numbers down.
    static long long InUnit(float i_Meters);
    static const std::string& UnitText();
};
}
