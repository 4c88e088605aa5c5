/*
 * Holds the registered types with their direct bases and finds the descendants of a type by
 * walking those bases recursively.
 */
#include "game/core/types/TypeUtils.h"


namespace
{
struct Entry
{
    std::type_index type;
    std::vector<std::type_index> bases;
};

// Filled during static initialisation, read afterwards.
std::vector<Entry>& Registry()
{
    // Being created at the first call, the list is ready for registrations from any source file,
    // whatever order their statics run in.
    static std::vector<Entry> s_Registry;
    return s_Registry;
}

// The pointer is valid only until the next registration, which may move the entries.
const Entry* Find(std::type_index i_Type)
{
    for (const Entry& entry : Registry())
        if (entry.type == i_Type)
            return &entry;
    return nullptr;
}

bool DerivesFrom(std::type_index i_Type, std::type_index i_Base, int i_Depth = 0)
{
    const Entry* entry = Find(i_Type);
    // The walk continues only through registered types, and the depth limit ends it if the bases
    // form a cycle.
    if (entry == nullptr || i_Depth > 64)
        return false;
    for (const std::type_index& base : entry->bases)
        if (base == i_Base || DerivesFrom(base, i_Base, i_Depth + 1))
            return true;
    return false;
}
}

bool TypeUtils::Register(std::type_index i_Type, std::vector<std::type_index> i_Bases)
{
    if (Find(i_Type) == nullptr)
        Registry().push_back(Entry{i_Type, std::move(i_Bases)});
    // The constant result lets KS_REGISTER_TYPE run the call as a static's initialiser.
    return true;
}

std::optional<std::vector<std::type_index>> TypeUtils::GetAllDerivedTypeFrom(std::type_index i_Type)
{
    if (Find(i_Type) == nullptr)
        return std::nullopt;
    std::vector<std::type_index> derived;
    for (const Entry& entry : Registry())
        if (entry.type != i_Type && DerivesFrom(entry.type, i_Type))
            derived.push_back(entry.type);
    return derived;
}
