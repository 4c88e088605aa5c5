/*
 * Holds the splash's template, its duration and the countdown that tells subscribers when the time
 * is up. ShowSplash reads the template and duration, so both are to be set before it.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

#include <string>

class SceneObject;

// The splash shown while the bootstrap brings the services up. Nothing hides it: it goes
// away with the bootstrap scene.
class ksSplashScreen : public Component
{
public:
    static inline const std::string s_RootName = "UIRoot [Splash]";

    void ShowSplash();

    EventToken Subscribe_onTimerExpired(std::function<void()> i_Handler) { return m_OnTimerExpired.Subscribe(std::move(i_Handler)); }
    void Unsubscribe_onTimerExpired(EventToken i_Token) { m_OnTimerExpired.Unsubscribe(i_Token); }

    void SetTemplate(const SceneObject* i_Template) { m_Template = i_Template; }
    float duration() const { return m_Duration; }
    // Takes effect at the next ShowSplash; a countdown already running keeps its time.
    void SetDuration(float i_Seconds) { m_Duration = i_Seconds; }
    float remainingTime() const { return m_RemainingTime; }
    SceneObject* instance() const { return m_Instance.Get(); }

protected:
    void Update() override;

private:
    const SceneObject* m_Template = nullptr;
    float m_Duration = 2.0f;
    float m_RemainingTime = 0.0f;
    // Held weakly: once the instance is destroyed, ShowSplash makes a new one.
    WeakRef<SceneObject> m_Instance;
    Event<> m_OnTimerExpired;
};
