#pragma once
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <vector>

class RenderTexture;
class Renderer;

enum class CameraClearFlags
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

enum class RenderingPath
{
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredShading = 3,
};

// A component on the camera's object that takes part in its rendering.
class CameraCallbacks
{
public:
    virtual ~CameraCallbacks() = default;
    // Before the camera decides what is visible.
    virtual void OnPreCull() {}
    // After the camera's image is complete: write the final picture from source to destination
    // (a null destination is the screen).
    virtual void OnRenderImage(RenderTexture* /*i_Source*/, RenderTexture* /*i_Destination*/) {}
};

// A camera: picture rectangle in screen fractions (origin bottom left), depth (lower draws
// first), clearing, culling mask, projection. Rendering is a stand-in: a render records
// which renderers it saw and with which materials, so tests can look at a frame.
class Camera : public Component
{
public:
    KS_CLONEABLE(Camera)

    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    // The clear colour a camera has until a scene gives it another.
    static constexpr Color s_DefaultBackground{0.19f, 0.3f, 0.47f, 0.0f};
    Color backgroundColor = s_DefaultBackground;
    int cullingMask = -1;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    RenderTexture* targetTexture = nullptr;
    // Clipping planes and the picture's extras, as the camera was set up; the stand-in
    // renderer keeps them as settings.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool useOcclusionCulling = true;
    bool allowHDR = true;
    bool allowMSAA = true;

    // The first active, enabled camera whose object is tagged "MainCamera".
    static Camera* main();
    // Every active, enabled camera, by depth (creation order among equal depths).
    static std::vector<Camera*> allCameras();
    // Renders every camera by depth, as the frame's drawing does.
    static void RenderAll();

    // Pixel size of the target texture, or of the picture rectangle on the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Screen pixels (z: distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 i_Screen) const;
    // A world point to screen pixels (z: its distance in front of the camera, negative behind).
    Vector3 WorldToScreenPoint(Vector3 i_World) const;
    // Takes every setting of the other camera (not its object or callbacks).
    void CopyFrom(const Camera& i_Other);

    // One render: pre-cull callbacks, the visible renderers of the culling mask, then the
    // image callbacks (only for a camera drawing to the screen).
    void Render();

    struct RenderedItem
    {
        const Renderer* renderer = nullptr;
        int layer = 0;
        std::vector<const Material*> materials;
        // Each material's main texture as it was when rendered.
        std::vector<MaterialTexture> mainTextures;
    };
    int renderCount() const { return m_RenderCount; }
    const std::vector<RenderedItem>& lastRendered() const { return m_LastRendered; }

private:
    int m_RenderCount = 0;
    std::vector<RenderedItem> m_LastRendered;
};
