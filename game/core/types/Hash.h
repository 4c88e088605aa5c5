#pragma once
#include <cstdint>

// The text hashes of the two placeholder texts "NULL" and "".
class Hash
{
public:
    static int32_t s_NULL();
    static int32_t s_EMPTY();

    static bool IsValid(int32_t i_Hash) { return !IsNullOrEmpty(i_Hash); }
    static bool IsNullOrEmpty(int32_t i_Hash) { return i_Hash == s_NULL() || i_Hash == s_EMPTY(); }
};
