/*
 * Finds transforms in a subtree by name or tag, and answers small questions about placement. Both
 * searches recurse through the children and stop at the first match, while SearchObjectsByTag
 * hands one vector down through CollectByTag to gather every match. Results are plain pointers
 * into the live hierarchy, so they grant no ownership.
 */
#include "game/core/scene/TransformExtensions.h"

#include <cmath>

Transform* TransformExtensions::SearchByName(Transform& i_Target, std::string_view i_Name)
{
    if (i_Target.gameObject().name() == i_Name)
        return &i_Target;
    for (Transform* child : i_Target.children())
        if (Transform* found = SearchByName(*child, i_Name))
            return found;
    return nullptr;
}

Transform* TransformExtensions::SearchByTag(Transform& i_Target, std::string_view i_Tag)
{
    if (i_Target.gameObject().tag() == i_Tag)
        return &i_Target;
    for (Transform* child : i_Target.children())
        if (Transform* found = SearchByTag(*child, i_Tag))
            return found;
    return nullptr;
}

void TransformExtensions::CollectByTag(Transform& i_Target, std::string_view i_Tag, std::vector<Transform*>& o_Found)
{
    // A match does not end the walk, so tagged nodes nested below another tagged node are
    // collected too.
    if (i_Target.gameObject().tag() == i_Tag)
        o_Found.push_back(&i_Target);
    for (Transform* child : i_Target.children())
        CollectByTag(*child, i_Tag, o_Found);
}

std::vector<Transform*> TransformExtensions::SearchObjectsByTag(SceneObject& i_Go, std::string_view i_Tag)
{
    std::vector<Transform*> found;
    CollectByTag(i_Go.transform(), i_Tag, found);
    return found;
}

bool TransformExtensions::HasChild(const Transform& i_Target, const SceneObject& i_Go)
{
    const Transform& t = i_Go.transform();
    return &t == &i_Target || t.IsChildOf(&i_Target);
}

void TransformExtensions::AttachTo(Transform& i_Target, Transform* i_Parent)
{
    // Both values are copied before SetParent, which may rewrite them to hold the world pose.
    // Scale is not saved here, so it stays as SetParent leaves it.
    const Vector3 localPosition = i_Target.localPosition;
    const Quaternion localRotation = i_Target.localRotation;
    i_Target.SetParent(i_Parent, true);
    i_Target.localPosition = localPosition;
    i_Target.localRotation = localRotation;
}

bool TransformExtensions::HasUniformScale(const Transform& i_Target)
{
    const Vector3 s = i_Target.localScale;
    // Signs are ignored but sizes must match exactly: (-2, 2, 2) gives true, (1, 1, 1.001) gives
    // false.
    return std::fabs(s.x) == std::fabs(s.y) && std::fabs(s.y) == std::fabs(s.z);
}

Vector2 TransformExtensions::GetPositionXY(const Transform& i_Target)
{
    const Vector3 p = i_Target.position();
    return {p.x, p.y};
}

Vector2 TransformExtensions::GetPositionXZ(const Transform& i_Target)
{
    const Vector3 p = i_Target.position();
    return {p.x, p.z};
}

Vector2 TransformExtensions::GetPositionYZ(const Transform& i_Target)
{
    const Vector3 p = i_Target.position();
    return {p.y, p.z};
}
