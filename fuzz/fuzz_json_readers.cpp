// JSON from the back end and from stored files, through the game's readers.
#include "engine/core/JsonInput.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/core/types/FormatError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    const std::string_view text(reinterpret_cast<const char*>(i_Data), i_Size);
    const nlohmann::json parsed = JsonInput::Parse(text);
    if (!parsed.is_discarded())
        (void)parsed.dump();
    try
    {
        const std::optional<nlohmann::json> object = PlayFabUtils::DeserializeObject(text);
        if (!object)
            return 0;
        for (const auto& [key, value] : object->items())
        {
            (void)value;
            int32_t number = 0;
            std::optional<std::string> member;
            (void)PlayFabUtils::TryGetInt(*object, key, number);
            (void)PlayFabUtils::TryGetString(*object, key, member);
            (void)ksPlayFabUtils::ReadColor(&*object, key);
            (void)ksPlayFabUtils::ReadBool(&*object, key);
            (void)PlayFabUtils::ReadJsonArray(*object, key);
        }
    }
    // The readers' documented failures; the result records that use them catch these.
    catch (const JsonReadError&)
    {
    }
    catch (const FormatError&)
    {
    }
    return 0;
}
