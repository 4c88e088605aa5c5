/*
 * Wraps each platform interface in a class that owns the implementation, so callers never name a
 * platform type. The achievement and notification wrappers share a base and can be restarted and
 * updated as one list, while the provider has the same lifecycle calls but stands outside that
 * base. Init has to come first, because it fills m_Impl.
 */
#pragma once
#include "game/presentation/gameservices/I_MGSAchievementModuleImpl.h"
#include "game/presentation/gameservices/I_MGSNotificationModuleImpl.h"
#include "game/presentation/gameservices/I_MGSProviderImpl.h"

#include <memory>

// One feature of the game services, with its platform implementation behind an interface.
class MGSModule
{
public:
    // Virtual because MobileGameServices destroys its modules through pointers to this base.
    virtual ~MGSModule() = default;
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Restart() = 0;
};

class MGSAchievementModule final : public MGSModule
{
public:
    void Init() override;
    void Update() override {}
    void Restart() override;
    void ShowAchievementUI();
    // The callback may be left out; the implementations test it before calling.
    void UnlockAchievement(const std::string& i_Id, std::function<void(bool)> i_Callback = nullptr);

private:
    std::unique_ptr<I_MGSAchievementModuleImpl> m_Impl;
};

class MGSNotificationModule final : public MGSModule
{
public:
    void Init() override;
    void Update() override {}
    void Restart() override;
    void ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_Seconds,
                              I_MGSNotificationModuleImpl::ScheduleCallback i_Callback);
    void CancelNotification(int i_Id);

private:
    std::unique_ptr<I_MGSNotificationModuleImpl> m_Impl;
};

class MGSProvider
{
public:
    void Init();
    void Connect(std::function<void(bool)> i_Callback);
    void Update();
    void Restart();
    // Gives false before Init, when there is no implementation to ask.
    bool isConnected() const { return m_Impl && m_Impl->isConnected(); }
    bool isInitialized() const { return m_Impl && m_Impl->isInitialized(); }

private:
    std::unique_ptr<I_MGSProviderImpl> m_Impl;
};
