/*
 * Turns the "Scenario" JSON text into ksTDScenery records, one per array element, and hands each
 * to the list this class owns. Target placements are not read here; the catalogue attaches them
 * afterwards.
 */
#include "game/gamedata/catalogue/ksTDSceneries.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

using Reader = ksPlayFabUtils;

void ksTDSceneries::Parse(const std::optional<std::string>& i_Text)
{
    // Emptying first makes a second Parse replace the ranges instead of appending to them, and
    // pointers obtained from GetScenery earlier must not be used afterwards.
    Clear();
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        auto scenery = std::make_unique<ksTDScenery>(Reader::ReadString(i_Element, "id"));
        scenery->SetName(Reader::ReadString(i_Element, "name"));
        scenery->SetSceneryIconName(Reader::ReadString(i_Element, "scenarioicon"));
        scenery->SetBundleId(Reader::ReadString(i_Element, "bundle_id"));
        scenery->SetSceneName(Reader::ReadString(i_Element, "scena"));
        scenery->SetBet(Reader::ReadInt(i_Element, "bet"));
        scenery->SetPrize(Reader::ReadInt(i_Element, "prize"));
        scenery->SetTargetMode(Reader::ReadString(i_Element, "targetstype"));
        scenery->SetTargetDistance(Reader::ReadString(i_Element, "targetsdistance"));
        scenery->SetTargetSet(Reader::ReadString(i_Element, "targetset"));
        scenery->SetPoints(Reader::ReadString(i_Element, "points"));
        scenery->SetXpOnWin(Reader::ReadInt(i_Element, "win_xp"));
        scenery->SetXpOnLose(Reader::ReadInt(i_Element, "lose_xp"));
        scenery->SetXpOnDraw(Reader::ReadInt(i_Element, "pareggio_xp"));
        scenery->SetEntryLevel(Reader::ReadInt(i_Element, "level"));
        scenery->SetUseInTraining(ksTDParseUtils::ReadFlag(i_Element, "training"));
        // The record keeps only the GameCategory this text maps to, not the text itself.
        scenery->SetCategoryStr(Reader::ReadString(i_Element, "weaponscat"));
        // Added last, so an element whose reading throws never enters the list half filled.
        AddScenery(std::move(scenery));
    });
}
