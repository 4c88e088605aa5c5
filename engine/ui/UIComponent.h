#pragma once
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

class SceneObject;

// Base of every part of the interface toolkit that shows in the text dump of a screen.
class UIComponent : public Component
{
public:
    // The kind shown in the dump ("Label", "Button").
    virtual std::string_view uiKind() const = 0;
    // Appends " key=value" pairs describing the component's state.
    virtual void DumpFields(std::string& o_Out) const { (void)o_Out; }

    // Product of the alphas of the widgets and panels on this object and its parents.
    static float FinalAlphaOf(const SceneObject* i_Object);
    // i_Alpha times the alphas of the widget and panel on this object alone.
    static float ApplyOwnAlpha(const SceneObject* i_Object, float i_Alpha);
};
