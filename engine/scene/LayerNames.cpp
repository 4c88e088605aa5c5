/*
 * Translates between layer names and numbers through one table, where a name's position is its
 * layer number; GetMask builds on NameToLayer.
 */
#include "engine/scene/LayerNames.h"

#include <array>

namespace
{
// Built-in layers first, then the project's own.
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Outline", "", "Items 2", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", "",
};
}

int LayerNames::NameToLayer(std::string_view i_Name)
{
    // Refused before the search, so an empty name can't match a table entry.
    if (i_Name.empty())
        return -1;
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == i_Name)
            return static_cast<int>(i);
    return -1;
}

std::string LayerNames::LayerToName(int i_Layer)
{
    if (i_Layer < 0 || i_Layer >= static_cast<int>(kNames.size()))
        return "";
    return std::string(kNames[static_cast<size_t>(i_Layer)]);
}

int LayerNames::GetMask(std::initializer_list<std::string_view> i_Names)
{
    // Unsigned, so that bit 31 can be set by a shift. "Default" and "UI" give 1 | 32 = 33.
    unsigned mask = 0;
    for (std::string_view name : i_Names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return static_cast<int>(mask);
}
