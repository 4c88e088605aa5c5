/*
 * Selects and orders cameras, converts between screen pixels and world points, and records what
 * each render saw. RenderAll walks the cameras by depth and calls Render, which runs the pre-cull
 * callbacks, gathers the renderers that pass the culling mask, then runs the image callbacks. Both
 * conversions rest on pixelWidth and pixelHeight, which follow the target texture when there is
 * one and the screen rectangle otherwise. They must stay inverses of each other, so a change to
 * one needs the matching change in the other.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

Camera* Camera::main()
{
    for (Camera* camera : Engine::Get().FindObjectsOfType<Camera>())
        if (camera->gameObject()->tag() == "MainCamera")
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> cameras = Engine::Get().FindObjectsOfType<Camera>();
    // The sort has to be stable, or cameras of equal depth could swap their drawing order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::RenderAll()
{
    for (Camera* camera : allCameras())
        camera->Render();
}

int Camera::pixelWidth() const
{
    if (targetTexture)
        return targetTexture->width();
    return static_cast<int>(rect.width * static_cast<float>(Screen::width()));
}

int Camera::pixelHeight() const
{
    if (targetTexture)
        return targetTexture->height();
    return static_cast<int>(rect.height * static_cast<float>(Screen::height()));
}

float Camera::aspect() const
{
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 i_Screen) const
{
    // At least one pixel, so that an empty picture doesn't divide by zero here or in the w / h
    // ratio.
    const float w = static_cast<float>(std::max(pixelWidth(), 1));
    const float h = static_cast<float>(std::max(pixelHeight(), 1));
    // A target texture has its own pixel origin, so the rectangle's offset applies only on the
    // screen.
    const float originX = targetTexture ? 0.0f : rect.x * static_cast<float>(Screen::width());
    const float originY = targetTexture ? 0.0f : rect.y * static_cast<float>(Screen::height());
    // -1..1 across the picture.
    const float nx = (i_Screen.x - originX) / w * 2.0f - 1.0f;
    const float ny = (i_Screen.y - originY) / h * 2.0f - 1.0f;
    // Half the visible height at that depth; in perspective it grows with z, so z = 0 gives the
    // camera's own position. For an orthographic size of 5 and a 200 by 100 picture at the origin,
    // pixel (200, 50) gives nx 1, ny 0 and a local point 10 units to the right.
    const float halfHeight = orthographic ? orthographicSize : i_Screen.z * std::tan(fieldOfView * 0.5f * 0.017453292f);
    const Vector3 local{nx * halfHeight * (w / h), ny * halfHeight, i_Screen.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 i_World) const
{
    const float w = static_cast<float>(std::max(pixelWidth(), 1));
    const float h = static_cast<float>(std::max(pixelHeight(), 1));
    const float originX = targetTexture ? 0.0f : rect.x * static_cast<float>(Screen::width());
    const float originY = targetTexture ? 0.0f : rect.y * static_cast<float>(Screen::height());
    const Vector3 local = transform().rotation().inverse() * (i_World - transform().position());
    // The absolute depth keeps points behind the camera from being mirrored; the sign of the
    // returned z tells them apart.
    const float halfHeight = orthographic ? orthographicSize : std::fabs(local.z) * std::tan(fieldOfView * 0.5f * 0.017453292f);
    // A point at the camera's own depth has no perspective projection, so the picture's centre
    // stands in instead of a division by zero.
    if (halfHeight <= 0.0f)
        return {originX + w * 0.5f, originY + h * 0.5f, local.z};
    const float nx = local.x / (halfHeight * (w / h));
    const float ny = local.y / halfHeight;
    return {originX + (nx + 1.0f) * 0.5f * w, originY + (ny + 1.0f) * 0.5f * h, local.z};
}

void Camera::CopyFrom(const Camera& i_Other)
{
    rect = i_Other.rect;
    depth = i_Other.depth;
    clearFlags = i_Other.clearFlags;
    backgroundColor = i_Other.backgroundColor;
    cullingMask = i_Other.cullingMask;
    orthographic = i_Other.orthographic;
    orthographicSize = i_Other.orthographicSize;
    fieldOfView = i_Other.fieldOfView;
    renderingPath = i_Other.renderingPath;
    targetTexture = i_Other.targetTexture;
}

void Camera::Render()
{
    std::vector<CameraCallbacks*> callbacks;
    // The list is gathered once, so a callback component enabled during OnPreCull gets no
    // OnRenderImage until the next render.
    for (const auto& c : gameObject()->components())
        if (auto* cb = dynamic_cast<CameraCallbacks*>(c.get()); cb && c->isActiveAndEnabled())
            callbacks.push_back(cb);

    // These run before the mask and renderers are read, so changes they make count in this same
    // render.
    for (CameraCallbacks* cb : callbacks)
        cb->OnPreCull();

    m_LastRendered.clear();
    for (Renderer* renderer : Engine::Get().FindObjectsOfType<Renderer>())
    {
        const int layer = renderer->gameObject()->layer();
        if (layer < 0 || layer > 31 || (static_cast<unsigned>(cullingMask) & (1u << layer)) == 0)
            continue;
        RenderedItem item{renderer, layer, {}, {}};
        for (const Material* m : renderer->materials)
        {
            // A null material still adds an entry to both lists, which keeps materials and
            // mainTextures matched by index. The texture is copied because the material may be
            // changed after the render.
            item.materials.push_back(m);
            item.mainTextures.push_back(m ? m->mainTexture() : MaterialTexture{});
        }
        m_LastRendered.push_back(std::move(item));
    }
    ++m_RenderCount;

    if (!targetTexture)
    {
        // The size is raised to at least one pixel, and the texture goes back to the pool after
        // the last callback, so callbacks must not keep the pointer.
        RenderTexture* source = RenderTexture::GetTemporary(std::max(pixelWidth(), 1), std::max(pixelHeight(), 1), 24);
        for (CameraCallbacks* cb : callbacks)
            cb->OnRenderImage(source, nullptr);
        RenderTexture::ReleaseTemporary(source);
    }
}
