#include "engine/ui/UIDump.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIComponent.h"

namespace
{
void Dump(const SceneObject& i_Object, int i_Level, std::string& o_Out)
{
    if (!i_Object.activeInHierarchy() || i_Object.IsPendingDestroy())
        return;
    bool printed = false;
    if (UIComponent::FinalAlphaOf(&i_Object) > 0.0f)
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
        Dump(child->gameObject(), i_Level + (printed ? 1 : 0), o_Out);
}
}

std::string UIDump::Visible(const SceneObject* i_Root)
{
    std::string out;
    if (i_Root)
        Dump(*i_Root, 0, out);
    return out;
}
