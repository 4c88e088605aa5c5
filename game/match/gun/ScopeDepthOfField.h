#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

// Blurs the scope camera's image: a downsampled copy is blurred by pairs of passes and blended
// back over the sharp image.
class ScopeDepthOfField : public Component, public CameraCallbacks
{
public:
    int m_Downsample = 1;
    float m_BlurSize = 3.0f;
    int m_BlurIterations = 2;
    const Shader* m_BlurShader = nullptr;  // scene configuration
    const Shader* m_BlendShader = nullptr; // scene configuration

    Material* blurMaterial() const { return m_BlurMaterial.get(); }
    Material* blendMaterial() const { return m_BlendMaterial.get(); }

    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Material> m_BlurMaterial;
    std::unique_ptr<Material> m_BlendMaterial;
};
