/*
 * Builds a pack descriptor from a JSON record: the record's shape is checked first, then each
 * listed file is read and decoded by its kind. A bad record yields no descriptor at all, while a
 * bad asset costs only its own entry.
 */
#include "game/presentation/assets/AssetPackDescriptor.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace
{
// An unknown kind gives an empty reference, which the loader turns into a missing entry.
AssetRef Decode(const std::string& i_Kind, const std::string& i_Name, const std::string& i_Bytes)
{
    if (i_Kind == "audio")
        return AudioClip::FromWav(i_Bytes, i_Name);
    if (i_Kind == "texture")
    {
        std::shared_ptr<Texture> texture = Texture::Decode(i_Bytes);
        if (texture)
            texture->name = i_Name;
        return texture;
    }
    if (i_Kind == "sprite")
    {
        // A picture shown whole: pivot at its centre, 100 pixels per unit.
        std::shared_ptr<Texture> texture = Texture::Decode(i_Bytes);
        // Checked before the name is set, since a picture that cannot be decoded gives a null
        // texture.
        if (!texture)
            return {};
        texture->name = i_Name;
        std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(texture));
        sprite->name = i_Name;
        return sprite;
    }
    if (i_Kind == "text")
        return std::make_shared<TextAsset>(TextAsset{i_Bytes});
    return {};
}
}

std::optional<AssetPackDescriptor> AssetPackDescriptor::LoadFromResources(const std::string& i_Path)
{
    const auto record = Resources::LoadJson(i_Path);
    if (!record || !record->is_object() || !record->contains("pack") || !(*record)["pack"].is_string() ||
        !record->contains("assets") || !(*record)["assets"].is_array())
        return std::nullopt;
    AssetPackDescriptor descriptor((*record)["pack"].get<std::string>());
    for (const auto& entry : (*record)["assets"])
    {
        // A field that is absent or not a string reads as empty, so a malformed entry has no file
        // and ends up missing instead of throwing.
        const auto text = [&](const char* i_Key) {
            return entry.is_object() && entry.contains(i_Key) && entry[i_Key].is_string() ? entry[i_Key].get<std::string>()
                                                                                           : std::string();
        };
        const std::string name = text("name"), kind = text("kind"), file = text("file");
        const auto bytes = file.empty() ? std::nullopt : Resources::LoadText(file);
        AssetRef asset = bytes ? Decode(kind, name, *bytes) : AssetRef();
        if (asset)
            descriptor.AddEntry(name, std::move(asset));
        else
            descriptor.AddMissingEntry();
    }
    return descriptor;
}
