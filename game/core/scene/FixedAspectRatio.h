#pragma once
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Letterboxes its own camera to a target aspect ratio whenever the screen size or mode
// changes.
class FixedAspectRatio : public Component
{
public:
    float m_TargetAspectRatio = 1.7777778f;
    WeakRef<Camera> m_Camera;
    int m_Width = -1;
    int m_Height = -1;
    bool m_Fullscreen = true;

    // Takes effect at the next change of screen size or mode.
    void SetRatio(float i_Ratio) { m_TargetAspectRatio = i_Ratio; }
    void Refresh(bool i_Forced);

protected:
    void Awake() override { m_Camera = GetComponent<Camera>(); }
    void Start() override { Refresh(true); }
    void LateUpdate() override { Refresh(false); }
};
