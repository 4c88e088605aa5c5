#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// Checks the object pool's counting of pooled and spawned copies: a recyclable pool of the
// first template grows to hold every copy given back, a consumable pool of the second takes
// none back. Each check logs "OK", or the error "FAILED".
class ObjectPoolTest : public Component
{
public:
    static constexpr int s_Count = 20;
    WeakRef<SceneObject> template1;
    WeakRef<SceneObject> template2;

protected:
    void Start() override;

private:
    static void Check(bool i_Holds);
};
