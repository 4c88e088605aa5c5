#pragma once
#include "engine/time/DateTime.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Stand-in for the phone's game services: the online-services layer, the games service's
// player sign-in, achievements with their native screen, and local notifications. Answers
// arrive on the main thread in the next frame; tests script them. Reported achievements and
// scheduled notifications are kept in the shared key-value store, as a phone keeps them
// across launches.
class GameServicesPlatform
{
public:
    struct Script
    {
        bool servicesStartSucceeds = true;
        std::string servicesStartError = "services unavailable";
        bool signInAnswer = true;
        bool reportAnswer = true;
        bool answerSignIn = true; // false: the sign-in never answers
    };

    struct Channel
    {
        std::string id, name, description, group;
        int importance = 3;
        int lockScreenVisibility = 0;
    };

    struct Notification
    {
        int id = 0;
        std::string title, text, channel;
        DateTime fireTimeLocal;
    };

    static GameServicesPlatform& Get();
    // Back to a fresh device: nothing reported, scheduled or started; what the store holds
    // is read again.
    void Reset();

    Script script;

    void StartServices(const std::string& i_Environment, std::function<void(bool, const std::string&)> i_Done);
    bool servicesInitialized() const { return m_ServicesInitialized; }
    void ActivatePlayGames() { m_PlayGamesActive = true; }
    bool playGamesActive() const { return m_PlayGamesActive; }
    void SignInLocalPlayer(std::function<void(bool)> i_Done);
    void ReportAchievement(const std::string& i_Id, double i_Percent, std::function<void(bool)> i_Done);
    void ShowAchievementsUI() { ++m_AchievementScreensShown; }

    void RegisterChannelGroup(const std::string& i_Id, const std::string& i_Name) { m_ChannelGroups[i_Id] = i_Name; }
    void RegisterChannel(const Channel& i_Channel) { m_Channels[i_Channel.id] = i_Channel; }
    int ScheduleNotification(const std::string& i_Title, const std::string& i_Text, DateTime i_FireTimeLocal, const std::string& i_Channel);
    void CancelNotification(int i_Id);

    // What the platform holds, for tests and the desktop's curiosity.
    const std::map<std::string, std::string>& channelGroups() const { return m_ChannelGroups; }
    const std::map<std::string, Channel>& channels() const { return m_Channels; }
    const std::map<int, Notification>& notifications();
    const std::vector<std::string>& reportedAchievements();
    int achievementScreensShown() const { return m_AchievementScreensShown; }
    int signInRequests() const { return m_SignInRequests; }

private:
    void LoadStored();
    void Store() const;

    bool m_Loaded = false;
    bool m_ServicesInitialized = false;
    bool m_PlayGamesActive = false;
    int m_SignInRequests = 0;
    int m_AchievementScreensShown = 0;
    int m_NextNotificationId = 1;
    std::map<std::string, std::string> m_ChannelGroups;
    std::map<std::string, Channel> m_Channels;
    std::map<int, Notification> m_Notifications;
    std::vector<std::string> m_Reported;
};
