#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string_view>
#include <vector>

// Searches and placement helpers over transforms. Every walk is depth first, pre-order: the
// node, then each child's whole subtree from index 0 upward.
class TransformExtensions
{
public:
    static Transform* SearchByName(Transform& i_Target, std::string_view i_Name);
    static Transform* SearchByTag(Transform& i_Target, std::string_view i_Tag);
    static std::vector<Transform*> SearchObjectsByTag(SceneObject& i_Go, std::string_view i_Tag);

    template <typename T>
    static T* SearchByType(const Transform& i_Target)
    {
        if (T* own = i_Target.gameObject().GetComponent<T>())
            return own;
        for (Transform* child : i_Target.children())
            if (T* found = SearchByType<T>(*child))
                return found;
        return nullptr;
    }

    template <typename T>
    static T* SearchByTypeInParents(const Transform& i_Target)
    {
        for (const Transform* t = &i_Target; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>())
                return found;
        return nullptr;
    }

    template <typename T>
    static std::vector<T*> SearchObjectsByType(const Transform& i_Target)
    {
        std::vector<T*> found;
        CollectByType<T>(i_Target, found);
        return found;
    }

    // True when go's transform is the target or any descendant of it.
    static bool HasChild(const Transform& i_Target, const SceneObject& i_Go);
    // Re-parents keeping the world pose, then puts back the local position and rotation.
    static void AttachTo(Transform& i_Target, Transform* i_Parent);
    static bool HasUniformScale(const Transform& i_Target);

    static Vector2 GetPositionXY(const Transform& i_Target);
    static Vector2 GetPositionXZ(const Transform& i_Target);
    static Vector2 GetPositionYZ(const Transform& i_Target);

private:
    template <typename T>
    static void CollectByType(const Transform& i_Target, std::vector<T*>& o_Found)
    {
        for (T* c : i_Target.gameObject().GetComponents<T>())
            o_Found.push_back(c);
        for (Transform* child : i_Target.children())
            CollectByType<T>(*child, o_Found);
    }
    static void CollectByTag(Transform& i_Target, std::string_view i_Tag, std::vector<Transform*>& o_Found);
};
