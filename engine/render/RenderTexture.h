#pragma once
#include <memory>
#include <vector>

enum class RenderTextureFormat
{
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Default = 7,
};

enum class FilterMode
{
    Point = 0,
    Bilinear = 1,
    Trilinear = 2,
};

// An off-screen picture a camera can render into; size, depth-buffer bits, format and
// filtering only.
class RenderTexture
{
public:
    RenderTexture(int i_Width, int i_Height, int i_DepthBits, RenderTextureFormat i_Format = RenderTextureFormat::Default)
        : m_Width(i_Width), m_Height(i_Height), m_Depth(i_DepthBits), m_Format(i_Format)
    {
    }
    RenderTexture(const RenderTexture&) = default;
    RenderTexture& operator=(const RenderTexture&) = default;
    ~RenderTexture();
    // Told of every picture that goes, so that whoever draws them keeps nothing of it.
    static inline void (*s_OnDestroyed)(const RenderTexture*) = nullptr;

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int depth() const { return m_Depth; }
    RenderTextureFormat format() const { return m_Format; }
    FilterMode filterMode = FilterMode::Bilinear;

    // A texture from the shared pool of temporaries, reused once released.
    static RenderTexture* GetTemporary(int i_Width, int i_Height, int i_DepthBits = 0,
                                       RenderTextureFormat i_Format = RenderTextureFormat::Default);
    static void ReleaseTemporary(RenderTexture* i_Texture);
    // Temporaries handed out and not yet released.
    static int temporariesInUse();
    // A temporary given back to the pool: nobody may read its picture any more.
    bool released() const { return m_Temporary && !m_InUse; }

private:
    int m_Width;
    int m_Height;
    int m_Depth;
    RenderTextureFormat m_Format;
    bool m_InUse = false;
    bool m_Temporary = false;
};
