#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/menu/fsm/ksMainMenuStates.h"

#include <functional>
#include <string>
#include <vector>

// The two states that show the home screen. Tutorial: the reduced home screen before the
// first match, where only the Iron category starts anything. MainMenu: the hub, whose
// entering routine runs the first-visit instructions, the client version check and the
// rate-the-app question, and whose frames watch the free-coins panel, the tournament
// completion check and the back key.
class ksMenuHomeStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuHomeStates, Tutorial_Enter, Tutorial_Update, Tutorial_Exit, MainMenu_Enter, MainMenu_Update, MainMenu_Exit)
public:
    using ksMainMenuStates::ksMainMenuStates;

    static inline const std::string s_ClientPlatform = "android";
    static inline const std::string s_TutorialWeaponId = "Weap01_Iron";
    static inline const std::string s_TutorialSceneryId = "ScenarioTutorial";

    bool mainMenuInstructionsProceed() const { return m_MainMenuInstructionsProceed; }
    bool alreadyCheckClientVersion() const { return m_AlreadyCheckClientVersion; }
    bool enteringRoutineRunning() const { return m_EnteringRoutine; }

    void On_Tutorial_CategorySelected(Kestrune::GameCategory i_Category);

    void On_MainMenu_InstructionsProceed() { m_MainMenuInstructionsProceed = true; }
    void On_MainMenu_OptionSelected();
    void On_MainMenu_LeaderboardSelected();
    void On_MainMenu_TrainingSelected();
    void On_MainMenu_EventRankingSelected();
    void On_MainMenu_NextEventsSelected();
    void On_MainMenu_PremiumTournamentInfoRefreshRequested();
    void On_MainMenu_CategorySelected(Kestrune::GameCategory i_Category);
    void On_MainMenu_PlayerProfileSelected();
    void On_MainMenu_AddCoinsRequested();
    void On_MainMenu_AddBucksRequested();
    void On_MainMenu_ShopSelected();
    void On_MainMenu_WeaponSelected();

private:
    void Tutorial_Enter();
    void Tutorial_Update() {}
    void Tutorial_Exit();
    Coroutine MainMenu_Enter();
    void MainMenu_Update();
    void MainMenu_Exit();

    Coroutine ClientVersionCheck_Routine();
    bool RateQuestionDue() const;
    Coroutine RateApp_Routine();
    Coroutine NotificationPermission_Routine();
    void ShowNotificationQuestion();
    void ShowQuitDialog();
    bool FreeCoinPanelOpened() const;
    bool DialogShowing() const;
    static std::string UserKind();
    std::function<void()> Guard(std::function<void()> i_Callback) const;

    bool m_MainMenuInstructionsProceed = false;
    bool m_AlreadyCheckClientVersion = false;
    bool m_LastFreeCoinPanelOpened = false;
    bool m_EnteringRoutine = false;
    // The dialog entry pressed while a routine waits for one; -1 for none yet.
    int m_DialogAnswer = -1;
    CoroutineHandle m_PermissionRoutine;
    std::vector<ScopedConnection> m_TutorialConnections;
    std::vector<ScopedConnection> m_MainMenuConnections;
};
