/*
 * Filters a camera image: it is copied into a smaller target, blurred back and forth between two
 * temporary targets, and blended with the sharp source into the destination. The two materials are
 * made in Awake and dropped in OnDestroy; while either is missing, the image is copied through
 * instead.
 */
#include "game/match/gun/ScopeDepthOfField.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace
{
std::unique_ptr<Material> MakeMaterial(const Shader* i_Shader)
{
    if (!i_Shader)
        return nullptr;
    auto material = std::make_unique<Material>(i_Shader);
    material->dontSave = true;
    return material;
}
}

void ScopeDepthOfField::Awake()
{
    m_BlurMaterial = MakeMaterial(m_BlurShader);
    m_BlendMaterial = MakeMaterial(m_BlendShader);
}

void ScopeDepthOfField::OnDestroy()
{
    m_BlurMaterial.reset();
    m_BlendMaterial.reset();
}

void ScopeDepthOfField::OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination)
{
    if (!i_Source)
        return;
    if (!m_BlurMaterial || !m_BlendMaterial)
    {
        // Without its shaders the effect passes the image on untouched.
        Graphics::Blit(i_Source, i_Destination);
        return;
    }
    const int shift = std::clamp(m_Downsample, 0, 16);
    // Each step of the shift halves both sides: 1024 x 512 at shift 1 becomes 512 x 256. The floor
    // of 1 keeps a tiny source from giving a target without pixels.
    const int width = std::max(i_Source->width() >> shift, 1);
    const int height = std::max(i_Source->height() >> shift, 1);
    RenderTexture* first = RenderTexture::GetTemporary(width, height, 0, i_Source->format());
    RenderTexture* second = RenderTexture::GetTemporary(width, height, 0, i_Source->format());
    first->filterMode = FilterMode::Bilinear;
    second->filterMode = FilterMode::Bilinear;

    // Scaled down with the image, so 3.0 at shift 1 is passed as 1.5.
    m_BlurMaterial->SetFloat("_Parameter", m_BlurSize / static_cast<float>(1 << shift));
    Graphics::Blit(i_Source, first);
    // Each round ends in first, so the blend reads first whatever the count; with 0 rounds it gets
    // the plain downsampled copy.
    for (int i = 0; i < m_BlurIterations; ++i)
    {
        Graphics::Blit(first, second, m_BlurMaterial.get(), 0);
        Graphics::Blit(second, first, m_BlurMaterial.get(), 1);
    }
    m_BlendMaterial->SetTexture("_LowRes", {nullptr, first});
    m_BlendMaterial->SetTexture("_HiRes", {nullptr, i_Source});
    Graphics::Blit(first, i_Destination, m_BlendMaterial.get());

    RenderTexture::ReleaseTemporary(first);
    RenderTexture::ReleaseTemporary(second);
}
