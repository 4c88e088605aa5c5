#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

class SceneObject;
class UIScrollView;

// Sits on the object that holds a scroll view's items (typically its grid) and brings one
// item to the middle of the scroll view's region: when asked, and after every drag, the
// item nearest the middle.
class UICenterOnChild : public Component
{
public:
    KS_CLONEABLE(UICenterOnChild)
    UICenterOnChild() = default;
    // A copy starts with no subscription of its own (it makes one when it starts).
    UICenterOnChild(const UICenterOnChild& i_Other) : Component(i_Other), onCenter(i_Other.onCenter), m_Centered(i_Other.m_Centered) {}

    Event<SceneObject*> onCenter;

    SceneObject* centeredObject() const { return m_Centered.Get(); }
    void CenterOn(SceneObject* i_Child);
    // Centres the active child nearest the middle of the region.
    void Recenter();
    UIScrollView* scrollView() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    WeakRef<SceneObject> m_Centered;
    // The scroll view's drag end, for as long as this lives or until it is destroyed.
    ScopedConnection m_DragFinished;
};
