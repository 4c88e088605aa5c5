#pragma once
#include <memory>
#include <vector>

// An off-screen picture a camera can render into; size and depth-buffer bits only.
class RenderTexture
{
public:
    RenderTexture(int i_Width, int i_Height, int i_DepthBits) : m_Width(i_Width), m_Height(i_Height), m_Depth(i_DepthBits) {}

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int depth() const { return m_Depth; }

    // A texture from the shared pool of temporaries, reused once released.
    static RenderTexture* GetTemporary(int i_Width, int i_Height, int i_DepthBits = 0);
    static void ReleaseTemporary(RenderTexture* i_Texture);
    // Temporaries handed out and not yet released.
    static int temporariesInUse();

private:
    int m_Width;
    int m_Height;
    int m_Depth;
    bool m_InUse = false;
};
