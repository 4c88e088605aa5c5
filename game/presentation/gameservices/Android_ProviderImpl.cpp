/*
 * Runs sign-in as a two-step chain: Connect starts the services layer, OnServicesAuthCompleted
 * goes on to the player's sign-in, and OnSocialAuthCompleted ends it. A failed first step and a
 * finished second one both go through Answer, which gives the same result to the first caller and
 * to those that queued meanwhile.
 */
#include "game/presentation/gameservices/Android_ProviderImpl.h"

#include "engine/core/Log.h"
#include "platform/gameservices/GameServicesPlatform.h"

bool Android_ProviderImpl::isInitialized() const { return GameServicesPlatform::Get().servicesInitialized(); }

void Android_ProviderImpl::Connect(std::function<void(bool)> i_Callback)
{
    if (m_bConnecting)
    {
        // A second caller waits for the running attempt instead of never hearing back.
        if (i_Callback)
            m_WaitingCallbacks.push_back(std::move(i_Callback));
        return;
    }
    // The one attempt is over, so the answer comes from the stored flags before Connect returns;
    // no new attempt starts, even after a failure.
    if (m_bFirstConnectDone)
    {
        if (i_Callback)
            i_Callback(m_bConnectedServices && m_bConnectedSocial);
        return;
    }
    // The flags and the callback are set before StartServices, so an answer that arrives during
    // that call finds them in place.
    m_bFirstConnectDone = true;
    m_bConnecting = true;
    m_ConnectCallback = std::move(i_Callback);
    GameServicesPlatform::Get().StartServices("production", [this](bool i_Ok, const std::string& i_Error) {
        if (!i_Ok)
            Log::Error(i_Error);
        OnServicesAuthCompleted(i_Ok);
    });
}

void Android_ProviderImpl::OnServicesAuthCompleted(bool i_Success)
{
    if (!i_Success)
    {
        m_bConnecting = false;
        m_bConnectedServices = false;
        m_bConnectedSocial = true;
        Answer(false);
        return;
    }
    m_bConnectedServices = true;
    if (ActivatesPlayGames())
        GameServicesPlatform::Get().ActivatePlayGames();
    GameServicesPlatform::Get().SignInLocalPlayer([this](bool i_Answer) { OnSocialAuthCompleted(i_Answer); });
}

void Android_ProviderImpl::OnSocialAuthCompleted(bool i_Success)
{
    m_bConnecting = false;
    // A refused sign-in leaves the player signed out, so nothing reports as connected.
    m_bConnectedSocial = i_Success;
    Answer(i_Success);
}

void Android_ProviderImpl::Answer(bool i_Result)
{
    // The members are emptied before any callback runs, so each stored callback is called once.
    // m_bConnecting is already false here, so a callback that calls Connect again is answered from
    // the flags.
    std::function<void(bool)> callback = std::move(m_ConnectCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    m_ConnectCallback = nullptr;
    std::vector<std::function<void(bool)>> waiting;
    waiting.swap(m_WaitingCallbacks);
    if (callback)
        callback(i_Result);
    for (auto& w : waiting)
        w(i_Result);
}
