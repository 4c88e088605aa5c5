/*
 * Passes achievement requests to the platform once Init has run, using the ids held in m_Callbacks
 * to let each one through a single time until Restart.
 */
#include "game/presentation/gameservices/Android_AchievementModuleImpl.h"

#include "platform/gameservices/GameServicesPlatform.h"

void Android_AchievementModuleImpl::ShowAchievementUI()
{
    if (m_Initialized)
        GameServicesPlatform::Get().ShowAchievementsUI();
}

void Android_AchievementModuleImpl::UnlockAchievement(const std::string& i_Id, std::function<void(bool)> i_Callback)
{
    // A repeated id, or a call before Init, returns without calling i_Callback.
    if (!m_Initialized || m_Callbacks.contains(i_Id))
        return;
    // The map takes a copy, because the next statement moves i_Callback into the lambda.
    m_Callbacks[i_Id] = i_Callback;
    GameServicesPlatform::Get().ReportAchievement(i_Id, 100.0, [callback = std::move(i_Callback)](bool i_Answer) {
        if (callback)
            callback(i_Answer);
    });
}
