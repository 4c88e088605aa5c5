/*
 * Instantiates the template in Awake; without a template nothing is made and instance() stays
 * null.
 */
#include "game/presentation/scene/TemplateInstancer.h"

#include "game/core/scene/SceneObjectUtils.h"

void TemplateInstancer::Awake()
{
    SceneObject* source = templateObject.Get();
    if (!source)
        return;
    SceneObject* copy = SceneObject::Instantiate(*source);
    // Only position and rotation are taken from this object, not scale.
    copy->transform().SetPosition(transform().position());
    copy->transform().SetRotation(transform().rotation());
    SceneObjectUtils::SetParent(*copy, gameObject(), true);
    m_Instance = copy;
}
