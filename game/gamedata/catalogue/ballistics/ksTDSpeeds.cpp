/*
 * Fills the speed list from the odd array positions; a throw midway leaves the tables already
 * added.
 */
#include "game/gamedata/catalogue/ballistics/ksTDSpeeds.h"

#include "game/gamedata/catalogue/ballistics/ksTDBallisticTableParser.h"

void ksTDSpeeds::Parse(const std::optional<std::string>& i_Text)
{
    Clear();
    ksTDBallisticTableParser::Parse<ksTDSpeed>(i_Text, 1, [this](std::unique_ptr<ksTDSpeed> i_Table) { AddSpeed(std::move(i_Table)); });
}
