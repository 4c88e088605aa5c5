/*
 * Hands out temporary textures from a pool that grows when no free one matches; a release only
 * marks the texture free for a later request.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace
{
std::vector<std::unique_ptr<RenderTexture>>& Pool()
{
    static std::vector<std::unique_ptr<RenderTexture>> pool;
    return pool;
}
}

RenderTexture::~RenderTexture()
{
    if (s_OnDestroyed)
        s_OnDestroyed(this);
}

RenderTexture* RenderTexture::GetTemporary(int i_Width, int i_Height, int i_DepthBits, RenderTextureFormat i_Format)
{
    // Size, depth and format must all match exactly. Only the filter mode is reset on reuse, so
    // other settings carry over from the last user.
    for (auto& t : Pool())
        if (!t->m_InUse && t->m_Width == i_Width && t->m_Height == i_Height && t->m_Depth == i_DepthBits &&
            t->m_Format == i_Format)
        {
            t->m_InUse = true;
            t->filterMode = FilterMode::Bilinear;
            return t.get();
        }
    // The pool holds pointers, so textures already handed out keep their address when it grows.
    Pool().push_back(std::make_unique<RenderTexture>(i_Width, i_Height, i_DepthBits, i_Format));
    Pool().back()->m_InUse = true;
    Pool().back()->m_Temporary = true;
    return Pool().back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* i_Texture)
{
    // The object stays in the pool and may go to another caller, so it must not be used after
    // this.
    if (i_Texture)
        i_Texture->m_InUse = false;
}

int RenderTexture::temporariesInUse()
{
    return static_cast<int>(std::count_if(Pool().begin(), Pool().end(), [](const auto& t) { return t->m_InUse; }));
}
