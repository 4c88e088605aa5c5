/*
 * Creates, copies, finds and re-parents scene objects, and keeps each scene's list of roots.
 * Active state flows from the top down: an object works out its own from its parent's, then
 * refreshes its components, then its children. After a change of parent, OnParentChanged brings
 * the root list, the subtree's scene and the active state into line. A listed root's m_RootSlot
 * must be its index in m_Roots, which is what makes removal quick.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

SceneObject::SceneObject(std::string i_Name, Scene* i_Scene) : m_Transform(*this), m_Scene(i_Scene) { m_Name = std::move(i_Name); }

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string i_Name, SceneObject* i_Parent)
{
    Engine& engine = Engine::Get();
    SceneObject* object = engine.NewObject(std::move(i_Name), i_Parent ? i_Parent->m_Scene : nullptr);
    if (i_Parent)
        object->SetParent(i_Parent, false);
    return object;
}

SceneObject* SceneObject::Instantiate(const SceneObject& i_Template, SceneObject* i_Parent)
{
    // Built inactive so that no callback runs before the whole copy exists, and placed under
    // the parent last: the parent may be the template or one of its children.
    SceneObject* copy = Create(i_Template.name());
    copy->m_ActiveSelf = false;
    copy->RefreshActiveInHierarchy();
    copy->m_Tag = i_Template.m_Tag;
    copy->m_Layer = i_Template.m_Layer;
    copy->m_Transform.localPosition = i_Template.m_Transform.localPosition;
    copy->m_Transform.localRotation = i_Template.m_Transform.localRotation;
    copy->m_Transform.localScale = i_Template.m_Transform.localScale;
    for (const auto& component : i_Template.m_Components)
    {
        if (component->IsPendingDestroy())
            continue;
        // The copy is inactive here, so attaching runs neither Awake nor OnEnable.
        if (std::unique_ptr<Component> clone = component->Clone())
            copy->Attach(std::move(clone));
    }
    // Child copies hang under the inactive copy, so their own SetActive at the end sets their flag
    // without waking anything.
    for (Transform* child : i_Template.m_Transform.children())
        Instantiate(child->gameObject(), copy);
    if (i_Parent)
        copy->SetParent(i_Parent, false);
    // For the outermost copy this is where callbacks start, running down the finished tree. A
    // template that is itself inactive leaves the copy asleep.
    copy->SetActive(i_Template.m_ActiveSelf);
    return copy;
}

void SceneObject::DontDestroyOnLoad(SceneObject* i_Object)
{
    if (!i_Object)
        return;
    Engine& engine = Engine::Get();
    // Scenes hold whole hierarchies, so the topmost ancestor moves, along with everything below
    // it.
    SceneObject* root = &i_Object->m_Transform.root()->gameObject();
    if (root->m_Scene == engine.m_PersistentScene.get())
        return;
    // Must come before AddRoot, which overwrites the slot that RemoveRoot looks up.
    if (root->m_Scene)
        root->m_Scene->RemoveRoot(root);
    engine.m_PersistentScene->AddRoot(root);
    root->SetSceneRecursive(engine.m_PersistentScene.get());
}

SceneObject* SceneObject::Find(std::string_view i_Name)
{
    for (Scene* scene : Engine::Get().loadedScenes())
    {
        // Filled in reverse so that the first root is on top. With the children pushed in reverse
        // too, the search visits a parent before its children and siblings in order.
        std::vector<SceneObject*> stack(scene->rootObjects().rbegin(), scene->rootObjects().rend());
        while (!stack.empty())
        {
            SceneObject* o = stack.back();
            stack.pop_back();
            // Skips the whole subtree as well, since its children are not pushed.
            if (!o->m_ActiveInHierarchy || o->IsPendingDestroy())
                continue;
            if (o->name() == i_Name)
                return o;
            const auto& children = o->m_Transform.children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(&(*it)->gameObject());
        }
    }
    return nullptr;
}

void SceneObject::SetName(std::string i_Name)
{
    m_Name = std::move(i_Name);
    for (auto& c : m_Components)
        c->SetName(m_Name);
}

SceneObject* SceneObject::parent() const
{
    Transform* p = m_Transform.parent();
    return p ? &p->gameObject() : nullptr;
}

void SceneObject::SetParent(SceneObject* i_Parent, bool i_WorldPositionStays)
{
    m_Transform.SetParent(i_Parent ? &i_Parent->m_Transform : nullptr, i_WorldPositionStays);
}

void SceneObject::SetActive(bool i_Active)
{
    if (m_ActiveSelf == i_Active)
        return;
    m_ActiveSelf = i_Active;
    RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy()
{
    const SceneObject* p = parent();
    // Reads the parent's stored state, so a parent must be refreshed before its children.
    const bool active = m_ActiveSelf && (!p || p->m_ActiveInHierarchy) && !m_DestroyStarted;
    if (active == m_ActiveInHierarchy)
        return;
    // Stored before the callbacks, because the components' RefreshActive reads it.
    m_ActiveInHierarchy = active;
    // Callbacks may add components or children: walk over copies of the lists.
    std::vector<Component*> components;
    components.reserve(m_Components.size());
    for (auto& c : m_Components)
        components.push_back(c.get());
    for (Component* c : components)
        c->RefreshActive();
    // Copied only after the components' callbacks, so children they added are included.
    const std::vector<Transform*> children = m_Transform.children();
    for (Transform* child : children)
        child->gameObject().RefreshActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> i_Component)
{
    Component* raw = i_Component.get();
    // The owner is set first because RefreshActive does nothing without one. The component is also
    // listed and registered before that call, so Awake already finds it in place.
    raw->m_Object = this;
    raw->SetName(m_Name);
    m_Components.push_back(std::move(i_Component));
    Engine::Get().RegisterComponent(raw);
    raw->RefreshActive();
}

void SceneObject::OnParentChanged()
{
    if (Transform* p = m_Transform.parent())
    {
        // m_Scene is still the old scene here, so this must precede SetSceneRecursive. For an
        // object that was no root it does nothing.
        if (m_Scene)
            m_Scene->RemoveRoot(this);
        SetSceneRecursive(p->gameObject().m_Scene);
    }
    else if (m_Scene && m_RootSlot == kNoRootSlot)
    {
        // Reached only without a slot, so a root that stays a root is not listed twice.
        m_Scene->AddRoot(this);
    }
    RefreshActiveInHierarchy();
}

void SceneObject::SetSceneRecursive(Scene* i_Scene)
{
    m_Scene = i_Scene;
    for (Transform* child : m_Transform.children())
        child->gameObject().SetSceneRecursive(i_Scene);
}

void SceneObject::OnDestroyRequested() { Engine::Get().m_DestroyQueue.push_back(handle()); }

// ---- Scene roots -------------------------------------------------------------------------

void Scene::AddRoot(SceneObject* i_Object)
{
    i_Object->m_RootSlot = m_Roots.size();
    m_Roots.push_back(i_Object);
}

void Scene::RemoveRoot(SceneObject* i_Object)
{
    const size_t slot = i_Object->m_RootSlot;
    // Comparing the pointer as well as the range keeps a slot belonging to another scene's list
    // from removing the wrong root.
    if (slot >= m_Roots.size() || m_Roots[slot] != i_Object)
        return;
    i_Object->m_RootSlot = SceneObject::kNoRootSlot;
    m_Roots[slot] = nullptr;
    ++m_Holes;
    // Trims holes off the end, so a list that isn't empty ends in a real root.
    while (!m_Roots.empty() && !m_Roots.back())
    {
        m_Roots.pop_back();
        --m_Holes;
    }
    // Up to 16 holes are tolerated however short the list. With 40 slots, 20 holes stay and the
    // 21st triggers compaction down to 19 roots.
    if (m_Holes > 16 && m_Holes * 2 > m_Roots.size())
        Compact();
}

void Scene::Compact() const
{
    size_t kept = 0;
    for (SceneObject* root : m_Roots)
        if (root)
        {
            root->m_RootSlot = kept;
            // Writing in place is sound because kept never passes the entry being read: {A, null,
            // B} becomes {A, B}, with B now in slot 1.
            m_Roots[kept++] = root;
        }
    m_Roots.resize(kept);
    m_Holes = 0;
}

std::vector<SceneObject*> Scene::TakeRoots()
{
    // Also resets m_Holes, which must be zero once the swap leaves the list empty.
    Compact();
    std::vector<SceneObject*> roots;
    roots.swap(m_Roots);
    for (SceneObject* root : roots)
        root->m_RootSlot = SceneObject::kNoRootSlot;
    return roots;
}

SceneObject* Scene::TakeLastRoot()
{
    while (!m_Roots.empty())
    {
        SceneObject* last = m_Roots.back();
        m_Roots.pop_back();
        if (!last)
        {
            // A popped hole must be uncounted too, since hasRoots compares the list's size with
            // m_Holes.
            --m_Holes;
            continue;
        }
        last->m_RootSlot = SceneObject::kNoRootSlot;
        return last;
    }
    return nullptr;
}
