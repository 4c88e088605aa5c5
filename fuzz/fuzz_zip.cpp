// Base64 ZIP texts as the back end hands them over.
#include "game/core/zip/ZipUtils.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    const std::string_view text(reinterpret_cast<const char*>(i_Data), i_Size);
    try
    {
        const std::string unpacked = ZipUtils::Unzip(text);
        if (unpacked.size() > ZipUtils::s_MaxUnpackedBytes)
            __builtin_trap();
    }
    catch (const ZipException&)
    {
    }
    return 0;
}
