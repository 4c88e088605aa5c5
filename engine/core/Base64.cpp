/*
 * Converts bytes to Base64 text and back. Encode sizes its output beforehand and turns three bytes
 * at a time into four symbols through kAlphabet, and EncodeUrl rewrites that result for URLs.
 * Decode goes the other way through kTable, a reverse map built from the same alphabet at compile
 * time, and gives up at the first misplaced or unknown character.
 */
#include "engine/core/Base64.h"

#include <array>

namespace Base64
{
namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable()
{
    std::array<int8_t, 256> table{};
    // -1 marks a byte outside the alphabet; zero would not do, as it is the value of 'A'.
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}

std::string Encode(const void* i_Data, size_t i_Size)
{
    const auto* in = static_cast<const uint8_t*>(i_Data);
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.resize((i_Size + 2) / 3 * 4);
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= i_Size; i += 3)
    {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (const size_t rest = i_Size - i; rest > 0)
    {
        // Missing bytes count as zero bits: "Ma" becomes "TWE=" and a single "M" becomes "TQ==".
        const uint32_t v = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0u);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view i_Text, size_t i_MaxBytes)
{
    // A cheap bound from the length alone, before memory is reserved; the exact limit is checked
    // at the end. Dividing both sides keeps a limit of SIZE_MAX from overflowing.
    if (i_Text.size() / 4 > i_MaxBytes / 3 + 1)
        return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(i_Text.size() / 4 * 3);
    uint32_t group = 0;
    int count = 0;   // symbols in the current group
    int padding = 0; // "=" seen; only more "=" may follow
    for (char c : i_Text)
    {
        if (IsSpace(c))
            continue;
        if (c == '=')
        {
            // Fill may only stand in the third or fourth place of the last group.
            if (count < 2)
                return std::nullopt;
            ++padding;
            ++count;
        }
        else
        {
            const int8_t v = kTable[static_cast<unsigned char>(c)];
            if (v < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(v);
            ++count;
        }
        if (count == 4)
        {
            // Makes up for the bits the fill did not bring: "QQ==" leaves 1040 in group, and
            // shifting by 12 puts 65 in the top byte, the only one written.
            group <<= 6 * padding;
            out.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2)
                out.push_back(static_cast<uint8_t>(group >> 8));
            if (padding < 1)
                out.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
            if (padding > 0)
                padding = 3; // the text must end here
        }
    }
    if (count != 0)
        return std::nullopt;
    if (out.size() > i_MaxBytes)
        return std::nullopt;
    return out;
}

std::string EncodeUrl(std::string_view i_Bytes)
{
    std::string text = Encode(i_Bytes);
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    // The bytes FB FF encode to "+/8=" and end up as "-_8".
    for (char& c : text)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return text;
}
}
