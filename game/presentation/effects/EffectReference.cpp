/*
 * Turns a reference to an effect into text and back, so a copied object can find its own
 * counterpart. PathOf writes the object names below the owner and the effect's index on its
 * object; Resolve reads them against another owner of the same shape.
 */
#include "game/presentation/effects/EffectReference.h"

namespace EffectReference
{
std::string PathOf(const SceneObject& i_Owner, const Effect* i_Effect)
{
    if (!i_Effect)
        return "?";
    const SceneObject* object = i_Effect->gameObject();
    std::string path;
    // Climbs from the effect to the owner, putting each name in front: b, then a/b. Running out of
    // parents means the effect lies outside the owner.
    for (const SceneObject* o = object; o != &i_Owner; o = o->parent())
    {
        if (!o)
            return "?";
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    const auto all = object->GetComponents<Effect>();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == i_Effect)
            return path + "#" + std::to_string(i);
    return "?";
}

Effect* Resolve(const SceneObject& i_Owner, const std::string& i_Path)
{
    // The last '#' is the separator, so names may contain one. Digits must follow it, as PathOf
    // writes them, because std::stoul throws otherwise.
    const size_t hash = i_Path.rfind('#');
    if (hash == std::string::npos)
        return nullptr;
    const std::string where = i_Path.substr(0, hash);
    const SceneObject* object = &i_Owner;
    if (!where.empty())
    {
        Transform* found = i_Owner.transform().Find(where);
        if (!found)
            return nullptr;
        object = &found->gameObject();
    }
    const auto all = object->GetComponents<Effect>();
    const size_t index = static_cast<size_t>(std::stoul(i_Path.substr(hash + 1)));
    return index < all.size() ? all[index] : nullptr;
}
}
