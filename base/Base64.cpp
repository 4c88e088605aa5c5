#include "base/Base64.h"

#include <array>

namespace Base64
{
namespace
{
constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using Table = std::array<int8_t, 256>;

constexpr Table MakeTable(const char* i_Alphabet)
{
    Table table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(i_Alphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr Table kStandardTable = MakeTable(kStandard);
constexpr Table kUrlTable = MakeTable(kUrl);

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Bytes of a group of 2, 3 or 4 symbols (12, 18 or 24 bits); false when a short group's
// unused low bits are not zero.
template <typename Out>
bool Flush(uint32_t i_Group, int i_Symbols, Out& o_Out)
{
    switch (i_Symbols)
    {
    case 4:
        o_Out.push_back(static_cast<typename Out::value_type>(i_Group >> 16));
        o_Out.push_back(static_cast<typename Out::value_type>(i_Group >> 8));
        o_Out.push_back(static_cast<typename Out::value_type>(i_Group));
        return true;
    case 3:
        if (i_Group & 0x3)
            return false;
        o_Out.push_back(static_cast<typename Out::value_type>(i_Group >> 10));
        o_Out.push_back(static_cast<typename Out::value_type>(i_Group >> 2));
        return true;
    case 2:
        if (i_Group & 0xF)
            return false;
        o_Out.push_back(static_cast<typename Out::value_type>(i_Group >> 4));
        return true;
    default:
        return false;
    }
}
}

std::string Encode(const void* i_Data, size_t i_Size)
{
    const auto* in = static_cast<const uint8_t*>(i_Data);
    std::string out;
    out.resize((i_Size + 2) / 3 * 4);
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= i_Size; i += 3)
    {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *o++ = kStandard[v >> 18];
        *o++ = kStandard[(v >> 12) & 63];
        *o++ = kStandard[(v >> 6) & 63];
        *o++ = kStandard[v & 63];
    }
    if (const size_t rest = i_Size - i; rest > 0)
    {
        const uint32_t v = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0u);
        *o++ = kStandard[v >> 18];
        *o++ = kStandard[(v >> 12) & 63];
        *o++ = rest == 2 ? kStandard[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view i_Text, size_t i_MaxBytes)
{
    if (i_Text.size() / 4 > i_MaxBytes / 3 + 1)
        return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(i_Text.size() / 4 * 3);
    uint32_t group = 0;
    int symbols = 0;  // alphabet symbols in the current group
    int padding = 0;  // "=" in the current group; only more "=" may follow
    bool ended = false; // a group with fill was the last one
    for (char c : i_Text)
    {
        if (IsSpace(c))
            continue;
        if (ended)
            return std::nullopt;
        if (c == '=')
        {
            // Fill may only stand in the third or fourth place of the last group.
            if (symbols < 2)
                return std::nullopt;
            ++padding;
        }
        else
        {
            const int8_t v = kStandardTable[static_cast<unsigned char>(c)];
            if (v < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(v);
            ++symbols;
        }
        if (symbols + padding == 4)
        {
            if (!Flush(group, symbols, out))
                return std::nullopt;
            ended = padding > 0;
            group = 0;
            symbols = 0;
            padding = 0;
        }
    }
    if (symbols + padding != 0 || out.size() > i_MaxBytes)
        return std::nullopt;
    return out;
}

std::string EncodeUrl(std::string_view i_Bytes)
{
    std::string text = Encode(i_Bytes);
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}

std::optional<std::string> DecodeUrl(std::string_view i_Text, size_t i_MaxBytes)
{
    if (i_Text.size() % 4 == 1 || i_Text.size() / 4 > i_MaxBytes / 3 + 1)
        return std::nullopt;
    std::string out;
    out.reserve(i_Text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int symbols = 0;
    for (char c : i_Text)
    {
        const int8_t v = kUrlTable[static_cast<unsigned char>(c)];
        if (v < 0)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++symbols == 4)
        {
            Flush(group, 4, out);
            group = 0;
            symbols = 0;
        }
    }
    if ((symbols != 0 && !Flush(group, symbols, out)) || out.size() > i_MaxBytes)
        return std::nullopt;
    return out;
}
}
