#pragma once
#include "engine/scene/Component.h"
#include "game/core/types/ResourcePath.h"

// Logs the path of a reference to a resource of the application package.
class ObjectPathTest : public Component
{
public:
    ResourcePath obj;

protected:
    void Start() override;
};
