/*
 * Declares the outline renderer's settings, its registration calls and the state its two swaps
 * share. Callers put renderers in one of two lists; each list has its own material pool, while the
 * queues of original materials and layers serve both. Renderers and cameras are held weakly, so an
 * entry may outlive its renderer and must be checked before use. Settings are written into
 * materials when these are made and don't follow later changes by themselves.
 */
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <deque>
#include <memory>
#include <vector>

class RenderTexture;

// On the main camera: renders the registered objects a second time, as flat silhouettes on
// the "Outline" layer, into an off-screen texture, and composes their outline over the
// camera's image. Erasers' silhouettes cut the outline where they stand in front.
class OutlineCamera : public Component, public CameraCallbacks
{
public:
    static constexpr int s_BufferMaterialsPoolSize = 256;
    // Smallest target size of each pool; at 16 materials per renderer, the 17th renderer is the
    // first to raise it, to 272.
    static constexpr int s_CacheSize = 256;
    static constexpr const char* kOutlinedShaderPath = "Shaders/OutlineEffect/OutlineShader";
    static constexpr const char* kOutlinedBufferShaderPath = "Shaders/OutlineEffect/OutlineBufferShader";

    Color lineColor{0, 0, 0, 1};
    float lineThickness = 1.0f;
    float alphaCutoff = 0.95f;

    void RegisterOutlineRenderer(Renderer* i_Renderer);
    void UnregisterOutlineRenderer(Renderer* i_Renderer);
    void RegisterEraseRenderer(Renderer* i_Renderer);
    void UnregisterEraseRenderer(Renderer* i_Renderer);

    void CreateMaterials();
    void SetOutlinedShaderMaterialsProperty();
    std::unique_ptr<Material> CreateMaterial(Color i_Color) const;
    void SetBufferShaderMaterialsProperty(Material& io_Material) const;
    void UpdateRendererMaterialsPoolSize();
    void UpdateEraserMaterialsPoolSize();
    void CreateOutlineCamera();

    // Counts entries, including those whose renderer has been destroyed but not yet dropped by an
    // unregister call.
    int outlinedRendererCount() const { return static_cast<int>(m_OutlinedRenderers.size()); }
    int eraserRendererCount() const { return static_cast<int>(m_EraserRenderers.size()); }
    // Counts only idle materials; those lent to renderers during OnPreCull aren't included.
    int outlinedPoolSize() const { return static_cast<int>(m_OutlinedBufferMaterialsPool.size()); }
    int eraserPoolSize() const { return static_cast<int>(m_EraserBufferMaterialsPool.size()); }
    Camera* outlineCamera() const { return m_OutlineCamera.Get(); }
    const Material* outlinedShaderMaterial() const { return m_OutlinedShaderMaterial.get(); }
    bool initialized() const { return m_Initialized; }

    void OnPreCull() override;
    void OnRenderImage(RenderTexture* i_Source, RenderTexture* i_Destination) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Pool = std::deque<Material*>;

    Material* NewPooledMaterial(Color i_Color);
    void FillPool(Pool& io_Pool, int i_RendererCount, Color i_Color);
    void SwapIn(const std::vector<WeakRef<Renderer>>& i_Renderers, Pool& io_Pool, Color i_Color, int i_OutlineLayer);
    void SwapOut(const std::vector<WeakRef<Renderer>>& i_Renderers, Pool& io_Pool);
    static bool Listed(const std::vector<WeakRef<Renderer>>& i_List, const Renderer* i_Renderer);

    std::vector<WeakRef<Renderer>> m_OutlinedRenderers;
    std::vector<WeakRef<Renderer>> m_EraserRenderers;
    WeakRef<Camera> m_Camera;
    WeakRef<Camera> m_OutlineCamera;
    const Shader* m_OutlinedShader = nullptr;
    const Shader* m_OutlinedBufferShader = nullptr;
    std::unique_ptr<Material> m_OutlinedShaderMaterial;
    // Every silhouette material made; the pools and the renderers only borrow them.
    std::vector<std::unique_ptr<Material>> m_OwnedMaterials;
    Pool m_OutlinedBufferMaterialsPool;
    Pool m_EraserBufferMaterialsPool;
    // Original materials in swap order, null slots included; filled and emptied within one
    // OnPreCull, so empty between frames.
    std::deque<Material*> m_MaterialsCache;
    // One layer per live renderer, not per slot, in the same order.
    std::deque<int> m_LayersCache;
    // Held from OnPreCull until OnRenderImage, the next OnPreCull or OnDestroy releases it.
    RenderTexture* m_RenderTexture = nullptr;
    bool m_Initialized = false;
};
