/*
 * Loads pictures from resource files and reads text members out of JSON records, turning each
 * failure it checks for into null or an empty string.
 */
#include "game/gamedata/resources/ksResourceRecord.h"

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

std::shared_ptr<Texture> ksResourceRecord::LoadPicture(std::string_view i_Path)
{
    if (i_Path.empty())
        return nullptr;
    const std::optional<std::string> bytes = Resources::LoadText(i_Path);
    if (!bytes)
        return nullptr;
    std::shared_ptr<Texture> picture = Texture::Decode(*bytes);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so "a/b.png" is named
    // "b.png" and "b.png" keeps its whole name.
    if (picture)
        picture->name = std::string(i_Path.substr(i_Path.find_last_of('/') + 1));
    return picture;
}

std::string ksResourceRecord::Text(const nlohmann::ordered_json& i_Object, std::string_view i_Key)
{
    if (!i_Object.is_object())
        return {};
    const auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_string() ? found->get<std::string>() : std::string();
}
