/*
 * Builds the sign-in provider and the two modules once, then passes restarts and updates to the
 * provider first and the modules after it. Initialize does not sign in, so Connect has to follow
 * it.
 */
#include "game/presentation/gameservices/MobileGameServices.h"

void MobileGameServices::Initialize()
{
    if (m_Initialized)
        return;
    m_Provider = std::make_unique<MGSProvider>();
    m_Provider->Init();
    auto achievements = std::make_unique<MGSAchievementModule>();
    achievements->Init();
    m_Modules.push_back(std::move(achievements));
    auto notifications = std::make_unique<MGSNotificationModule>();
    notifications->Init();
    m_Modules.push_back(std::move(notifications));
    // Set last, so GetModule, Restart and Update treat the services as absent until both modules
    // are in the list.
    m_Initialized = true;
}

void MobileGameServices::Connect(std::function<void(bool)> i_Callback)
{
    if (m_Provider)
        m_Provider->Connect(std::move(i_Callback));
}

void MobileGameServices::Restart()
{
    // The flag also vouches for m_Provider, which is used below without a null check.
    if (!m_Initialized)
        return;
    m_Provider->Restart();
    for (auto& module : m_Modules)
        module->Restart();
}

void MobileGameServices::Update()
{
    if (!m_Initialized)
        return;
    m_Provider->Update();
    for (auto& module : m_Modules)
        module->Update();
}
