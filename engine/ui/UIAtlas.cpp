/*
 * Resolves sprite names to pictures and borders through two lazily filled caches that live as long
 * as the program. Find checks the name, then the picture cache, then a PNG file, and finally draws
 * a placeholder; whatever comes out is cached under the name. Borders are read from one JSON
 * document on first need and can be overridden per name by Set. Placeholders are told apart from
 * real pictures only by a prefix on their texture's name, which HasPicture tests.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace
{
constexpr const char* kPlaceholderPrefix = "placeholder:";

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Pictures()
{
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> s_Pictures;
    return s_Pictures;
}

// Read once on first use; a missing or malformed file gives no borders.
std::optional<std::unordered_map<std::string, UIAtlas::Border>>& Borders()
{
    // The optional tells "not read yet" from "read, but empty"; a plain empty map could not.
    static std::optional<std::unordered_map<std::string, UIAtlas::Border>> s_Borders;
    return s_Borders;
}

std::unordered_map<std::string, UIAtlas::Border>& LoadedBorders()
{
    auto& borders = Borders();
    if (borders)
        return *borders;
    // Filled before the read, so a failed read leaves an empty map behind and the file is not
    // tried again until Clear.
    borders.emplace();
    const std::optional<nlohmann::ordered_json> document = Resources::LoadJson("UI/Atlas/borders");
    if (!document || !document->is_object())
        return *borders;
    for (const auto& [name, value] : document->items())
    {
        // The size is tested before the elements, and is_number before get, so the conversion only
        // runs on numbers. One bad entry is skipped without losing the others.
        if (!value.is_array() || value.size() != 4 ||
            !std::all_of(value.begin(), value.end(), [](const nlohmann::ordered_json& v) { return v.is_number() && v.get<double>() >= 0.0; }))
        {
            Log::Warning("UI picture border of " + name + " is not four sizes");
            continue;
        }
        (*borders)[name] = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    }
    return *borders;
}

// The name becomes part of a file path, so dots, slashes and spaces are refused, which keeps the
// lookup inside the atlas folder. The cast to unsigned char matters because isalnum is undefined
// for negative values.
bool PlainName(const std::string& i_Name)
{
    return !i_Name.empty() && i_Name.size() <= 128 &&
           std::all_of(i_Name.begin(), i_Name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Returns null both when no file is found and when its bytes do not decode; the caller falls back
// to a placeholder in either case, but only the second is logged.
std::shared_ptr<Texture> FromFile(const std::string& i_Name)
{
    const std::string path = Resources::Locate("UI/Atlas/" + i_Name + ".png");
    if (path.empty())
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::shared_ptr<Texture> texture = Texture::Decode(bytes, &error);
    if (!texture)
        Log::Warning("UI picture " + path + " unreadable: " + error);
    else
        texture->name = i_Name;
    return texture;
}

bool Has(const std::string& i_Lower, std::initializer_list<const char*> i_Parts)
{
    return std::any_of(i_Parts.begin(), i_Parts.end(), [&](const char* p) { return i_Lower.find(p) != std::string::npos; });
}

// A 64x64 stand-in picture whose look follows what the name says the sprite is.
std::shared_ptr<Texture> Placeholder(const std::string& i_Name)
{
    std::string lower = i_Name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    enum class Kind { Panel, Button, Bar, Disc } kind = Kind::Panel;
    Color fill{0.22f, 0.26f, 0.32f, 1.0f};
    // The first matching group wins, so the order decides mixed names: "btn_coin" is a button,
    // "progress_bg" a bar and "icon_frame" a disc. A name that matches nothing keeps the panel
    // look and the grey-blue fill.
    if (Has(lower, {"btn", "button"}))
    {
        kind = Kind::Button;
        fill = {0.16f, 0.38f, 0.66f, 1.0f};
    }
    else if (Has(lower, {"bar", "fill", "progress", "slider"}))
    {
        kind = Kind::Bar;
        fill = {0.32f, 0.74f, 0.36f, 1.0f};
    }
    else if (Has(lower, {"icon", "ico_", "coin", "buck", "dot", "badge", "star"}))
    {
        kind = Kind::Disc;
        fill = Has(lower, {"buck"}) ? Color{0.30f, 0.78f, 0.40f, 1.0f}
               : Has(lower, {"dot", "badge", "notif"}) ? Color{0.90f, 0.22f, 0.20f, 1.0f}
                                                      : Color{0.96f, 0.76f, 0.22f, 1.0f};
    }
    else if (Has(lower, {"bg", "background", "frame", "window", "popup", "shadow", "overlay", "black"}))
        fill = {0.08f, 0.10f, 0.14f, 0.92f};
    constexpr int kSize = 64;
    auto texture = std::make_shared<Texture>(kSize, kSize);
    texture->name = kPlaceholderPrefix + i_Name;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Offset of the pixel's centre from the picture's centre, in picture widths: x = 0
            // gives 0.5 / 64 - 0.5, about -0.492, and x = 63 gives about 0.492.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize - 0.5f;
            Color c = fill;
            if (kind == Kind::Disc)
            {
                // Squared distance, so no root is needed: 0.25 is radius 0.5 (32 pixels) and 0.18
                // is about 0.424 (27 pixels). Outside the disc is transparent, and the ring
                // between the two is a darker rim.
                const float d = dx * dx + dy * dy;
                if (d > 0.25f)
                    c.a = 0.0f;
                else if (d > 0.18f)
                    c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1.0f};
            }
            else if (kind != Kind::Bar)
            {
                const bool border = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
                const float shade = 0.85f + 0.3f * (static_cast<float>(y) / kSize); // lighter towards the top
                // Both results are capped at 1 because the frame adds 0.25 and the shade rises
                // above 1 in the upper half; alpha is left as the fill's.
                c = border ? Color{std::min(1.0f, fill.r + 0.25f), std::min(1.0f, fill.g + 0.25f), std::min(1.0f, fill.b + 0.25f), fill.a}
                           : Color{std::min(1.0f, fill.r * shade), std::min(1.0f, fill.g * shade), std::min(1.0f, fill.b * shade), fill.a};
            }
            texture->SetPixel(x, y, c);
        }
    return texture;
}
}

namespace UIAtlas
{
void Set(const std::string& i_Name, std::shared_ptr<Sprite> i_Sprite, Border i_Border)
{
    Pictures()[i_Name] = std::move(i_Sprite);
    // The file's borders are loaded before the change, so this entry replaces the file's value
    // instead of being overwritten by a later read.
    auto& borders = LoadedBorders();
    if (i_Border.any())
        borders[i_Name] = i_Border;
    else
        borders.erase(i_Name);
}

std::shared_ptr<Sprite> Find(const std::string& i_Name)
{
    if (!PlainName(i_Name))
        return nullptr;
    auto& pictures = Pictures();
    if (auto found = pictures.find(i_Name); found != pictures.end())
        return found->second;
    std::shared_ptr<Texture> texture = FromFile(i_Name);
    if (!texture)
        texture = Placeholder(i_Name);
    std::shared_ptr<Sprite> sprite = Sprite::Create(texture);
    if (sprite)
        sprite->name = i_Name;
    // Cached even when Sprite::Create gave nothing, so a failing name is not read and decoded
    // again on every call.
    pictures[i_Name] = sprite;
    return sprite;
}

bool HasPicture(const std::string& i_Name)
{
    const std::shared_ptr<Sprite> sprite = Find(i_Name);
    // The search is pinned to position 0, so only a leading prefix counts. Find refuses names with
    // a colon, so a texture loaded from a file cannot carry the prefix.
    return sprite && sprite->texture() && sprite->texture()->name.rfind(kPlaceholderPrefix, 0) != 0;
}

Border BorderOf(const std::string& i_Name)
{
    const auto& borders = LoadedBorders();
    const auto found = borders.find(i_Name);
    return found != borders.end() ? found->second : Border{};
}

void Clear()
{
    Pictures().clear();
    // Borders given through Set are lost as well; the next border lookup reads the file again.
    Borders().reset();
}
}
