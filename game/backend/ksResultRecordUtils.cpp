/*
 * Brings an answer, sent either as a JSON object or as text holding one, into a single form.
 */
#include "game/backend/ksResultRecordUtils.h"

#include <stdexcept>

std::optional<nlohmann::json> ksResultRecordUtils::ReadAnswer(const nlohmann::json* i_Result)
{
    if (i_Result == nullptr || i_Result->is_null())
        return std::nullopt;
    if (i_Result->is_object())
        return *i_Result;
    if (!i_Result->is_string())
        throw std::runtime_error("the answer is not a JSON object");
    // Malformed text throws nlohmann's parse error. The text "null" passes and returns a JSON null
    // value, not an empty optional.
    nlohmann::json parsed = nlohmann::json::parse(i_Result->get_ref<const std::string&>());
    if (!parsed.is_null() && !parsed.is_object())
        throw std::runtime_error("the answer is not a JSON object");
    return parsed;
}
