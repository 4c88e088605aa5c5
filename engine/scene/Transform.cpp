/*
 * Keeps the child links of a scene tree and converts placement between local and world space.
 * Siblings form a doubly linked chain, and Link and Unlink are where its pointers, the child count
 * and the cached child list change together. SetParent and SetSiblingIndex both take the transform
 * out of its chain and put it back through that pair. Only local values are stored, so world
 * position, rotation and scale are worked out through the parents on each read, and the world
 * setters convert back to local.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

const std::vector<Transform*>& Transform::children() const
{
    // The cache and its flag are mutable so that this const read can rebuild them.
    if (m_ChildListStale)
    {
        m_ChildList.clear();
        for (Transform* child = m_FirstChild; child; child = child->m_NextSibling)
            m_ChildList.push_back(child);
        m_ChildListStale = false;
    }
    return m_ChildList;
}

Transform* Transform::GetChild(int i_Index) const
{
    // The range is checked first, so a bad index gives null without rebuilding the list.
    return i_Index >= 0 && i_Index < childCount() ? children()[static_cast<size_t>(i_Index)] : nullptr;
}

int Transform::GetSiblingIndex() const
{
    int index = 0;
    for (const Transform* t = m_PreviousSibling; t; t = t->m_PreviousSibling)
        ++index;
    return index;
}

void Transform::SetSiblingIndex(int i_Index)
{
    if (!m_Parent)
        return;
    Transform* parent = m_Parent;
    // Taken out first, so the count and places below are those of the remaining siblings. Moving A
    // to 2 in A, B, C, D leaves B, C, D; going in before D gives B, C, A, D.
    Unlink();
    // The child now at that place (from whichever end is nearer), or none to go last.
    Transform* next = nullptr;
    if (i_Index <= 0)
        next = parent->m_FirstChild;
    else if (i_Index < parent->m_ChildCount)
    {
        if (i_Index <= parent->m_ChildCount / 2)
        {
            next = parent->m_FirstChild;
            for (int i = 0; i < i_Index; ++i)
                next = next->m_NextSibling;
        }
        else
        {
            // The last child has index m_ChildCount - 1, so the walk back ends on i_Index.
            next = parent->m_LastChild;
            for (int i = parent->m_ChildCount - 1; i > i_Index; --i)
                next = next->m_PreviousSibling;
        }
    }
    Link(parent, next);
}

// i_Next must be null or a child of i_Parent, and this transform must already be unlinked, since
// its old links are overwritten here.
void Transform::Link(Transform* i_Parent, Transform* i_Next)
{
    m_Parent = i_Parent;
    m_NextSibling = i_Next;
    m_PreviousSibling = i_Next ? i_Next->m_PreviousSibling : i_Parent->m_LastChild;
    (m_PreviousSibling ? m_PreviousSibling->m_NextSibling : i_Parent->m_FirstChild) = this;
    (i_Next ? i_Next->m_PreviousSibling : i_Parent->m_LastChild) = this;
    ++i_Parent->m_ChildCount;
    // Going last onto a list that is current keeps it current.
    if (!i_Next && !i_Parent->m_ChildListStale)
        i_Parent->m_ChildList.push_back(this);
    else
        i_Parent->m_ChildListStale = true;
}

// Must only be called with a parent set, as DetachFromParent and SetSiblingIndex ensure.
void Transform::Unlink()
{
    Transform* parent = m_Parent;
    (m_PreviousSibling ? m_PreviousSibling->m_NextSibling : parent->m_FirstChild) = m_NextSibling;
    (m_NextSibling ? m_NextSibling->m_PreviousSibling : parent->m_LastChild) = m_PreviousSibling;
    --parent->m_ChildCount;
    // Leaving the end of a current list keeps it current.
    if (!m_NextSibling && !parent->m_ChildListStale && !parent->m_ChildList.empty() && parent->m_ChildList.back() == this)
        parent->m_ChildList.pop_back();
    else
        parent->m_ChildListStale = true;
    m_Parent = m_PreviousSibling = m_NextSibling = nullptr;
}

Transform* Transform::Find(std::string_view i_Path) const
{
    const size_t slash = i_Path.find('/');
    const std::string_view head = i_Path.substr(0, slash);
    for (Transform* child = m_FirstChild; child; child = child->m_NextSibling)
    {
        if (child->m_Owner.name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // A dead end below one child moves on to the next of the same name: "a/b" finds b under
        // the second a when the first has none.
        if (Transform* found = child->Find(i_Path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Starts at the transform itself, so it counts as its own child; SetParent relies on this to
// refuse a loop.
bool Transform::IsChildOf(const Transform* i_Ancestor) const
{
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == i_Ancestor)
            return true;
    return false;
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return t;
}

void Transform::DetachFromParent()
{
    if (m_Parent)
        Unlink();
}

void Transform::SetParent(Transform* i_Parent, bool i_WorldPositionStays)
{
    // Without children of its own a transform is an ancestor of itself only, so a new object
    // placed deep in a chain does not walk the chain.
    if (i_Parent == m_Parent || (i_Parent && (m_ChildCount == 0 ? i_Parent == this : i_Parent->IsChildOf(this))))
        return;
    // The world placement to keep, read only when it is kept: each read walks to the root.
    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    if (i_WorldPositionStays)
    {
        worldPosition = position();
        worldRotation = rotation();
        worldScale = lossyScale();
    }
    DetachFromParent();
    if (i_Parent)
        Link(i_Parent, nullptr);
    // Measured before the unlink and applied after the link, because the setters convert through
    // the new m_Parent.
    if (i_WorldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = m_Parent ? m_Parent->lossyScale() : Vector3::one();
        // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An axis
        // the parent scales to 0 gets 0 instead of a division by zero.
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0, parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    }
    // Told last, when links and placement are both final.
    m_Owner.OnParentChanged();
}

Vector3 Transform::TransformPoint(Vector3 i_Local) const
{
    // Scale, then rotation, then offset: with no rotation, scale 2 and offset 5, local 3 becomes
    // 11.
    const Vector3 inSelf = localRotation * Vector3::Scale(i_Local, localScale) + localPosition;
    return m_Parent ? m_Parent->TransformPoint(inSelf) : inSelf;
}

Vector3 Transform::InverseTransformPoint(Vector3 i_World) const
{
    // Undoes TransformPoint in reverse order, outermost parent first, then offset, rotation and
    // scale: 11 goes back to (11 - 5) / 2 = 3.
    const Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(i_World) : i_World;
    const Vector3 unrotated = localRotation.inverse() * (inParent - localPosition);
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0, localScale.y != 0 ? unrotated.y / localScale.y : 0,
            localScale.z != 0 ? unrotated.z / localScale.z : 0};
}

Vector3 Transform::position() const { return m_Parent ? m_Parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 i_World) { localPosition = m_Parent ? m_Parent->InverseTransformPoint(i_World) : i_World; }

Quaternion Transform::rotation() const { return m_Parent ? m_Parent->rotation() * localRotation : localRotation; }

// Solves parent * local = world for local, hence the inverse on the left.
void Transform::SetRotation(Quaternion i_World) { localRotation = m_Parent ? m_Parent->rotation().inverse() * i_World : i_World; }

Vector3 Transform::lossyScale() const
{
    return m_Parent ? Vector3::Scale(m_Parent->lossyScale(), localScale) : localScale;
}

void Transform::Rotate(Vector3 i_Degrees, Space i_RelativeTo)
{
    const Quaternion turn = Quaternion::Euler(i_Degrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (i_RelativeTo == Space::Self)
        localRotation = localRotation * turn;
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 i_Axis, float i_Degrees, Space i_RelativeTo)
{
    const Quaternion turn = Quaternion::AngleAxis(i_Degrees, i_Axis);
    if (i_RelativeTo == Space::Self)
        localRotation = localRotation * turn;
    else
        SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 i_WorldPoint, Vector3 i_WorldUp)
{
    const Vector3 direction = i_WorldPoint - position();
    if (direction == Vector3::zero())
        return;
    SetRotation(Quaternion::LookRotation(direction, i_WorldUp));
}
