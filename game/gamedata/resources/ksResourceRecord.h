#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

class Texture;

// Reading the built-in configuration records (JSON below the data folder) that the resource
// databases are made of. They ship with the game, so a value of the wrong kind reads as not set.
class ksResourceRecord
{
public:
    // The picture file at a resource path; none for an empty path, a missing file or one that
    // does not decode.
    static std::shared_ptr<Texture> LoadPicture(std::string_view i_Path);
    // The member's text; "" when absent or not a text.
    static std::string Text(const nlohmann::ordered_json& i_Object, std::string_view i_Key);
};
