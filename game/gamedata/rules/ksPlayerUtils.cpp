/*
 * Answers which first-time panels and guest alert are due, using integers in the settings store,
 * and whether the tutorial was completed, using the back end's player data. The panel methods all
 * go through two small helpers that hold the inversion between "show" and the stored "seen" value.
 * SetupUser brings the four panel flags to a defined state for a new or returning user.
 */
#include "game/gamedata/rules/ksPlayerUtils.h"

#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/constants/Tutorial.h"

#include <array>

namespace
{
// Any non-zero value counts as seen, unlike the guest alert, which needs exactly 1.
bool Seen(const std::string& i_Key) { return GameSettings::GetIntMain(i_Key) != 0; }
// Showing a panel stores 0 and hiding it stores 1; keep this in step with Seen, which reads the
// value the other way round.
void SetShow(const std::string& i_Key, bool i_Show) { GameSettings::SetIntMain(i_Key, i_Show ? 0 : 1); }
}

bool ksPlayerUtils::showMainMenuInstructions() { return !Seen(s_FirstTimeMainMenuKey); }
bool ksPlayerUtils::showTournamentInstructions() { return !Seen(s_FirstTimeTournamentKey); }
bool ksPlayerUtils::showTrainingInstructions() { return !Seen(s_FirstTrainingKey); }
bool ksPlayerUtils::showEndMatchInstructions() { return !Seen(s_AlreadyWonKey); }
void ksPlayerUtils::SetShowMainMenuInstructions(bool i_Show) { SetShow(s_FirstTimeMainMenuKey, i_Show); }
void ksPlayerUtils::SetShowTournamentInstructions(bool i_Show) { SetShow(s_FirstTimeTournamentKey, i_Show); }
void ksPlayerUtils::SetShowTrainingInstructions(bool i_Show) { SetShow(s_FirstTrainingKey, i_Show); }
void ksPlayerUtils::SetShowEndMatchInstructions(bool i_Show) { SetShow(s_AlreadyWonKey, i_Show); }
// Tests that the key exists, not its value: a stored 0 and a stored 1 both give true.
bool ksPlayerUtils::CheckShowMainMenuInstructions() { return GameSettings::HasIntKeyMain(s_FirstTimeMainMenuKey); }
bool ksPlayerUtils::CheckShowTournamentInstructions() { return GameSettings::HasIntKeyMain(s_FirstTimeTournamentKey); }
bool ksPlayerUtils::CheckShowTrainingInstructions() { return GameSettings::HasIntKeyMain(s_FirstTrainingKey); }
bool ksPlayerUtils::CheckShowEndMatchInstructions() { return GameSettings::HasIntKeyMain(s_AlreadyWonKey); }

void ksPlayerUtils::SetupUser(bool i_NewUser)
{
    // Pointers let the loop walk the shared key strings without copying them. The guest-alert key
    // is not in the list, so its value survives this call.
    for (const std::string* key : std::array{&s_FirstTimeMainMenuKey, &s_FirstTimeTournamentKey, &s_FirstTrainingKey, &s_AlreadyWonKey})
    {
        // A new user overwrites whatever the device holds. For a returning user with only
        // "FirstTimeMainMenu" stored as 0, that panel is still shown, while the other three keys
        // are missing, get 1 and stay hidden.
        if (i_NewUser)
            SetShow(*key, true);
        else if (!GameSettings::HasIntKeyMain(*key))
            SetShow(*key, false);
    }
}

// Stored directly, not inverted: 1 means show the alert.
bool ksPlayerUtils::showGuestAlert() { return GameSettings::GetIntMain(s_ShowGuestAlertKey) == 1; }
void ksPlayerUtils::SetShowGuestAlert(bool i_Show) { GameSettings::SetIntMain(s_ShowGuestAlertKey, i_Show ? 1 : 0); }
bool ksPlayerUtils::CheckShowGuestAlert() { return GameSettings::HasIntKeyMain(s_ShowGuestAlertKey); }

bool ksPlayerUtils::HasCompletedTutorial()
{
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    // Without player data the answer is false, so IsFirstAccess reports true until the data is
    // there.
    if (!playerData)
        return false;
    const ksPDAchievement* achievement = playerData->achievements().GetAchievement(Kestrune::Tutorial::s_AchievementId);
    // Only a state the back end can store past Locked counts: None means the record was never
    // read from a real state.
    return achievement && (achievement->state() == Kestrune::AchievementState::Unlocked ||
                           achievement->state() == Kestrune::AchievementState::Collected);
}
