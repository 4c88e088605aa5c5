#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// When created, places a copy of its template at its own world pose, as its child.
class TemplateInstancer : public Component
{
public:
    WeakRef<SceneObject> templateObject;
    SceneObject* instance() const { return m_Instance.Get(); }

protected:
    void Awake() override;

private:
    WeakRef<SceneObject> m_Instance;
};
