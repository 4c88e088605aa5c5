/*
 * Reads the answer to entering a scenery into its code and entry fee by way of
 * ksResultRecordUtils::Build.
 */
#include "game/backend/results/ksEnterSceneryResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksEnterSceneryResult> ksEnterSceneryResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksEnterSceneryResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksEnterSceneryResult result;
        result.m_Code = ksPlayFabUtils::ReadInt(&i_Answer, "code");
        // Read whatever the code is, so check the code before counting the fee as charged.
        result.m_EntryFeePayed = ksPlayFabUtils::ReadInt(&i_Answer, "entryFee");
        return result;
    });
}
