/*
 * Turns a name into an id by hashing it; only the hash is kept, so names with equal hashes give
 * equal ids.
 */
#include "game/core/types/ObjectId.h"

#include "game/core/text/StringUtils.h"

#include <stdexcept>

ObjectId::ObjectId(std::string_view i_Name) : _Hash(StringUtils::GetHashCode(i_Name)) {}

ObjectId::ObjectId(const char* i_Name)
{
    // A string view cannot be built from a null pointer, so this test precedes the hashing.
    if (i_Name == nullptr)
        throw std::invalid_argument("ObjectId needs a name");
    _Hash = StringUtils::GetHashCode(i_Name);
}

const ObjectId& ObjectId::Empty()
{
    static const ObjectId s_Empty{std::string_view{}};
    return s_Empty;
}

std::string ObjectId::ToString() const { return std::to_string(_Hash); }
