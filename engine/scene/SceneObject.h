#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

class Scene;

// A named object in a scene: tag, layer, own active flag (the effective one also needs
// every parent active), ordered children through its transform, and components.
class SceneObject : public Object
{
public:
    // Creates an object in the scene being built, else the active scene (or under a parent).
    static SceneObject* Create(std::string i_Name, SceneObject* i_Parent = nullptr);
    // Copies a template object with its children and its copyable components.
    static SceneObject* Instantiate(const SceneObject& i_Template, SceneObject* i_Parent = nullptr);
    // Moves a root object (and so its children) into the scene that survives scene loads.
    static void DontDestroyOnLoad(SceneObject* i_Object);
    // First object with that name in the loaded scenes, active ones only.
    static SceneObject* Find(std::string_view i_Name);

    ~SceneObject() override;

    void SetName(std::string i_Name);
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string i_Tag) { m_Tag = std::move(i_Tag); }
    int layer() const { return m_Layer; }
    void SetLayer(int i_Layer) { m_Layer = i_Layer; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool i_Active);

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    SceneObject* parent() const;
    void SetParent(SceneObject* i_Parent, bool i_WorldPositionStays = true);
    Scene* scene() const { return m_Scene; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... i_Args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(i_Args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    // First component of the type on this object that is not destroyed.
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : m_Components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingDestroy())
                return typed;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : m_Components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsPendingDestroy())
                found.push_back(typed);
        return found;
    }

    // Depth first over this object and its children.
    template <typename T>
    T* GetComponentInChildren(bool i_IncludeInactive = false) const
    {
        if (!i_IncludeInactive && !m_ActiveInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (Transform* child : m_Transform.children())
            if (T* found = child->gameObject().GetComponentInChildren<T>(i_IncludeInactive))
                return found;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool i_IncludeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, i_IncludeInactive);
        return found;
    }

    template <typename T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* found = o->GetComponent<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    SceneObject(std::string i_Name, Scene* i_Scene);

    template <typename T>
    void CollectInChildren(std::vector<T*>& o_Found, bool i_IncludeInactive) const
    {
        if (!i_IncludeInactive && !m_ActiveInHierarchy)
            return;
        for (T* c : GetComponents<T>())
            o_Found.push_back(c);
        for (Transform* child : m_Transform.children())
            child->gameObject().CollectInChildren<T>(o_Found, i_IncludeInactive);
    }

    void Attach(std::unique_ptr<Component> i_Component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void OnDestroyRequested() override;
    void SetSceneRecursive(Scene* i_Scene);

    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    Scene* m_Scene = nullptr;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DestroyStarted = false;
    size_t m_EngineIndex = 0;
    static constexpr size_t kNoRootSlot = static_cast<size_t>(-1);
    size_t m_RootSlot = kNoRootSlot; // where it sits among its scene's roots, if it is one
};

template <typename T>
T* Component::GetComponent() const
{
    return m_Object ? m_Object->GetComponent<T>() : nullptr;
}
