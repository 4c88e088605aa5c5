/*
 * Turns one shared JSON array into ballistic tables of the requested type, handing each finished
 * table to the caller's i_Add, which takes ownership. The caller's parity picks the elements, so
 * two calls with 0 and 1 split the same document between them.
 */
#pragma once
#include "game/gamedata/catalogue/ksTDParseUtils.h"
#include "game/gamedata/catalogue/ksTDRecordList.h"

#include <memory>
#include <optional>
#include <string>

// Reads the tables of one parity out of "WeaponTrajectory": drop tables stand at the even
// positions of its array, speed tables at the odd ones.
class ksTDBallisticTableParser
{
public:
    static constexpr int kStepMetres = 10;
    static constexpr int kLastKey = 1020; // metres
    static inline const std::string s_EndOfTable = "#";

    template <typename Table, typename AddTable>
    static void Parse(const std::optional<std::string>& i_Text, int i_Parity, AddTable i_Add)
    {
        const std::optional<nlohmann::json> document = PlayFabUtils::DeserializeObject(i_Text, JsonKind::Array);
        if (!document)
            return;
        for (size_t position = 0; position < document->size(); ++position)
        {
            const nlohmann::json& element = (*document)[position];
            // A null element still occupies its position, so the parity of those after it doesn't
            // shift.
            if (element.is_null())
                continue;
            if (!element.is_object())
                throw JsonReadError(std::string("[ksPlayFabTitleData] WeaponTrajectory element is a ") + element.type_name() + ", not an object");
            // Tested after the object check, so a malformed element throws for either parity.
            if (static_cast<int>(position % 2) != i_Parity)
                continue;
            auto table = std::make_unique<Table>(ksPlayFabUtils::ReadString(element, "id"));
            for (int key = 0; key <= kLastKey; key += kStepMetres)
            {
                const std::string text = ksPlayFabUtils::ReadString(element, std::to_string(key));
                // The marker ends the table before its own key: "#" at 300 leaves 30 entries, 0 to
                // 290.
                if (text == s_EndOfTable)
                    break;
                table->SetValue(key, ksPlayFabUtils::ParseInt(text), false);
            }
            table->SortValues();
            i_Add(std::move(table));
        }
    }
};
