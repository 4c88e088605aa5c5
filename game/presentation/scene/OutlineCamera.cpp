/*
 * Draws registered renderers into an off-screen texture with a second, disabled camera, using
 * plain colour materials borrowed from two pools. Awake builds the materials, the pools and that
 * camera. OnPreCull lends silhouettes to the renderers, renders, and puts the original materials
 * and layers back before it returns, leaving the result in m_RenderTexture. OnRenderImage hands
 * that texture to the composing material and releases it, so it does nothing unless OnPreCull ran
 * first.
 */
#include "game/presentation/scene/OutlineCamera.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/LayerNames.h"
#include "engine/scene/SceneObject.h"
#include "game/core/scene/SceneObjectUtils.h"

#include <algorithm>

namespace
{
constexpr Color kOutlinedSilhouette{1, 0, 0, 0};
constexpr Color kEraserSilhouette{0, 0, 0, 0};
}

// CreateOutlineCamera copies from m_Camera, so that reference must be set first. m_Initialized is
// set last: until then registering a renderer only records it, and CreateMaterials sizes the pools
// for those already recorded.
void OutlineCamera::Awake()
{
    m_Camera = GetComponent<Camera>();
    CreateMaterials();
    CreateOutlineCamera();
    m_Initialized = true;
}

void OutlineCamera::CreateMaterials()
{
    if (!m_OutlinedShader)
        m_OutlinedShader = Shader::Load(kOutlinedShaderPath);
    if (!m_OutlinedBufferShader)
        m_OutlinedBufferShader = Shader::Load(kOutlinedBufferShaderPath);
    if (!m_OutlinedShaderMaterial)
    {
        m_OutlinedShaderMaterial = std::make_unique<Material>(m_OutlinedShader);
        m_OutlinedShaderMaterial->dontSave = true;
        SetOutlinedShaderMaterialsProperty();
    }
    UpdateRendererMaterialsPoolSize();
    UpdateEraserMaterialsPoolSize();
}

void OutlineCamera::SetOutlinedShaderMaterialsProperty()
{
    if (!m_OutlinedShaderMaterial)
        return;
    // A lineThickness of 1 gives 0.001 in X and 0.002 in Y. A later change of the fields shows
    // only after this method runs again.
    m_OutlinedShaderMaterial->SetFloat("_LineThicknessX", lineThickness / 1000.0f);
    m_OutlinedShaderMaterial->SetFloat("_LineThicknessY", lineThickness * 2.0f / 1000.0f);
    m_OutlinedShaderMaterial->SetColor("_LineColor", lineColor);
}

std::unique_ptr<Material> OutlineCamera::CreateMaterial(Color i_Color) const
{
    auto material = std::make_unique<Material>(m_OutlinedBufferShader);
    material->SetColor("_Color", i_Color);
    material->SetInt("_SrcBlend", 5);  // source alpha
    material->SetInt("_DstBlend", 10); // one minus source alpha
    material->SetInt("_ZWrite", 0);
    material->DisableKeyword("_ALPHATEST_ON");
    material->EnableKeyword("_ALPHABLEND_ON");
    material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material->renderQueue = 3000;
    return material;
}

void OutlineCamera::SetBufferShaderMaterialsProperty(Material& io_Material) const
{
    io_Material.SetFloat("_AlphaCutoff", alphaCutoff);
}

// Keeps ownership in m_OwnedMaterials and returns a borrowed pointer, which the caller must place
// in a pool or a renderer's slot. The pointer survives growth of the vector, since only the
// unique_ptr moves, not the material.
Material* OutlineCamera::NewPooledMaterial(Color i_Color)
{
    std::unique_ptr<Material> material = CreateMaterial(i_Color);
    SetBufferShaderMaterialsProperty(*material);
    m_OwnedMaterials.push_back(std::move(material));
    return m_OwnedMaterials.back().get();
}

void OutlineCamera::FillPool(Pool& io_Pool, int i_RendererCount, Color i_Color)
{
    // At least 256 materials, or 16 for each registered renderer: 10 renderers keep 256, 20 raise
    // the target to 320. The pool is only topped up, never shrunk.
    const size_t target = static_cast<size_t>(std::max(s_CacheSize, 16 * i_RendererCount));
    while (io_Pool.size() < target)
        io_Pool.push_back(NewPooledMaterial(i_Color));
}

void OutlineCamera::UpdateRendererMaterialsPoolSize()
{
    FillPool(m_OutlinedBufferMaterialsPool, outlinedRendererCount(), kOutlinedSilhouette);
}

void OutlineCamera::UpdateEraserMaterialsPoolSize()
{
    FillPool(m_EraserBufferMaterialsPool, eraserRendererCount(), kEraserSilhouette);
}

void OutlineCamera::CreateOutlineCamera()
{
    SceneObject* holder = SceneObject::Create("OutlineCamera");
    SceneObjectUtils::SetParent(*holder, gameObject(), true);
    Camera* camera = holder->AddComponent<Camera>();
    if (Camera* main = m_Camera.Get())
        camera->CopyFrom(*main);
    // These settings follow CopyFrom so that values copied from the main camera can't replace
    // them.
    camera->renderingPath = RenderingPath::Forward;
    camera->SetEnabled(false); // renders only when asked
    camera->backgroundColor = Color{0, 0, 0, 0};
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->cullingMask = LayerNames::GetMask({"Outline"});
    m_OutlineCamera = camera;
}

bool OutlineCamera::Listed(const std::vector<WeakRef<Renderer>>& i_List, const Renderer* i_Renderer)
{
    // Expired entries read as null, so a null i_Renderer would match them; both callers rule null
    // out first.
    return std::any_of(i_List.begin(), i_List.end(), [&](const WeakRef<Renderer>& r) { return r.Get() == i_Renderer; });
}

void OutlineCamera::RegisterOutlineRenderer(Renderer* i_Renderer)
{
    if (!i_Renderer || Listed(m_OutlinedRenderers, i_Renderer))
        return;
    m_OutlinedRenderers.emplace_back(i_Renderer);
    if (m_Initialized)
        UpdateRendererMaterialsPoolSize();
}

void OutlineCamera::UnregisterOutlineRenderer(Renderer* i_Renderer)
{
    // Also drops entries whose renderer has been destroyed, which until then still count towards
    // the pool target.
    std::erase_if(m_OutlinedRenderers, [&](const WeakRef<Renderer>& r) { return r.Get() == i_Renderer || !r; });
}

void OutlineCamera::RegisterEraseRenderer(Renderer* i_Renderer)
{
    if (!i_Renderer || Listed(m_EraserRenderers, i_Renderer))
        return;
    m_EraserRenderers.emplace_back(i_Renderer);
    if (m_Initialized)
        UpdateEraserMaterialsPoolSize();
}

void OutlineCamera::UnregisterEraseRenderer(Renderer* i_Renderer)
{
    std::erase_if(m_EraserRenderers, [&](const WeakRef<Renderer>& r) { return r.Get() == i_Renderer || !r; });
}

// Saves each slot's material and each object's layer at the back of the shared queues, in list and
// slot order. For renderer A with two slots and B with one, they hold a0, a1, b0 and the layers of
// A, B.
void OutlineCamera::SwapIn(const std::vector<WeakRef<Renderer>>& i_Renderers, Pool& io_Pool, Color i_Color, int i_OutlineLayer)
{
    for (const WeakRef<Renderer>& ref : i_Renderers)
    {
        Renderer* renderer = ref.Get();
        if (!renderer)
            continue;
        for (Material*& slot : renderer->materials)
        {
            m_MaterialsCache.push_back(slot);
            Material* silhouette = nullptr;
            if (io_Pool.empty())
            {
                // SwapOut puts this extra material into the pool too, so the pool stays one larger
                // afterwards.
                silhouette = NewPooledMaterial(i_Color);
                Log::Warning("[OutlineCamera] Material instance created during runtime. Check current pool size.");
            }
            else
            {
                silhouette = io_Pool.front();
                io_Pool.pop_front();
            }
            silhouette->SetMainTexture(slot ? slot->mainTexture() : MaterialTexture{});
            slot = silhouette;
        }
        m_LayersCache.push_back(renderer->gameObject()->layer());
        renderer->gameObject()->SetLayer(i_OutlineLayer);
    }
}

// Undoes SwapIn by taking from the front what it put at the back. Calls must come in the same
// order as the SwapIn calls, with the same live renderers and slot counts, or materials and layers
// reach the wrong objects.
void OutlineCamera::SwapOut(const std::vector<WeakRef<Renderer>>& i_Renderers, Pool& io_Pool)
{
    for (const WeakRef<Renderer>& ref : i_Renderers)
    {
        Renderer* renderer = ref.Get();
        if (!renderer)
            continue;
        for (Material*& slot : renderer->materials)
        {
            // Cleared so that an idle silhouette doesn't keep pointing at a renderer's texture.
            slot->SetMainTexture({});
            io_Pool.push_back(slot);
            slot = m_MaterialsCache.front();
            m_MaterialsCache.pop_front();
        }
        renderer->gameObject()->SetLayer(m_LayersCache.front());
        m_LayersCache.pop_front();
    }
}

void OutlineCamera::OnPreCull()
{
    Camera* main = m_Camera.Get();
    Camera* second = m_OutlineCamera.Get();
    if (!m_Initialized || !main || !second)
        return;
    // A frame whose image step never ran (a camera drawing into a texture) gives its texture back here.
    if (m_RenderTexture)
        RenderTexture::ReleaseTemporary(m_RenderTexture);
    m_RenderTexture = RenderTexture::GetTemporary(std::max(main->pixelWidth(), 1), std::max(main->pixelHeight(), 1), 16);
    second->targetTexture = m_RenderTexture;

    const int outlineLayer = LayerNames::NameToLayer("Outline");
    // Outlined first and erasers second, in both swaps, because the two lists share the material
    // and layer queues.
    SwapIn(m_OutlinedRenderers, m_OutlinedBufferMaterialsPool, kOutlinedSilhouette, outlineLayer);
    SwapIn(m_EraserRenderers, m_EraserBufferMaterialsPool, kEraserSilhouette, outlineLayer);
    second->Render();
    SwapOut(m_OutlinedRenderers, m_OutlinedBufferMaterialsPool);
    SwapOut(m_EraserRenderers, m_EraserBufferMaterialsPool);
}

void OutlineCamera::OnRenderImage(RenderTexture* /*i_Source*/, RenderTexture* /*i_Destination*/)
{
    if (!m_OutlinedShaderMaterial || !m_RenderTexture)
        return;
    m_OutlinedShaderMaterial->SetTexture("_OutlineSource", MaterialTexture{nullptr, m_RenderTexture});
    // The copy of the source image through the composing material is the renderer's work.
    RenderTexture::ReleaseTemporary(m_RenderTexture);
    // Forgotten once released, so that the next OnPreCull or OnDestroy doesn't release it again.
    m_RenderTexture = nullptr;
}

void OutlineCamera::OnDestroy()
{
    m_Initialized = false;
    if (Camera* second = m_OutlineCamera.Get())
        Object::Destroy(second->gameObject());
    if (m_RenderTexture)
        RenderTexture::ReleaseTemporary(m_RenderTexture);
    m_RenderTexture = nullptr;
    // The pools hold raw pointers to materials in m_OwnedMaterials, so they are emptied before the
    // materials are freed.
    m_OutlinedBufferMaterialsPool.clear();
    m_EraserBufferMaterialsPool.clear();
    m_OwnedMaterials.clear();
    m_OutlinedShaderMaterial.reset();
    m_OutlinedShader = nullptr;
    m_OutlinedBufferShader = nullptr;
}
