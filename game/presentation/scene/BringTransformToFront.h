#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

// Each time its object is shown it becomes the last child of its parent, drawn above its
// siblings.
class BringTransformToFront : public Component
{
public:
    KS_CLONEABLE(BringTransformToFront)

protected:
    void OnEnable() override { transform().SetAsLastSibling(); }
};
