#pragma once
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

class SceneObject;

// Place of a scene object in its hierarchy: parent, ordered children and local placement.
class Transform
{
public:
    explicit Transform(SceneObject& i_Owner) : m_Owner(i_Owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return m_Owner; }

    Transform* parent() const { return m_Parent; }
    // Re-parents; with i_WorldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* i_Parent, bool i_WorldPositionStays = true);
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int i_Index) const;
    const std::vector<Transform*>& children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i_Index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Child by name, or by a path of names separated by "/".
    Transform* Find(std::string_view i_Path) const;
    bool IsChildOf(const Transform* i_Ancestor) const;
    Transform* root();

    Vector3 localPosition = {};
    Quaternion localRotation = {};
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(Vector3 i_World);
    Quaternion rotation() const;
    void SetRotation(Quaternion i_World);
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 i_Degrees) { localRotation = Quaternion::Euler(i_Degrees); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 i_Degrees) { SetRotation(Quaternion::Euler(i_Degrees)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 i_Local) const;
    Vector3 InverseTransformPoint(Vector3 i_World) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();

    SceneObject& m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};
