/*
 * Holds a platform-backed achievement implementation, which ignores requests until Init, and one
 * that contacts no platform and answers an unlock with true at once.
 */
#pragma once
#include "game/presentation/gameservices/I_MGSAchievementModuleImpl.h"

#include <map>

// Reports each achievement to the platform once between restarts.
class Android_AchievementModuleImpl : public I_MGSAchievementModuleImpl
{
public:
    void Init() override { m_Initialized = true; }
    // Forgets the reported ids, so each can be sent again; m_Initialized stays true, so no second
    // Init is needed.
    void Restart() override { m_Callbacks.clear(); }
    void ShowAchievementUI() override;
    void UnlockAchievement(const std::string& i_Id, std::function<void(bool)> i_Callback) override;

private:
    bool m_Initialized = false;
    // Keyed by achievement id. UnlockAchievement consults only the keys here; the platform's
    // answer goes through the lambda's own callback.
    std::map<std::string, std::function<void(bool)>> m_Callbacks;
};

class Ios_AchievementModuleImpl final : public Android_AchievementModuleImpl
{
};

class Null_AchievementModuleImpl final : public I_MGSAchievementModuleImpl
{
public:
    void Init() override {}
    void Restart() override {}
    void ShowAchievementUI() override {}
    void UnlockAchievement(const std::string&, std::function<void(bool)> i_Callback) override
    {
        if (i_Callback)
            i_Callback(true);
    }
};
