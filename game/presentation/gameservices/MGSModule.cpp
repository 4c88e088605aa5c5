/*
 * Creates the platform implementation of each feature in Init and forwards later calls to it.
 * Until then m_Impl is null and calls do nothing, except that ScheduleNotification still answers
 * its callback.
 */
#include "game/presentation/gameservices/MGSModule.h"

#include "game/presentation/gameservices/Android_AchievementModuleImpl.h"
#include "game/presentation/gameservices/Android_NotificationModuleImpl.h"
#include "game/presentation/gameservices/Android_ProviderImpl.h"

void MGSAchievementModule::Init()
{
    // A new implementation starts with no reported ids, and it ignores requests until its own Init
    // has run.
    m_Impl = std::make_unique<Android_AchievementModuleImpl>();
    m_Impl->Init();
}

void MGSAchievementModule::Restart()
{
    if (m_Impl)
        m_Impl->Restart();
}

void MGSAchievementModule::ShowAchievementUI()
{
    if (m_Impl)
        m_Impl->ShowAchievementUI();
}

void MGSAchievementModule::UnlockAchievement(const std::string& i_Id, std::function<void(bool)> i_Callback)
{
    if (m_Impl)
        m_Impl->UnlockAchievement(i_Id, std::move(i_Callback));
}

void MGSNotificationModule::Init()
{
    m_Impl = std::make_unique<Android_NotificationModuleImpl>();
    m_Impl->Initialize();
}

void MGSNotificationModule::Restart()
{
    if (m_Impl)
        m_Impl->Restart();
}

void MGSNotificationModule::ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_Seconds,
                                                 I_MGSNotificationModuleImpl::ScheduleCallback i_Callback)
{
    if (m_Impl)
    {
        m_Impl->ScheduleNotification(i_Title, i_Message, i_Seconds, std::move(i_Callback));
        return;
    }
    // A default result has m_IsSucceeded false and id 0, so before Init the caller gets a failure,
    // not the empty optional that Null_NotificationModuleImpl passes.
    if (i_Callback)
        i_Callback(MGSNotificationScheduleResult{});
}

void MGSNotificationModule::CancelNotification(int i_Id)
{
    if (m_Impl)
        m_Impl->CancelNotification(i_Id);
}

void MGSProvider::Init()
{
    // This only builds the implementation; sign-in starts with Connect.
    m_Impl = std::make_unique<Android_ProviderImpl>();
    m_Impl->Init();
}

void MGSProvider::Connect(std::function<void(bool)> i_Callback)
{
    if (m_Impl)
        m_Impl->Connect(std::move(i_Callback));
}

void MGSProvider::Update()
{
    if (m_Impl)
        m_Impl->Update();
}

void MGSProvider::Restart()
{
    if (m_Impl)
        m_Impl->Restart();
}
