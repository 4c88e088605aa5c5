/*
 * Fills the drop list from the even array positions, clearing first so that repeated parses don't
 * pile up.
 */
#include "game/gamedata/catalogue/ballistics/ksTDTrajectories.h"

#include "game/gamedata/catalogue/ballistics/ksTDBallisticTableParser.h"

void ksTDTrajectories::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDBallisticTableParser::Parse<ksTDTrajectory>(i_Text, 0, [this](std::unique_ptr<ksTDTrajectory> i_Table) { AddTrajectory(std::move(i_Table)); });
}
