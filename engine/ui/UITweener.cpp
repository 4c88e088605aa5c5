/*
 * Advances a tween's factor each frame and hands the value, shaped by the curve if there is one,
 * to the derived class's OnUpdate. Play sets the direction and restarts the delay but keeps the
 * factor, so a tween reversed midway turns back from there; ResetToBeginning rewinds it.
 */
#include "engine/ui/UITweener.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

void UITweener::Play(bool i_Forward)
{
    m_Direction = i_Forward ? Direction::Forward : Direction::Reverse;
    m_DelayLeft = delay;
    SetEnabled(true);
}

void UITweener::ResetToBeginning()
{
    Sample(m_Direction == Direction::Forward ? 0.0f : 1.0f);
    m_DelayLeft = delay;
}

void UITweener::Sample(float i_Factor)
{
    m_Factor = std::clamp(i_Factor, 0.0f, 1.0f);
    OnUpdate(curve ? curve(m_Factor) : m_Factor);
}

void UITweener::Update()
{
    const Engine& engine = Engine::Get();
    float dt = ignoreTimeScale ? engine.unscaledDeltaTime() : engine.deltaTime();
    if (m_DelayLeft > 0)
    {
        m_DelayLeft -= dt;
        if (m_DelayLeft > 0)
            return;
        // Time beyond the delay still counts: 0.02 s left and a frame of 0.05 s leave 0.03 s to
        // play.
        dt = -m_DelayLeft;
        m_DelayLeft = 0;
    }
    const float step = duration > 0 ? dt / duration : 1.0f;
    float factor = m_Factor + step * static_cast<float>(m_Direction);
    switch (style)
    {
    case Style::Loop:
        // Wraps at both ends: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        if (factor > 1.0f || factor < 0.0f)
            factor -= std::floor(factor);
        Sample(factor);
        return;
    case Style::PingPong:
        if (factor > 1.0f)
        {
            // The overshoot is reflected, so 1.2 becomes 0.8.
            factor = 2.0f - factor;
            m_Direction = Direction::Reverse;
        }
        else if (factor < 0.0f)
        {
            factor = -factor;
            m_Direction = Direction::Forward;
        }
        Sample(factor);
        return;
    case Style::Once: break;
    }
    const bool done = m_Direction == Direction::Forward ? factor >= 1.0f : factor <= 0.0f;
    Sample(factor);
    if (done)
    {
        // Disabling comes first, so a handler that calls Play leaves the tween enabled.
        SetEnabled(false);
        onFinished.Raise();
    }
}
