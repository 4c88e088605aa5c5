/*
 * Wraps transform calls so that callers deal in scene objects. Lookups by name or tag return null
 * when nothing matches, while a child index out of range throws.
 */
#include "game/core/scene/SceneObjectUtils.h"

#include "game/core/scene/Layer.h"

#include <stdexcept>

SceneObject* SceneObjectUtils::FindChild(const SceneObject& i_Go, std::string_view i_Name)
{
    Transform* found = i_Go.transform().Find(i_Name);
    return found ? &found->gameObject() : nullptr;
}

SceneObject* SceneObjectUtils::FindChildWithTag(SceneObject& i_Go, std::string_view i_Tag)
{
    if (i_Go.tag() == i_Tag)
        return &i_Go;
    // Each child's whole subtree is searched before the next child, so a match below the first
    // child wins over the second child itself.
    for (Transform* child : i_Go.transform().children())
        if (SceneObject* found = FindChildWithTag(child->gameObject(), i_Tag))
            return found;
    return nullptr;
}

SceneObject* SceneObjectUtils::GetChild(const SceneObject& i_Go, int i_Index)
{
    // With three children, 0 to 2 are accepted and 3 throws.
    if (i_Index < 0 || i_Index >= i_Go.transform().childCount())
        throw std::out_of_range("SceneObjectUtils::GetChild: index " + std::to_string(i_Index) + " outside the children");
    return &i_Go.transform().GetChild(i_Index)->gameObject();
}

void SceneObjectUtils::SetParent(SceneObject& i_Go, SceneObject* i_Parent, bool i_WorldPositionStays)
{
    i_Go.transform().SetParent(i_Parent ? &i_Parent->transform() : nullptr, i_WorldPositionStays);
}

bool SceneObjectUtils::CheckLayerMask(const SceneObject& i_Go, int i_LayerMask)
{
    // A layer outside 0 to 31 is in no mask and gives false.
    return Layer::IsLayerInMask(i_Go.layer(), i_LayerMask);
}
