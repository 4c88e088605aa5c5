/*
 * Reads a free-coins answer while handling the text "null" itself, which the shared builder would
 * turn into no record.
 */
#include "game/backend/results/ksRedeemFreeCoinsResult.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/backend/results/ksResultRecordUtils.h"

std::optional<ksRedeemFreeCoinsResult> ksRedeemFreeCoinsResult::Build(const nlohmann::json* i_Result)
{
    try
    {
        const std::optional<nlohmann::json> answer = ksResultRecordUtils::ReadAnswer(i_Result);
        if (!answer)
            return std::nullopt;
        ksRedeemFreeCoinsResult result;
        // Null here means the text "null" was received, so the defaults of 0 are returned as a
        // real record.
        if (answer->is_null())
            return result;
        result.m_Time = ksPlayFabUtils::ReadFloat(&*answer, "time");
        result.m_Quantity = ksPlayFabUtils::ReadInt(&*answer, "quantity");
        return result;
    }
    catch (const std::bad_alloc&)
    {
        // Running out of memory must not pass for a malformed answer. This handler has to come
        // first, as std::bad_alloc is itself a std::exception.
        throw;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
