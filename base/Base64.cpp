#include "base/Base64.h"

#include <array>
#include <cstring>

namespace Base64
{
namespace
{
constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Both symbols of every 12 bits, so a group of three bytes is two loads and two stores.
constexpr std::array<std::array<char, 2>, 4096> MakePairs()
{
    std::array<std::array<char, 2>, 4096> pairs{};
    for (int i = 0; i < 4096; ++i)
        pairs[static_cast<size_t>(i)] = {kStandard[i >> 6], kStandard[i & 63]};
    return pairs;
}
constexpr auto kPairs = MakePairs();

// The value of a symbol already moved to its place in a 24-bit group, one table per place;
// anything outside the alphabet has kBad's bit set, so OR-ing the four finds it at once.
constexpr uint32_t kBad = 0x01000000;
using Places = std::array<std::array<uint32_t, 256>, 4>;

constexpr Places MakePlaces(const char* i_Alphabet)
{
    Places places{};
    for (auto& place : places)
        for (auto& v : place)
            v = kBad;
    for (uint32_t i = 0; i < 64; ++i)
        for (int p = 0; p < 4; ++p)
            places[static_cast<size_t>(p)][static_cast<unsigned char>(i_Alphabet[i])] = i << (6 * (3 - p));
    return places;
}
constexpr Places kStandardPlaces = MakePlaces(kStandard);
constexpr Places kUrlPlaces = MakePlaces(kUrl);

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The 24 bits of the four symbols at i_In, or a value with kBad set.
inline uint32_t Group(const Places& i_Places, const char* i_In)
{
    return i_Places[0][static_cast<unsigned char>(i_In[0])] | i_Places[1][static_cast<unsigned char>(i_In[1])] |
           i_Places[2][static_cast<unsigned char>(i_In[2])] | i_Places[3][static_cast<unsigned char>(i_In[3])];
}

template <typename Byte>
inline void Put3(uint32_t i_Group, Byte*& io_Out)
{
    io_Out[0] = static_cast<Byte>(i_Group >> 16);
    io_Out[1] = static_cast<Byte>(i_Group >> 8);
    io_Out[2] = static_cast<Byte>(i_Group);
    io_Out += 3;
}

// Whole groups of four symbols from the start of the text, as long as they hold no fill,
// no white space and nothing outside the alphabet; the rest is left to the careful path.
template <typename Byte>
size_t DecodeGroups(const Places& i_Places, std::string_view i_Text, Byte*& io_Out)
{
    size_t i = 0;
    for (; i + 4 <= i_Text.size(); i += 4)
    {
        const uint32_t group = Group(i_Places, i_Text.data() + i);
        if (group & kBad)
            break;
        Put3(group, io_Out);
    }
    return i;
}

// Bytes of a group of 2, 3 or 4 symbols (12, 18 or 24 bits); false when a short group's
// unused low bits are not zero.
template <typename Byte>
bool Flush(uint32_t i_Group, int i_Symbols, Byte*& io_Out)
{
    switch (i_Symbols)
    {
    case 4:
        Put3(i_Group, io_Out);
        return true;
    case 3:
        if (i_Group & 0x3)
            return false;
        *io_Out++ = static_cast<Byte>(i_Group >> 10);
        *io_Out++ = static_cast<Byte>(i_Group >> 2);
        return true;
    case 2:
        if (i_Group & 0xF)
            return false;
        *io_Out++ = static_cast<Byte>(i_Group >> 4);
        return true;
    default:
        return false;
    }
}

// The value of one symbol, or -1.
int Symbol(const Places& i_Places, char c)
{
    const uint32_t v = i_Places[3][static_cast<unsigned char>(c)];
    return v & kBad ? -1 : static_cast<int>(v);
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
        std::memcpy(o, kPairs[v >> 12].data(), 2);
        std::memcpy(o + 2, kPairs[v & 0xFFF].data(), 2);
        o += 4;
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
    std::vector<uint8_t> out(i_Text.size() / 4 * 3 + 3);
    uint8_t* o = out.data();
    // The plain run of full groups goes fast; fill, white space and faults take the symbol
    // by symbol path from the first group that holds one.
    const size_t fast = DecodeGroups(kStandardPlaces, i_Text, o);
    uint32_t group = 0;
    int symbols = 0;  // alphabet symbols in the current group
    int padding = 0;  // "=" in the current group; only more "=" may follow
    bool ended = false; // a group with fill was the last one
    for (char c : i_Text.substr(fast))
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
            const int v = Symbol(kStandardPlaces, c);
            if (v < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(v);
            ++symbols;
        }
        if (symbols + padding == 4)
        {
            if (!Flush(group, symbols, o))
                return std::nullopt;
            ended = padding > 0;
            group = 0;
            symbols = 0;
            padding = 0;
        }
    }
    const size_t size = static_cast<size_t>(o - out.data());
    if (symbols + padding != 0 || size > i_MaxBytes)
        return std::nullopt;
    out.resize(size);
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
    std::string out(i_Text.size() / 4 * 3 + 3, '\0');
    char* o = out.data();
    const size_t fast = DecodeGroups(kUrlPlaces, i_Text, o);
    uint32_t group = 0;
    int symbols = 0;
    for (char c : i_Text.substr(fast))
    {
        const int v = Symbol(kUrlPlaces, c);
        if (v < 0)
            return std::nullopt;
        group = (group << 6) | static_cast<uint32_t>(v);
        if (++symbols == 4)
        {
            Flush(group, 4, o);
            group = 0;
            symbols = 0;
        }
    }
    if (symbols != 0 && !Flush(group, symbols, o))
        return std::nullopt;
    const size_t size = static_cast<size_t>(o - out.data());
    if (size > i_MaxBytes)
        return std::nullopt;
    out.resize(size);
    return out;
}
}
