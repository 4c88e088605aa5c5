#pragma once
#include <string>
#include <string_view>

// The project's names of the 32 physics and render layers.
namespace LayerNames
{
inline constexpr int kDefault = 0;
inline constexpr int kUI = 5;
inline constexpr int kOutline = 8;

// The layer's index, or -1 for a name no layer has.
int NameToLayer(std::string_view i_Name);
// "" for an unnamed or out-of-range layer.
std::string LayerToName(int i_Layer);
// The bits of the named layers; unknown names add nothing.
int GetMask(std::initializer_list<std::string_view> i_Names);
}
