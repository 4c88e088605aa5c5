/*
 * Sets the texture offset from the game clock in each Update, after Start has saved the original,
 * which OnDisable puts back.
 */
#include "game/presentation/scene/ScrollingUVs.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

void ScrollingUVs::Awake() { m_Renderer = GetComponent<Renderer>(); }

Material* ScrollingUVs::CurrentMaterial() const
{
    Renderer* renderer = m_Renderer.Get();
    return renderer ? renderer->material() : nullptr;
}

void ScrollingUVs::Start()
{
    if (Material* material = CurrentMaterial())
        m_SavedOffset = material->mainTextureOffset();
}

void ScrollingUVs::Update()
{
    Material* material = CurrentMaterial();
    if (!material)
        return;
    // Computed from total time, not summed per frame. Whole turns are dropped: at speed 0.05 and
    // time 30 the product 1.5 becomes 0.5.
    const float y = std::fmod(static_cast<float>(Time::time()) * scrollSpeedY, 1.0f);
    material->SetMainTextureOffset({m_SavedOffset.x, std::clamp(y, 0.0f, 1.0f)});
}

void ScrollingUVs::OnDisable()
{
    if (Material* material = CurrentMaterial())
        material->SetMainTextureOffset(m_SavedOffset);
}
