#pragma once
#include <string>

// Per-device flags of the first-time instruction panels and the guest-account alert, kept as
// integers of the settings store, and the test whether the tutorial was completed. The four
// instruction flags are stored inverted: 1 means the panel was already seen.
class ksPlayerUtils
{
public:
    static inline const std::string s_FirstTimeMainMenuKey = "FirstTimeMainMenu";
    static inline const std::string s_FirstTimeTournamentKey = "FirstTimeTournament";
    static inline const std::string s_FirstTrainingKey = "isFirstTraining";
    static inline const std::string s_AlreadyWonKey = "hasAlreadyWon";
    static inline const std::string s_ShowGuestAlertKey = "ShowGuestAlert";

    static bool showMainMenuInstructions();
    static bool showTournamentInstructions();
    static bool showTrainingInstructions();
    static bool showEndMatchInstructions();
    static void SetShowMainMenuInstructions(bool i_Show);
    static void SetShowTournamentInstructions(bool i_Show);
    static void SetShowTrainingInstructions(bool i_Show);
    static void SetShowEndMatchInstructions(bool i_Show);
    // Whether the flag's key exists.
    static bool CheckShowMainMenuInstructions();
    static bool CheckShowTournamentInstructions();
    static bool CheckShowTrainingInstructions();
    static bool CheckShowEndMatchInstructions();
    // A new user sees every panel again; a returning one keeps the flags the device holds and
    // counts a flag the device never wrote as already seen.
    static void SetupUser(bool i_NewUser);

    static bool showGuestAlert();
    static void SetShowGuestAlert(bool i_Show);
    static bool CheckShowGuestAlert();

    // True once the player data holds the tutorial's achievement in a state past Locked.
    static bool HasCompletedTutorial();
    static bool IsFirstAccess() { return !HasCompletedTutorial(); }
};
