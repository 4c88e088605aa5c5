#pragma once
#include "game/presentation/gameservices/I_MGSProviderImpl.h"

#include <vector>

// Starts the online-services layer, then signs the local player in to the games service,
// once per run.
class Android_ProviderImpl : public I_MGSProviderImpl
{
public:
    bool isInitialized() const override;
    bool isConnected() const override { return m_bConnectedServices && m_bConnectedSocial; }
    void Init() override {}
    void Connect(std::function<void(bool)> i_Callback) override;
    void Update() override {}
    void Restart() override {}

    void OnServicesAuthCompleted(bool i_Success);
    void OnSocialAuthCompleted(bool i_Success);

protected:
    // The iOS provider signs in without activating the Android games service first.
    virtual bool ActivatesPlayGames() const { return true; }

private:
    void Answer(bool i_Result);

    bool m_bFirstConnectDone = false;
    bool m_bConnecting = false;
    bool m_bConnectedServices = false;
    bool m_bConnectedSocial = false;
    std::function<void(bool)> m_ConnectCallback;
    // Connects asked for while the first one runs; they get its answer.
    std::vector<std::function<void(bool)>> m_WaitingCallbacks;
};

class Ios_ProviderImpl final : public Android_ProviderImpl
{
protected:
    bool ActivatesPlayGames() const override { return false; }
};

// Answers everything at once, for builds without game services.
class Null_ProviderImpl final : public I_MGSProviderImpl
{
public:
    bool isInitialized() const override { return true; }
    bool isConnected() const override { return true; }
    void Init() override {}
    void Connect(std::function<void(bool)> i_Callback) override
    {
        if (i_Callback)
            i_Callback(true);
    }
    void Update() override {}
    void Restart() override {}
};
