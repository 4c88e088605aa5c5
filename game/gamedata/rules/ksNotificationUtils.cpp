/*
 * Keeps notification consent, two view counters and the ids of scheduled notifications in the
 * settings store, and passes schedule and cancel requests to the game services' notification
 * module. The three question methods first look at the consent flag, then at the already-viewed
 * flag and the counters, so the answer follows from stored values alone. Init has to run before
 * these are relied on, since it fills in missing keys. Rescheduling ties the two halves together:
 * it reads the consent, cancels by stored id, schedules anew and stores the new id from the
 * callback.
 */
#include "game/gamedata/rules/ksNotificationUtils.h"

#include "game/core/settings/GameSettings.h"
#include "game/presentation/gameservices/MGSModule.h"
#include "game/presentation/gameservices/MobileGameServices.h"

// Exactly 1 means enabled; every other stored integer reads as disabled.
bool ksNotificationUtils::notificationEnabled() { return GameSettings::GetIntMain(s_NotificationEnabledKey) == 1; }
void ksNotificationUtils::SetNotificationEnabled(bool i_Enabled) { GameSettings::SetIntMain(s_NotificationEnabledKey, i_Enabled ? 1 : 0); }
bool ksNotificationUtils::alreadyViewNotificationQuestion() { return GameSettings::GetIntMain(s_AlreadyViewNotificationQuestionKey) == 1; }
void ksNotificationUtils::SetAlreadyViewNotificationQuestion(bool i_Viewed)
{
    GameSettings::SetIntMain(s_AlreadyViewNotificationQuestionKey, i_Viewed ? 1 : 0);
}
int32_t ksNotificationUtils::freeCoinView() { return GameSettings::GetIntMain(s_FreeCoinViewKey); }
void ksNotificationUtils::SetFreeCoinView(int32_t i_Count) { GameSettings::SetIntMain(s_FreeCoinViewKey, i_Count); }
int32_t ksNotificationUtils::tournamentView() { return GameSettings::GetIntMain(s_TournamentViewKey); }
void ksNotificationUtils::SetTournamentView(int32_t i_Count) { GameSettings::SetIntMain(s_TournamentViewKey, i_Count); }

namespace
{
// A stored counter at its top stays there instead of wrapping to a negative count.
int32_t Incremented(int32_t i_Count) { return i_Count == INT32_MAX ? i_Count : i_Count + 1; }
}

// Reads, increments and writes back through the store. At the cap of 2147483647 the count stops
// moving, and as that number is a multiple of neither 50 nor 20, a capped counter no longer brings
// the question back.
void ksNotificationUtils::FreeCoinView() { SetFreeCoinView(Incremented(freeCoinView())); }
void ksNotificationUtils::TournamentView() { SetTournamentView(Incremented(tournamentView())); }

bool ksNotificationUtils::showNotificationQuestion()
{
    if (notificationEnabled())
        return false;
    // Once the question was viewed, either counter alone can bring it back: 100 free-coin views
    // give 100 % 50 == 0, and 40 tournament views give 40 % 20 == 0. Zero is a multiple too, so a
    // counter still at 0 also makes this true.
    return !alreadyViewNotificationQuestion() || freeCoinView() % s_FreeCoinViewPeriod == 0 || tournamentView() % s_TournamentViewPeriod == 0;
}

bool ksNotificationUtils::showNotificationQuestionForFreeCoins()
{
    if (notificationEnabled())
        return false;
    return !alreadyViewNotificationQuestion() || freeCoinView() % s_FreeCoinViewPeriod == 0;
}

bool ksNotificationUtils::showNotificationQuestionForTournament()
{
    if (notificationEnabled())
        return false;
    // Looks at the tournament counter only, so a free-coin count of 50 has no effect here. With
    // the question viewed, 19 gives false, 20 true and 21 false again.
    return !alreadyViewNotificationQuestion() || tournamentView() % s_TournamentViewPeriod == 0;
}

void ksNotificationUtils::Init()
{
    // Consent defaults to 1, so on a fresh store the question methods return false until
    // SetNotificationEnabled(false) is called. Each key is tested by itself, which lets a key
    // added later get its default without resetting the others.
    if (!GameSettings::HasIntKeyMain(s_NotificationEnabledKey))
        GameSettings::SetIntMain(s_NotificationEnabledKey, 1);
    if (!GameSettings::HasIntKeyMain(s_AlreadyViewNotificationQuestionKey))
        GameSettings::SetIntMain(s_AlreadyViewNotificationQuestionKey, 0);
    if (!GameSettings::HasIntKeyMain(s_FreeCoinViewKey))
        GameSettings::SetIntMain(s_FreeCoinViewKey, 0);
    if (!GameSettings::HasIntKeyMain(s_TournamentViewKey))
        GameSettings::SetIntMain(s_TournamentViewKey, 0);
}

void ksNotificationUtils::ScheduleNotification(const std::string& i_Title, const std::string& i_Message, int i_DelaySeconds,
                                               I_MGSNotificationModuleImpl::ScheduleCallback i_Callback)
{
    if (MGSNotificationModule* module = MobileGameServices::GetModuleMain<MGSNotificationModule>())
        module->ScheduleNotification(i_Title, i_Message, i_DelaySeconds, std::move(i_Callback));
}

void ksNotificationUtils::CancelNotificationId(int i_NotificationId)
{
    if (MGSNotificationModule* module = MobileGameServices::GetModuleMain<MGSNotificationModule>())
        module->CancelNotification(i_NotificationId);
}

std::string ksNotificationUtils::PremiumTournamentStartedNotificationIdKey(int i_Index)
{
    // Index 3 gives "notification_premiumtournament_started_id_3". Cancelling needs the same index
    // as scheduling, because the id is found only through this text.
    return s_PremiumTournamentStartedNotificationIdKey + "_" + std::to_string(i_Index);
}

std::string ksNotificationUtils::PremiumTournamentEndedNotificationIdKey(int i_Index)
{
    return s_PremiumTournamentEndedNotificationIdKey + "_" + std::to_string(i_Index);
}

void ksNotificationUtils::CancelNotificationByKey(const std::string& i_IdKey)
{
    int32_t id = 0;
    // A missing key means no id is held, which is a normal case and ends here without a call to
    // the module.
    if (!GameSettings::TryGetIntMain(i_IdKey, id))
        return;
    CancelNotificationId(id);
    // The key goes even when no module was there to take the cancel, so a later call finds no id
    // and does nothing.
    GameSettings::DeleteMain(i_IdKey);
}

void ksNotificationUtils::RescheduleNotification(const std::string& i_IdKey, const std::string& i_Title, const std::string& i_Message,
                                                 int i_DelaySeconds)
{
    // This test comes before the cancel, so while notifications are disabled a notification
    // already held under the key stays scheduled and its key stays stored.
    if (!notificationEnabled())
        return;
    CancelNotificationByKey(i_IdKey);
    // The key is captured by value because the callback may outlive this call and its reference
    // parameters. An empty or unsuccessful result writes nothing, and since the old key was
    // deleted just before, the store then holds no id for this notification.
    ScheduleNotification(i_Title, i_Message, i_DelaySeconds, [i_IdKey](const std::optional<MGSNotificationScheduleResult>& i_Result) {
        if (i_Result && i_Result->isSucceeded())
            GameSettings::SetIntMain(i_IdKey, i_Result->notificationId());
    });
}
