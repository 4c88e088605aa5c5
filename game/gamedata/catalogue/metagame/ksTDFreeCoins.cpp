/*
 * Copies the free coins' amount and time from JSON elements into the two fields.
 */
#include "game/gamedata/catalogue/metagame/ksTDFreeCoins.h"

#include "game/gamedata/catalogue/ksTDParseUtils.h"

void ksTDFreeCoins::Parse(const std::optional<std::string>& i_Text)
{
    ksTDParseUtils::ForEachObject(i_Text, [this](const nlohmann::json& i_Element) {
        // With elements of quantity 50 and then 80, the field ends at 80.
        m_Quantity = ksPlayFabUtils::ReadInt(i_Element, "quantity");
        m_Time = ksPlayFabUtils::ReadInt(i_Element, "time");
    });
}
