/*
 * Checks the shape of title-data JSON before the record readers see it: text is parsed to an array
 * or object, and array elements are passed on one at a time. A wrong kind of value or element
 * throws JsonReadError, while null counts as absent.
 */
#include "game/gamedata/catalogue/ksTDParseUtils.h"

#include "game/backend/data/PlayFabUtils.h"

std::optional<std::string> ksTDParseUtils::ValueText(const nlohmann::json& i_Value, std::string_view i_Key)
{
    if (i_Value.is_null())
        return std::nullopt;
    if (!i_Value.is_string())
        throw JsonReadError("[ksPlayFabTitleData] value of \"" + std::string(i_Key) + "\" is a " + i_Value.type_name() + ", not JSON text");
    return i_Value.get<std::string>();
}

void ksTDParseUtils::ForEachObject(const std::optional<std::string>& i_Text, const std::function<void(const nlohmann::json&)>& i_Read)
{
    const std::optional<nlohmann::json> document = PlayFabUtils::DeserializeObject(i_Text, JsonKind::Array);
    // The pointer refers to the local document, so i_Read must not keep references to its elements
    // after the call.
    if (document)
        ForEachObject(&*document, i_Read);
}

void ksTDParseUtils::ForEachObject(const nlohmann::json* i_Array, const std::function<void(const nlohmann::json&)>& i_Read)
{
    if (i_Array == nullptr)
        return;
    for (const nlohmann::json& element : *i_Array)
    {
        if (element.is_null())
            continue;
        // Checked during the walk, so elements before the bad one have already reached i_Read when
        // this throws.
        if (!element.is_object())
            throw JsonReadError(std::string("[ksPlayFabTitleData] array element is a ") + element.type_name() + ", not an object");
        i_Read(element);
    }
}

std::optional<nlohmann::json> ksTDParseUtils::ParseObject(const std::optional<std::string>& i_Text)
{
    return PlayFabUtils::DeserializeObject(i_Text, JsonKind::Object);
}

std::string ksTDParseUtils::ReadName(const nlohmann::json& i_Object, std::string_view i_Key)
{
    return PlayFabUtils::GetString(&i_Object, i_Key).value_or("");
}
