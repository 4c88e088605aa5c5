/*
 * Each tween step interpolates the two ends, keeps the result for value() and overwrites
 * localScale; both ends default to one, so an unset tween holds scale one.
 */
#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweener.h"
#include "engine/scene/Transform.h"

// Scales its object between two local scales.
class TweenScale : public UITweener
{
public:
    KS_CLONEABLE(TweenScale)
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    Vector3 value() const { return m_Value; }

protected:
    void OnUpdate(float i_Factor) override
    {
        const Vector3 v = Vector3::Lerp(from, to, i_Factor);
        m_Value = v;
        transform().localScale = v;
    }

private:
    Vector3 m_Value{};
};
