/*
 * Turns the answer to entering a scenery into its code and entry fee.
 */
#include "game/backend/ksEnterSceneryResult.h"

#include "game/backend/ksResultFieldReader.h"
#include "game/backend/ksResultRecordUtils.h"

std::optional<ksEnterSceneryResult> ksEnterSceneryResult::Build(const nlohmann::json* i_Result)
{
    return ksResultRecordUtils::Build<ksEnterSceneryResult>(i_Result, [](const nlohmann::json& i_Answer) {
        ksEnterSceneryResult result;
        // The code is an int here, so an absent one and a sent "0" look the same.
        result.m_Code = ksResultFieldReader::ReadInt(&i_Answer, "code");
        result.m_EntryFeePayed = ksResultFieldReader::ReadInt(&i_Answer, "entryFee");
        return result;
    });
}
