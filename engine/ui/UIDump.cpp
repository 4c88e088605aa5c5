#include "engine/ui/UIDump.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIComponent.h"

namespace
{
// i_ParentAlpha is the product of the alphas above the object, carried down so that a deep
// chain is not walked back to its root at every level.
void Dump(const SceneObject& i_Object, float i_ParentAlpha, int i_Level, std::string& o_Out)
{
    if (!i_Object.activeInHierarchy() || i_Object.IsPendingDestroy())
        return;
    const float alpha = UIComponent::ApplyOwnAlpha(&i_Object, i_ParentAlpha);
    bool printed = false;
    if (alpha > 0.0f)
        for (const UIComponent* c : i_Object.GetComponents<UIComponent>())
        {
            if (!c->isActiveAndEnabled())
                continue;
            o_Out.append(static_cast<size_t>(i_Level) * 2, ' ');
            o_Out += std::string(c->uiKind()) + " '" + i_Object.name() + "'";
            c->DumpFields(o_Out);
            o_Out += '\n';
            printed = true;
        }
    for (const Transform* child : i_Object.transform().children())
        Dump(child->gameObject(), alpha, i_Level + (printed ? 1 : 0), o_Out);
}
}

std::string UIDump::Visible(const SceneObject* i_Root)
{
    std::string out;
    if (i_Root)
        Dump(*i_Root, i_Root->parent() ? UIComponent::FinalAlphaOf(i_Root->parent()) : 1.0f, 0, out);
    return out;
}
