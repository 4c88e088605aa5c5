/*
 * Keeps a renderer's own material copy and the first slot of its list in step when either is
 * copied or replaced.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"

Renderer::Renderer(const Renderer& i_Other) : Component(i_Other), materials(i_Other.materials)
{
    if (i_Other.m_Instance)
    {
        m_Instance = std::make_unique<Material>(*i_Other.m_Instance);
        // The copied list still points at the source's instance, which dies with the source, so
        // those entries move to the new copy.
        for (Material*& m : materials)
            if (m == i_Other.m_Instance.get())
                m = m_Instance.get();
    }
}

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(Material* i_Material)
{
    if (materials.empty())
        materials.push_back(i_Material);
    else
        materials.front() = i_Material;
}

Material* Renderer::instanceMaterial()
{
    Material* first = sharedMaterial();
    // An instance pushed out of the first slot by SetSharedMaterial fails this test and is
    // replaced.
    if (m_Instance && first == m_Instance.get())
        return first;
    auto copy = first ? std::make_unique<Material>(*first) : std::make_unique<Material>(nullptr);
    if (first)
        copy->name = first->name + " (Instance)";
    m_Instance = std::move(copy);
    SetSharedMaterial(m_Instance.get());
    return m_Instance.get();
}
