/*
 * Holds a notification implementation that works through a platform channel and one that schedules
 * nothing. Their answers differ: the first passes a result with an id, the second an empty
 * optional.
 */
#pragma once
#include "game/presentation/gameservices/I_MGSNotificationModuleImpl.h"

// Local notifications on the channel "channel_id" of the group "Main".
class Android_NotificationModuleImpl : public I_MGSNotificationModuleImpl
{
public:
    void Initialize() override;
    void Restart() override {}
    void ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_Seconds, ScheduleCallback i_Callback) override;
    void CancelNotification(int i_Id) override;

private:
    // Stays true from the first Initialize on, Restart included, so an instance registers its
    // channel once.
    bool m_bInitialized = false;
};

class Null_NotificationModuleImpl final : public I_MGSNotificationModuleImpl
{
public:
    void Initialize() override {}
    void Restart() override {}
    void ScheduleNotification(const std::string&, const std::string&, int, ScheduleCallback i_Callback) override
    {
        if (i_Callback)
            i_Callback(std::nullopt);
    }
    void CancelNotification(int) override {}
};
