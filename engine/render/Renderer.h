#pragma once
#include "engine/scene/Component.h"

#include <vector>

class Material;

// Draws its object with a list of materials. The materials are assets owned elsewhere.
class Renderer : public Component
{
public:
    KS_CLONEABLE(Renderer)

    std::vector<Material*> materials;

    Material* material() const { return materials.empty() ? nullptr : materials.front(); }
};
