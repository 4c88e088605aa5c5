#include "platform/gameservices/GameServicesPlatform.h"

#include "engine/core/Engine.h"

GameServicesPlatform& GameServicesPlatform::Get()
{
    static GameServicesPlatform s_Platform;
    return s_Platform;
}

void GameServicesPlatform::Reset() { *this = GameServicesPlatform(); }

void GameServicesPlatform::StartServices(const std::string&, std::function<void(bool, const std::string&)> i_Done)
{
    const bool ok = script.servicesStartSucceeds;
    const std::string error = ok ? std::string() : script.servicesStartError;
    Engine::Get().Post([this, ok, error, done = std::move(i_Done)] {
        m_ServicesInitialized = ok;
        if (done)
            done(ok, error);
    });
}

void GameServicesPlatform::SignInLocalPlayer(std::function<void(bool)> i_Done)
{
    ++m_SignInRequests;
    if (!script.answerSignIn)
        return;
    const bool answer = script.signInAnswer;
    Engine::Get().Post([answer, done = std::move(i_Done)] {
        if (done)
            done(answer);
    });
}

void GameServicesPlatform::ReportAchievement(const std::string& i_Id, double, std::function<void(bool)> i_Done)
{
    m_Reported.push_back(i_Id);
    const bool answer = script.reportAnswer;
    Engine::Get().Post([answer, done = std::move(i_Done)] {
        if (done)
            done(answer);
    });
}

int GameServicesPlatform::ScheduleNotification(const std::string& i_Title, const std::string& i_Text, DateTime i_FireTimeLocal,
                                               const std::string& i_Channel)
{
    const int id = m_NextNotificationId++;
    m_Notifications[id] = Notification{id, i_Title, i_Text, i_Channel, i_FireTimeLocal};
    return id;
}
