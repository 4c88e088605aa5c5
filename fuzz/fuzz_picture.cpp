// Pictures downloaded or unpacked from bundles.
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Decodes the input as a picture and traps unless the pixel buffer holds exactly four bytes per
// pixel: 24 bytes for 2 by 3.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    std::string error;
    if (auto texture = Texture::Decode(std::string_view(reinterpret_cast<const char*>(i_Data), i_Size), &error))
        if (texture->rawPixels().size() != static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4u)
            __builtin_trap();
    return 0;
}
