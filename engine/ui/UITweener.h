#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>

// Base of the tweens: a factor runs from 0 to 1 over `duration` seconds after `delay`,
// forward or backward, once, looping or ping-ponging, and the tween samples its value at
// that factor each frame. A tween plays while it is enabled; playing once, it disables
// itself at the end and then raises onFinished.
class UITweener : public Component
{
public:
    enum class Style
    {
        Once,
        Loop,
        PingPong,
    };
    enum class Direction
    {
        Reverse = -1,
        Forward = 1,
    };

    UITweener() = default;
    // A copy keeps the settings and pose; finished handlers stay with the original.
    UITweener(const UITweener& i_Other)
        : Component(i_Other), style(i_Other.style), duration(i_Other.duration), delay(i_Other.delay),
          ignoreTimeScale(i_Other.ignoreTimeScale), curve(i_Other.curve), m_Factor(i_Other.m_Factor), m_Direction(i_Other.m_Direction)
    {
    }

    Style style = Style::Once;
    float duration = 1.0f;
    float delay = 0.0f;
    bool ignoreTimeScale = true;
    // Shapes the played factor into the sampled one (in, hold, out; ease); none samples it as is.
    std::function<float(float)> curve;
    Event<> onFinished;

    float tweenFactor() const { return m_Factor; }
    Direction direction() const { return m_Direction; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool i_Forward);
    // Back to the start of the current direction (factor 0 forward, 1 backward), sampled.
    void ResetToBeginning();
    // Sets the factor and samples the value there.
    void Sample(float i_Factor);

protected:
    virtual void OnUpdate(float i_Factor) = 0;
    void OnEnable() override { m_DelayLeft = delay; }
    void Update() override;

private:
    float m_Factor = 0.0f;
    float m_DelayLeft = 0.0f;
    Direction m_Direction = Direction::Forward;
};
