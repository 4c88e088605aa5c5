/*
 * Turns the answer to a coin-pack purchase into a typed record: the shared helper prepares the
 * answer, the lambda picks its members by key.
 */
#include "game/backend/ksBuyStoreCoinsEntryResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksBuyStoreCoinsEntryResult> ksBuyStoreCoinsEntryResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksBuyStoreCoinsEntryResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksBuyStoreCoinsEntryResult result;
        result.m_Code = ksResultFieldReader::GetString(&i_Answer, "code");
        result.m_EntryId = ksResultFieldReader::GetString(&i_Answer, "entryId");
        // Amounts must arrive as text: "250" gives 250, while a JSON number 250 throws.
        result.m_Coins = ksResultFieldReader::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksResultFieldReader::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
