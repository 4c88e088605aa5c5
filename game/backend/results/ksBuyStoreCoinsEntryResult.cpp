/*
 * Turns the answer to a coin-pack purchase into a typed record, taking texts through PlayFabUtils
 * and amounts through ksPlayFabUtils.
 */
#include "game/backend/results/ksBuyStoreCoinsEntryResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksBuyStoreCoinsEntryResult> ksBuyStoreCoinsEntryResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksBuyStoreCoinsEntryResult>(i_Result, [](const nlohmann::json& i_Answer) {
        // Starts from the class defaults, empty texts and zero amounts; each member is then
        // overwritten by what its reader returns.
        ksBuyStoreCoinsEntryResult result;
        result.m_Code = PlayFabUtils::GetString(&i_Answer, "code");
        result.m_EntryId = PlayFabUtils::GetString(&i_Answer, "entryId");
        result.m_Coins = ksPlayFabUtils::ReadInt(&i_Answer, "coins");
        result.m_Bucks = ksPlayFabUtils::ReadInt(&i_Answer, "bucks");
        return result;
    });
}
