#pragma once
#include "game/presentation/gameservices/I_MGSNotificationModuleImpl.h"

#include <cstdint>
#include <string>

// Per-device facts about local notifications, kept as integers of the settings store: the
// player's consent, the two counters that bring the consent question back, and the keys under
// which the ids of scheduled notifications are kept. Nothing is held in memory.
class ksNotificationUtils
{
public:
    static inline const std::string s_NotificationEnabledKey = "isRegisteredForPush";
    static inline const std::string s_AlreadyViewNotificationQuestionKey = "posticipatePushMessage";
    static inline const std::string s_FreeCoinViewKey = "freeForPush";
    static inline const std::string s_TournamentViewKey = "tournamentForPush";
    // Present only while the notification is scheduled.
    static inline const std::string s_FreeCoinNotificationIdKey = "notification_freecoin_id";
    static inline const std::string s_TournamentEndNotificationIdKey = "notification_tournamentend_id";
    // Followed by "_" and the index (0 to 9) of the premium-tournament registration.
    static inline const std::string s_PremiumTournamentStartedNotificationIdKey = "notification_premiumtournament_started_id";
    static inline const std::string s_PremiumTournamentEndedNotificationIdKey = "notification_premiumtournament_ended_id";
    static constexpr int s_PremiumTournamentNotificationSlots = 10;
    // The question comes back each time a counter reaches a multiple of these.
    static constexpr int32_t s_FreeCoinViewPeriod = 50;
    static constexpr int32_t s_TournamentViewPeriod = 20;

    static bool notificationEnabled();
    static void SetNotificationEnabled(bool i_Enabled);
    static bool alreadyViewNotificationQuestion();
    static void SetAlreadyViewNotificationQuestion(bool i_Viewed);
    static int32_t freeCoinView();
    static void SetFreeCoinView(int32_t i_Count);
    static int32_t tournamentView();
    static void SetTournamentView(int32_t i_Count);
    // One more close of the free-coins panel, one more exit from the premium-tournament screen.
    static void FreeCoinView();
    static void TournamentView();

    static bool showNotificationQuestion();
    static bool showNotificationQuestionForFreeCoins();
    static bool showNotificationQuestionForTournament();

    // Writes the defaults of the keys that are missing; existing values stay.
    static void Init();

    // Hands the notification to the phone's game services; without their notification module
    // nothing is scheduled and the callback is not called.
    static void ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_DelaySeconds,
                                     I_MGSNotificationModuleImpl::ScheduleCallback i_Callback);
    static void CancelNotificationId(int i_NotificationId);

    // The id key of a premium-tournament registration slot.
    static std::string PremiumTournamentStartedNotificationIdKey(int i_Index);
    static std::string PremiumTournamentEndedNotificationIdKey(int i_Index);

    // The protocol every scheduling follows: nothing while notifications are refused; else the
    // notification held under the key is cancelled and the key deleted, the new one scheduled,
    // and its id kept under the key once the platform reports success.
    static void RescheduleNotification(const std::string& i_IdKey, const std::string& i_Title, const std::string& i_Message, int i_DelaySeconds);
    // Cancels the notification held under the key, if any, and deletes the key.
    static void CancelNotificationByKey(const std::string& i_IdKey);
};
