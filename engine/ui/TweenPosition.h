/*
 * Each tween step interpolates the two ends, keeps the result for value() and overwrites
 * localPosition, so other writes to that position last only until the next step.
 */
#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweener.h"
#include "engine/scene/Transform.h"

// Moves its object between two local positions.
class TweenPosition : public UITweener
{
public:
    KS_CLONEABLE(TweenPosition)
    Vector3 from;
    Vector3 to;

    Vector3 value() const { return m_Value; }

protected:
    void OnUpdate(float i_Factor) override
    {
        const Vector3 v = Vector3::Lerp(from, to, i_Factor);
        m_Value = v;
        transform().localPosition = v;
    }

private:
    Vector3 m_Value{};
};
