#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneQuery.h"

#include <string_view>

// Lookups and re-parenting over scene objects. Required objects are references: a missing
// one cannot be passed.
class SceneObjectUtils
{
public:
    // The object the engine's lookup by name (or "/" path) under go's transform finds.
    static SceneObject* FindChild(const SceneObject& i_Go, std::string_view i_Name);
    static SceneObject* Find(const SceneObject& i_Go, std::string_view i_Name) { return FindChild(i_Go, i_Name); }
    // go itself when its tag matches, else the first match depth first in child order.
    static SceneObject* FindChildWithTag(SceneObject& i_Go, std::string_view i_Tag);
    // Throws std::out_of_range for an index outside the children.
    static SceneObject* GetChild(const SceneObject& i_Go, int i_Index);
    static int GetChildCount(const SceneObject& i_Go) { return i_Go.transform().childCount(); }
    static SceneObject* GetParent(const SceneObject& i_Go) { return i_Go.parent(); }
    // Under i_Parent, or to the scene root when it is missing.
    static void SetParent(SceneObject& i_Go, SceneObject* i_Parent, bool i_WorldPositionStays);
    static bool CheckLayerMask(const SceneObject& i_Go, int i_LayerMask);

    template <typename T>
    static T* FindObjectWithTag(std::string_view i_Tag)
    {
        SceneObject* found = SceneQuery::FindWithTag(i_Tag);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // The first T among go's descendants, in the engine's order, skipping go's own.
    template <typename T>
    static T* GetComponentOnlyInChildren(const SceneObject* i_Go)
    {
        if (!i_Go)
            return nullptr;
        for (T* c : i_Go->GetComponentsInChildren<T>())
            if (c->gameObject() != i_Go)
                return c;
        return nullptr;
    }
};
