#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

// Scrolls the main texture of its renderer's material vertically with game time; the
// original offset comes back when hidden.
class ScrollingUVs : public Component
{
public:
    KS_CLONEABLE(ScrollingUVs)

    float scrollSpeedX = 0.05f; // kept for scene data; the scroll is vertical only
    float scrollSpeedY = 0.05f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Material* CurrentMaterial() const;

    Vector2 m_SavedOffset = {};
    WeakRef<Renderer> m_Renderer;
};
