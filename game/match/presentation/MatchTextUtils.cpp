/*
 * Builds the texts of a turn and of a shot's result, localising ids through TextManager. The turn
 * message and the range alert share InUnit and UnitText, so number and unit agree. Result texts
 * start from ShootText, which goes from score to range index to key to title data entry.
 */
#include "game/match/presentation/MatchTextUtils.h"

#include "base/Invariant.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/math/ColorUtils.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/rules/MeasuringUnit.h"
#include "game/match/shooting/ksTargetObject.h"

#include <cmath>

namespace Kestrune
{
namespace
{
std::string Text(const std::string& i_Id) { return TextManager::GetLocalizedTextMain(i_Id); }

const ksTDShootText* ShootText(float i_Score, const ksTargetObject* i_Target)
{
    // Null when title data or target is missing or the range has no key; both callers turn null
    // into an empty string.
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (!titleData || !i_Target)
        return nullptr;
    const std::string key = i_Target->GetRangeKey(i_Target->GetRangeIndex(i_Score));
    if (key.empty())
        return nullptr;
    return titleData->shootTexts().GetText(key);
}
}

long long MatchTextUtils::InUnit(float i_Meters)
{
    const float value = MeasuringUnit::useMeters() ? i_Meters : i_Meters * MeasuringUnit::s_MeterToYard;
    // Rounds towards minus infinity: 99.7 becomes 99 and -50.5 becomes -51.
    return static_cast<long long>(std::floor(value));
}

const std::string& MatchTextUtils::UnitText()
{
    return MeasuringUnit::useMeters() ? s_LabelId_Meters : s_LabelId_Yards;
}

std::string MatchTextUtils::BuildZeroRangeText(float i_Distance, float i_Range)
{
    // Range minus distance, so a target beyond the range gives a negative number: in metres, range
    // 300 and distance 350.5 show -51.
    return Text(s_LabelId_ZeroRange) + ": " + std::to_string(InUnit(i_Range - i_Distance)) + " " + Text(UnitText());
}

void MatchTextUtils::BuildTurnMessage(bool i_ShowTurnInfo, bool i_PlayerTurn, int i_Round, int i_Rounds, float i_Distance,
                                      float i_Range, std::string& o_Message, std::string& o_Alert)
{
    o_Message.clear();
    if (i_ShowTurnInfo)
        o_Message += Text(i_PlayerTurn ? s_LabelId_PlayerTurn : s_LabelId_OpponentTurn) + "\n";
    o_Message += Text(s_LabelId_ShotNumber) + ": " + std::to_string(i_Round) + "/" + std::to_string(i_Rounds) + "\n";
    o_Message += Text(s_LabelId_Distance) + ": " + std::to_string(InUnit(i_Distance)) + " " + Text(UnitText());
    // The alert is emptied when it doesn't apply, so an old one can't linger; a distance equal to
    // the range gives none, nor does a range of 0.
    o_Alert = i_Range > 0.0f && i_Distance > i_Range ? BuildZeroRangeText(i_Distance, i_Range) : std::string();
}

std::string MatchTextUtils::GetScoreText(float i_Score, const ksTargetObject* i_Target)
{
    const ksTDShootText* shootText = ShootText(i_Score, i_Target);
    if (!shootText)
        return "";
    // The target can't be null here, since ShootText returns null without one.
    const int decimals = i_Target->decimalPoints();
    const std::string score = decimals > 0 ? Invariant::FormatFixed(i_Score, decimals) : Invariant::FormatFloat(i_Score);
    // The bracketed hex colours the localised text up to [-]; the score follows on its own line.
    return "[" + ColorUtils::ColorToHex(shootText->color(), false) + "]" + Text(shootText->text()) + "[-]\n" + score;
}

std::string MatchTextUtils::GetTargetEffect(float i_Score, const ksTargetObject* i_Target)
{
    const ksTDShootText* shootText = ShootText(i_Score, i_Target);
    // Returns the stored text id, not its translation.
    return shootText ? shootText->text() : std::string();
}
}
