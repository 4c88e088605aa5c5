#pragma once

// The answer to a request for a local notification.
class MGSNotificationScheduleResult
{
public:
    bool m_IsSucceeded = false;
    int m_NotificationId = 0;

    bool isSucceeded() const { return m_IsSucceeded; }
    bool isFailure() const { return !m_IsSucceeded; }
    void SetIsFailure(bool i_Failure) { m_IsSucceeded = !i_Failure; }
    int notificationId() const { return m_NotificationId; }
};
