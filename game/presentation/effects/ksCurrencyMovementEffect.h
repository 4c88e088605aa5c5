#pragma once
#include "engine/ui/TweenPosition.h"
#include "game/presentation/effects/TweenEffect.h"

// Flies a coin or buck icon between two places of the interface along its position tween.
class ksCurrencyMovementEffect : public TweenEffect
{
public:
    KS_CLONEABLE(ksCurrencyMovementEffect)

    // An object stands for its transform; a transform gives its local position; a missing one
    // gives the zero position.
    void SetPositionData(SceneObject* i_From, SceneObject* i_To) { SetPositions(LocalOf(i_From), LocalOf(i_To)); }
    void SetPositionData(SceneObject* i_From, Transform* i_To) { SetPositions(LocalOf(i_From), LocalOf(i_To)); }
    void SetPositionData(SceneObject* i_From, Vector3 i_To) { SetPositions(LocalOf(i_From), i_To); }
    void SetPositionData(Transform* i_From, Transform* i_To) { SetPositions(LocalOf(i_From), LocalOf(i_To)); }
    void SetPositionData(Transform* i_From, Vector3 i_To) { SetPositions(LocalOf(i_From), i_To); }
    void SetPositionData(Vector3 i_From, Vector3 i_To) { SetPositions(i_From, i_To); }
    void SetMovementDuration(float i_Seconds);

    TweenPosition* tweenPosition() const;

protected:
    void OnAwake() override;

private:
    static Vector3 LocalOf(const SceneObject* i_Object) { return i_Object ? i_Object->transform().localPosition : Vector3{}; }
    static Vector3 LocalOf(const Transform* i_Transform) { return i_Transform ? i_Transform->localPosition : Vector3{}; }
    void SetPositions(Vector3 i_From, Vector3 i_To);

    WeakRef<TweenPosition> m_TweenPosition;
};
