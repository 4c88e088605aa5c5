/*
 * Shows a single copy of the splash template and counts its time down in Update until the expiry
 * event is raised.
 */
#include "game/session/bootstrap/ksSplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

void ksSplashScreen::ShowSplash()
{
    if (!m_Instance && m_Template)
    {
        SceneObject* instance = SceneObject::Instantiate(*m_Template);
        instance->transform().SetPosition({0, 0, 0});
        instance->SetName(s_RootName);
        m_Instance = instance;
    }
    if (SceneObject* instance = m_Instance.Get())
        instance->SetActive(true);
    // Showing again restarts the countdown; with a duration of zero or less Update stays idle and
    // no expiry is raised.
    m_RemainingTime = m_Duration;
}

void ksSplashScreen::Update()
{
    if (m_RemainingTime <= 0.0f)
        return;
    m_RemainingTime -= Engine::Get().deltaTime();
    if (m_RemainingTime <= 0.0f)
    {
        m_RemainingTime = 0.0f;
        m_OnTimerExpired.Raise();
    }
}
