#pragma once
#include "engine/core/Math.h"

#include <string_view>
#include <vector>

class SceneObject;

enum class Space
{
    World,
    Self,
};

// Place of a scene object in its hierarchy: parent, ordered children and local placement.
//
// The one convention of the whole engine for 3D placement:
//  - left-handed axes, y up, x right, z forward (into the screen);
//  - a positive angle about an axis turns clockwise when looking along that axis (a yaw of
//    +90 turns forward into right, a pitch of +90 turns forward into down);
//  - Euler angles are degrees applied in the order Z, then X, then Y (roll, pitch, yaw), each
//    about the fixed axes of the parent, and read back normalised to 0..360 (a pitch of -10
//    reads as 350).
// What one part writes as angles, another reads back unchanged through this convention.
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
    int childCount() const { return m_ChildCount; }
    Transform* GetChild(int i_Index) const;
    // The children in sibling order. Siblings are linked to each other, so adding a child and
    // taking any one away are constant time; this list is rebuilt on the first read after a
    // change. Walking it while children come and go sees the children it had when it was read.
    const std::vector<Transform*>& children() const;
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

    // Turns by the Euler angles (Z, X, Y order) about the world axes or the object's own.
    void Rotate(Vector3 i_Degrees, Space i_RelativeTo = Space::Self);
    // Turns by the angle about the axis, given in world or in own coordinates.
    void Rotate(Vector3 i_Axis, float i_Degrees, Space i_RelativeTo = Space::Self);
    // Turns so that forward points at the world point and up lies as near i_WorldUp as it can;
    // nothing when the point is the object's own position.
    void LookAt(Vector3 i_WorldPoint, Vector3 i_WorldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 i_Local) const;
    Vector3 InverseTransformPoint(Vector3 i_World) const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();
    // Into the parent's sibling chain before i_Next (last when null), and out of it.
    void Link(Transform* i_Parent, Transform* i_Next);
    void Unlink();
    Transform* lastChild() const { return m_LastChild; }

    SceneObject& m_Owner;
    Transform* m_Parent = nullptr;
    Transform* m_FirstChild = nullptr;
    Transform* m_LastChild = nullptr;
    Transform* m_PreviousSibling = nullptr;
    Transform* m_NextSibling = nullptr;
    int m_ChildCount = 0;
    mutable std::vector<Transform*> m_ChildList;
    mutable bool m_ChildListStale = false;
};
