/*
 * Searches each loaded scene in turn with an explicit stack instead of recursion, and stops at the
 * first match.
 */
#include "engine/scene/SceneQuery.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <vector>

SceneObject* SceneQuery::FindWithTag(std::string_view i_Tag)
{
    for (Scene* scene : Engine::Get().loadedScenes())
    {
        // Roots and children are pushed in reverse, so the first sibling is popped first.
        std::vector<SceneObject*> stack(scene->rootObjects().rbegin(), scene->rootObjects().rend());
        while (!stack.empty())
        {
            SceneObject* o = stack.back();
            stack.pop_back();
            // Skipping an object here also prunes its whole branch.
            if (!o->activeInHierarchy() || o->IsPendingDestroy())
                continue;
            if (o->tag() == i_Tag)
                return o;
            const auto& children = o->transform().children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
    return nullptr;
}
