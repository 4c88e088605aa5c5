#pragma once
#include <cstdint>
#include <string_view>

// FNV-1a, 32 bits, over the text's bytes: stable across runs and machines. Not for secrets.
namespace Fnv
{
constexpr uint32_t Hash32(std::string_view i_Bytes)
{
    uint32_t hash = 2166136261u;
    for (char c : i_Bytes)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}
}
