#pragma once
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"

// One pool to make: a template, how many copies, and whether handed-back copies are reused.
struct PoolDescriptor
{
    WeakRef<SceneObject> poolTemplate;
    int size = 0;
    bool allowRecycle = true;

    bool IsValid() const { return poolTemplate && size > 0; }
};
