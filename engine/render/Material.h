#pragma once
#include "engine/core/Math.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

class Texture;
class RenderTexture;

// A shader program, loaded by resource path. The program itself is the renderer's; here a
// shader is its name and the text of its resource.
class Shader
{
public:
    Shader(std::string i_Name, std::string i_Source) : m_Name(std::move(i_Name)), m_Source(std::move(i_Source)) {}
    const std::string& name() const { return m_Name; }
    const std::string& source() const { return m_Source; }

    // Shaders the frame renderer knows by name, for image copies (Graphics::Blit):
    // a box blur over "_Parameter" source pixels, across (pass 0) or down (pass 1);
    // and a blend that shows "_HiRes" sharp in a centred disc ("_Radius", a share of the half
    // side, 0.5 when unset) over the copied image (the blurred "_LowRes") around it.
    static inline const std::string s_BoxBlur = "Hidden/BoxBlur";
    static inline const std::string s_CentreBlend = "Hidden/CentreBlend";

    // The shader of the resource at that path (loaded once per path), or nullptr when there
    // is no such resource.
    static const Shader* Load(std::string_view i_Path);

private:
    std::string m_Name;
    std::string m_Source;
};

// A texture bound to a material property: a picture, a render texture, or nothing.
struct MaterialTexture
{
    const Texture* texture = nullptr;
    const RenderTexture* renderTexture = nullptr;

    bool empty() const { return !texture && !renderTexture; }
    bool operator==(const MaterialTexture&) const = default;
};

// A shader with its named property values and keywords.
class Material
{
public:
    explicit Material(const Shader* i_Shader) : m_Shader(i_Shader) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    // A picture seen through a round mask (a scope's lens): the disc's radius as a share of the
    // quad's half side, 0 to 1, and the colour of what lies around it (transparent when unset).
    static inline const std::string s_MaskRadius = "_MaskRadius";
    static inline const std::string s_MaskColor = "_MaskColor";

    const Shader* shader() const { return m_Shader; }
    std::string name;
    // Created at run time and never saved with a scene.
    bool dontSave = false;
    // Draw order bucket; -1 takes the shader's.
    int renderQueue = -1;

    void SetFloat(const std::string& i_Name, float i_Value) { m_Floats[i_Name] = i_Value; }
    void SetInt(const std::string& i_Name, int i_Value) { m_Floats[i_Name] = static_cast<float>(i_Value); }
    float GetFloat(const std::string& i_Name) const;
    int GetInt(const std::string& i_Name) const { return static_cast<int>(GetFloat(i_Name)); }
    void SetColor(const std::string& i_Name, Color i_Value) { m_Colors[i_Name] = i_Value; }
    Color GetColor(const std::string& i_Name) const;
    void SetTexture(const std::string& i_Name, MaterialTexture i_Value) { m_Textures[i_Name] = i_Value; }
    MaterialTexture GetTexture(const std::string& i_Name) const;
    void SetTextureOffset(const std::string& i_Name, Vector2 i_Offset) { m_Offsets[i_Name] = i_Offset; }
    Vector2 GetTextureOffset(const std::string& i_Name) const;
    bool HasProperty(const std::string& i_Name) const;

    // "_MainTex".
    MaterialTexture mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(MaterialTexture i_Value) { SetTexture("_MainTex", i_Value); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 i_Offset) { SetTextureOffset("_MainTex", i_Offset); }

    void EnableKeyword(const std::string& i_Keyword) { m_Keywords.insert(i_Keyword); }
    void DisableKeyword(const std::string& i_Keyword) { m_Keywords.erase(i_Keyword); }
    bool IsKeywordEnabled(const std::string& i_Keyword) const { return m_Keywords.contains(i_Keyword); }

private:
    const Shader* m_Shader;
    std::map<std::string, float> m_Floats;
    std::map<std::string, Color> m_Colors;
    std::map<std::string, MaterialTexture> m_Textures;
    std::map<std::string, Vector2> m_Offsets;
    std::set<std::string> m_Keywords;
};
