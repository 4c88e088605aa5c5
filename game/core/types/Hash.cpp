/*
 * Each placeholder hash is computed at the first call and then kept in a function-local static.
 */
#include "game/core/types/Hash.h"

#include "game/core/text/StringUtils.h"

int32_t Hash::s_NULL()
{
    static const int32_t s_Value = StringUtils::GetHashCode(StringUtils::s_NULL);
    return s_Value;
}

int32_t Hash::s_EMPTY()
{
    static const int32_t s_Value = StringUtils::GetHashCode(StringUtils::s_EMPTY);
    return s_Value;
}
