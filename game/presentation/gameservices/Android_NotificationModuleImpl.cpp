/*
 * Registers one channel group and one channel, then schedules local notifications on that channel
 * and cancels them by id. Initialize registers the channel id that ScheduleNotification names, so
 * it has to run first.
 */
#include "game/presentation/gameservices/Android_NotificationModuleImpl.h"

#include "engine/time/Clock.h"
#include "platform/gameservices/GameServicesPlatform.h"

void Android_NotificationModuleImpl::Initialize()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    GameServicesPlatform& platform = GameServicesPlatform::Get();
    // The group goes first because the channel below refers to it by its id.
    platform.RegisterChannelGroup("Main", "Main notifications");
    platform.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", "Main", 3, 0});
}

void Android_NotificationModuleImpl::ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_Seconds,
                                                          ScheduleCallback i_Callback)
{
    // The delay counts from the local time of the call: 90 seconds at 10:00:00 gives 10:01:30.
    const DateTime fireTime = Clock::LocalNow().AddSeconds(i_Seconds);
    MGSNotificationScheduleResult result;
    result.m_IsSucceeded = true;
    result.m_NotificationId = GameServicesPlatform::Get().ScheduleNotification(i_Title, i_Message, fireTime, "channel_id");
    if (i_Callback)
        i_Callback(result);
}

void Android_NotificationModuleImpl::CancelNotification(int i_Id) { GameServicesPlatform::Get().CancelNotification(i_Id); }
