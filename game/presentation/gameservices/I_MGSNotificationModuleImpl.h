#pragma once
#include "game/presentation/gameservices/MGSNotificationScheduleResult.h"

#include <functional>
#include <optional>
#include <string>

// A platform's local notifications. A schedule answer may carry no result at all.
class I_MGSNotificationModuleImpl
{
public:
    using ScheduleCallback = std::function<void(const std::optional<MGSNotificationScheduleResult>&)>;
    virtual ~I_MGSNotificationModuleImpl() = default;
    virtual void Initialize() = 0;
    virtual void Restart() = 0;
    virtual void ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_Seconds, ScheduleCallback i_Callback) = 0;
    virtual void CancelNotification(int i_Id) = 0;
};
