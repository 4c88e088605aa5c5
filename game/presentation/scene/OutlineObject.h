#pragma once
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/scene/OutlineCamera.h"

// Marks its object's renderer as outlined by the main camera's outline renderer while shown.
class OutlineObject : public Component
{
public:
    KS_CLONEABLE(OutlineObject)

    bool binded() const { return m_Binded; }
    OutlineCamera* outlineCamera() const { return m_OutlineCamera.Get(); }

protected:
    void Awake() override { m_Renderer = GetComponent<Renderer>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    WeakRef<Renderer> m_Renderer;
    WeakRef<OutlineCamera> m_OutlineCamera;
    bool m_Binded = false;
};
