/*
 * Loads shaders through a cache shared by the whole process, and reads material properties with a
 * default for names never set: 0, a default colour, an empty texture or a zero offset.
 */
#include "engine/render/Material.h"

#include "engine/resources/Resources.h"

#include <memory>
#include <mutex>

const Shader* Shader::Load(std::string_view i_Path)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> loaded;
    // Held through the load as well, so two threads asking for one path can't both create the
    // shader.
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(i_Path); it != loaded.end())
        return it->second.get();
    std::optional<std::string> text = Resources::LoadText(i_Path);
    // A failure is not cached, so a later call looks for the resource again.
    if (!text)
        return nullptr;
    auto shader = std::make_unique<Shader>(std::string(i_Path), std::move(*text));
    // Taken before the pointer is moved into the map; the shader itself stays put, so callers may
    // hold this address as the map grows.
    const Shader* raw = shader.get();
    loaded.emplace(std::string(i_Path), std::move(shader));
    return raw;
}

float Material::GetFloat(const std::string& i_Name) const
{
    auto it = m_Floats.find(i_Name);
    return it == m_Floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& i_Name) const
{
    auto it = m_Colors.find(i_Name);
    return it == m_Colors.end() ? Color{} : it->second;
}

MaterialTexture Material::GetTexture(const std::string& i_Name) const
{
    auto it = m_Textures.find(i_Name);
    return it == m_Textures.end() ? MaterialTexture{} : it->second;
}

Vector2 Material::GetTextureOffset(const std::string& i_Name) const
{
    auto it = m_Offsets.find(i_Name);
    return it == m_Offsets.end() ? Vector2{} : it->second;
}

bool Material::HasProperty(const std::string& i_Name) const
{
    // Offsets don't count: a name with only a texture offset is reported as absent.
    return m_Floats.contains(i_Name) || m_Colors.contains(i_Name) || m_Textures.contains(i_Name);
}
