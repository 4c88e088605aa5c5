#include "game/backend/results/ksResultRecordUtils.h"

#include "game/backend/data/PlayFabUtils.h"

#include <stdexcept>

std::optional<nlohmann::json> ksResultRecordUtils::ReadAnswer(const nlohmann::json* i_Result)
{
    if (i_Result == nullptr || i_Result->is_null())
        return std::nullopt;
    if (i_Result->is_object())
        return *i_Result;
    if (!i_Result->is_string())
        throw std::runtime_error("the answer is not a JSON object");
    // The text "null" parses to nothing, which some records read apart from no answer.
    std::optional<nlohmann::json> parsed = PlayFabUtils::DeserializeObject(i_Result->get_ref<const std::string&>());
    return parsed ? std::move(*parsed) : nlohmann::json(nullptr);
}
