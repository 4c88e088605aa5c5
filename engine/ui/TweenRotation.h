#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UITweener.h"
#include "engine/scene/Transform.h"

// Turns its object between two local Euler angles in degrees.
class TweenRotation : public UITweener
{
public:
    KS_CLONEABLE(TweenRotation)
    Vector3 from; // Euler degrees
    Vector3 to;

    Vector3 value() const { return m_Value; }

protected:
    void OnUpdate(float i_Factor) override
    {
        const Vector3 v = Vector3::Lerp(from, to, i_Factor);
        m_Value = v;
        transform().SetLocalEulerAngles(v);
    }

private:
    Vector3 m_Value{};
};
