#pragma once
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

// A copied component's references still point at the template's parts. These re-point a
// reference to a part inside the template's hierarchy at the same part of the copy (found by
// sibling positions and by type); a reference to anything outside is kept as it is.
namespace CopyRemap
{
// Sibling indices from i_Root down to i_Object; false when i_Object is not under i_Root.
inline bool PathTo(const SceneObject& i_Root, const SceneObject* i_Object, std::vector<int>& o_Path)
{
    o_Path.clear();
    for (const SceneObject* o = i_Object; o; o = o->parent())
    {
        if (o == &i_Root)
        {
            std::reverse(o_Path.begin(), o_Path.end());
            return true;
        }
        o_Path.push_back(o->transform().GetSiblingIndex());
    }
    return false;
}

inline SceneObject* Follow(SceneObject& i_Root, const std::vector<int>& i_Path)
{
    SceneObject* o = &i_Root;
    for (int index : i_Path)
    {
        Transform* child = o->transform().GetChild(index);
        if (!child)
            return nullptr;
        o = &child->gameObject();
    }
    return o;
}

inline SceneObject* Object(const Component& i_Template, const Component& i_Copy, SceneObject* i_Part)
{
    std::vector<int> path;
    if (!i_Part || !i_Copy.gameObject() || !PathTo(*i_Template.gameObject(), i_Part, path))
        return i_Part;
    return Follow(*i_Copy.gameObject(), path);
}

template <typename T>
T* Part(const Component& i_Template, const Component& i_Copy, T* i_Part)
{
    if (!i_Part)
        return nullptr;
    SceneObject* from = i_Part->gameObject();
    SceneObject* to = Object(i_Template, i_Copy, from);
    if (to == from)
        return i_Part;
    if (!to)
        return nullptr;
    // The n-th component of the part's exact type on the template object is the n-th on the copy.
    const std::type_info& type = typeid(*i_Part);
    int n = 0;
    for (const auto& c : from->components())
    {
        if (c.get() == i_Part)
            break;
        const Component& part = *c;
        n += typeid(part) == type ? 1 : 0;
    }
    for (const auto& c : to->components())
    {
        const Component& part = *c;
        if (typeid(part) == type && n-- == 0)
            return dynamic_cast<T*>(c.get());
    }
    return nullptr;
}
}
