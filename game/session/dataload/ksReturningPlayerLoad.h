#pragma once
#include "engine/routine/Coroutine.h"
#include "game/session/dataload/ksLoadDataContext.h"

#include <functional>
#include <string>

// The returning player's load behind the login screen's progress bar, after a sign-in that
// found an account: title data, tournament pictures, the version check, the server clock, the
// account check, the name, inventory, player data, statistics, game services, timers,
// segments, the asset bundles, the daily wheel and the tutorial achievement, each waited for
// before the next. It calls exactly one of its callbacks once, or, when the title data asks
// for a newer client, the context's version handler and neither. A retry is a new run.
//
//   m_LoadDataRoutine = StartCoroutine(ksReturningPlayerLoad::LoadData_Routine(context, onSuccess, onFail));
class ksReturningPlayerLoad
{
public:
    using SuccessCallback = std::function<void()>;
    using FailCallback =
        std::function<void(const std::string& i_ErrorTitle, const std::string& i_ErrorMessage, bool i_AllowRetry, bool i_AllowCancel)>;

    static inline const std::string s_EventName = "LoadData";

    static Coroutine LoadData_Routine(ksLoadDataContext i_Context, SuccessCallback i_OnSuccess, FailCallback i_OnFail);
};
