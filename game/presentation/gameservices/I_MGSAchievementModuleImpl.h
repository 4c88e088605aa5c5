/*
 * Lets the achievement module drive a platform-backed or a do-nothing implementation through one
 * owning pointer.
 */
#pragma once
#include <functional>
#include <string>

// A platform's achievements.
class I_MGSAchievementModuleImpl
{
public:
    virtual ~I_MGSAchievementModuleImpl() = default;
    virtual void Init() = 0;
    virtual void Restart() = 0;
    virtual void ShowAchievementUI() = 0;
    virtual void UnlockAchievement(const std::string& i_Id, std::function<void(bool)> i_Callback) = 0;
};
