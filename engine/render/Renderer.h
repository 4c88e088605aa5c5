#pragma once
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>


// Draws its object with a list of materials. The listed materials are assets owned
// elsewhere, shared by every renderer that lists them, except the renderer's own instance.
class Renderer : public Component
{
public:
    Renderer() = default;
    // A copied renderer gets its own copy of the source's own material instance.
    Renderer(const Renderer& i_Other);
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;
    KS_CLONEABLE(Renderer)

    std::vector<Material*> materials;

    // The first listed material, shared with whoever else lists it.
    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    Material* material() const { return sharedMaterial(); }
    // Puts the material first in the list (none empties the first slot).
    void SetSharedMaterial(Material* i_Material);
    // This renderer's own copy of its first material, made on first use (a bare material
    // when it has none) and put first in the list, so changing it touches no other renderer.
    Material* instanceMaterial();
    bool hasInstanceMaterial() const { return static_cast<bool>(m_Instance); }

private:
    std::unique_ptr<Material> m_Instance;
};
