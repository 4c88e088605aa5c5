/*
 * Decides whether one dotted version reaches another. Both texts are cut at the dots, then
 * compared from left to right as numbers, and the first differing piece settles the result.
 */
#include "game/gamedata/rules/VersionUtils.h"

#include "game/backend/data/ksPlayFabUtils.h"

#include <algorithm>
#include <vector>

namespace Kestrune
{
namespace
{
// The views point into i_Version, so its text must outlive the result. The list is never empty: a
// text without dots gives one piece, and "1.2." gives "1", "2" and an empty last piece.
std::vector<std::string_view> Pieces(std::string_view i_Version)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;)
    {
        const size_t dot = i_Version.find('.', start);
        pieces.push_back(i_Version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return pieces;
        start = dot + 1;
    }
}

int64_t PieceValue(const std::vector<std::string_view>& i_Pieces, size_t i_Index)
{
    if (i_Index >= i_Pieces.size())
        return -1;
    const std::string_view piece = i_Pieces[i_Index];
    if (piece.empty())
        return -1;
    // A whole number (optional sign, white space around) is its value; anything else, an overflowing one included, is 0.
    return ksPlayFabUtils::ParseInt(piece);
}
}

bool VersionUtils::CheckVersion(std::string_view i_CurrentVersion, std::string_view i_RequiredVersion)
{
    if (i_RequiredVersion.empty())
        return true;
    const std::vector<std::string_view> current = Pieces(i_CurrentVersion);
    const std::vector<std::string_view> required = Pieces(i_RequiredVersion);
    const size_t count = std::max(current.size(), required.size());
    for (size_t i = 0; i < count; ++i)
    {
        // For "1.10" against "1.9" the first pieces are equal, then 10 > 9 gives true, where
        // comparing the texts would give false.
        const int64_t have = PieceValue(current, i);
        const int64_t need = PieceValue(required, i);
        if (have != need)
            return have > need;
    }
    return true;
}
}
