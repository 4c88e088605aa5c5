#pragma once
#include "engine/time/DateTime.h"

// One synchronisation with the back end's clock: the device's UTC clock when the request left
// and when the answer came, and the back end's time from the answer.
class PlayFabTimeKeyPoint
{
public:
    DateTime requestLocalUTCTime() const { return m_Request_LocalUTCTime; }
    DateTime responseLocalUTCTime() const { return m_Response_LocalUTCTime; }
    DateTime playFabTime() const { return m_PlayFab_Time; }
    void SetRequestLocalUTCTime(DateTime i_Time) { m_Request_LocalUTCTime = i_Time; }
    void SetResponseLocalUTCTime(DateTime i_Time) { m_Response_LocalUTCTime = i_Time; }
    void SetPlayFabTime(DateTime i_Time) { m_PlayFab_Time = i_Time; }

private:
    DateTime m_Request_LocalUTCTime = DateTime::MinValue();
    DateTime m_Response_LocalUTCTime = DateTime::MinValue();
    DateTime m_PlayFab_Time = DateTime::MinValue();
};
