#pragma once
#include "engine/routine/Coroutine.h"
#include "game/session/dataload/ksLoadDataContext.h"

#include <functional>
#include <string>

// The new player's load once the asset-download flow has created the account after the
// tutorial match: title data, tournament pictures, the version check, the server clock, the
// account check, the name, inventory, player data, statistics, the timers, segments, the daily
// wheel and the tutorial achievement, behind the bar from 0.8 to 1. It calls exactly one of its
// callbacks once, or the context's version handler and neither. A retry is a new run.
class ksNewPlayerLoad
{
public:
    using SuccessCallback = std::function<void()>;
    using FailCallback = std::function<void(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry)>;

    static inline const std::string s_EventName = "LoadDataNew";

    static Coroutine LoadData_Routine(ksLoadDataContext i_Context, SuccessCallback i_OnSuccess, FailCallback i_OnFail);
};
