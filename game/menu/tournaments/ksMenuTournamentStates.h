#pragma once
#include "engine/core/Event.h"
#include "game/menu/fsm/ksMainMenuStates.h"
#include "game/screens/ranking/ksPlayerInspectorData.h"

#include <string>
#include <vector>

// The premium-tournament screens of the main menu. GameEvents: the list of events, where the
// player registers; leaving it plans the notifications of the registered events.
// PremiumTournament: the ranking of the player's highlighted event, with the inspection of a
// competitor over it; it starts the completion check when a registered event ends meanwhile,
// and on leaving now and then asks whether notifications may be sent.
class ksMenuTournamentStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuTournamentStates, GameEvents_Enter, GameEvents_Update, GameEvents_Exit, PremiumTournament_Enter,
                           PremiumTournament_Update, PremiumTournament_Exit)
public:
    using ksMainMenuStates::ksMainMenuStates;

    // The player's level as the tournament analytics events report it (1 before statistics arrive).
    static std::string PlayerLevelText();

    bool isInspectingPlayer() const { return m_PremiumTournament_IsInspectingPlayer; }

    void On_GameEvents_BackRequested();
    void On_GameEvents_BuyCoinsRequested() { On_GameEvents_AddCoinsRequested(); }
    void On_GameEvents_BuyBucksRequested() { On_GameEvents_AddBucksRequested(); }
    // Nothing while the event details popup is open.
    void On_GameEvents_AddCoinsRequested();
    void On_GameEvents_AddBucksRequested();
    void On_GameEvents_PlayerProfileSelected();

    // Nothing for no record.
    void On_PremiumTournament_PlayerInspectionRequested(const ksPlayerInspectorData* i_Data);
    void On_PremiumTournament_PlayerInspectorCloseEvent();
    void On_PremiumTournament_Back();

private:
    void GameEvents_Enter();
    void GameEvents_Update() {}
    void GameEvents_Exit() { m_GameEventsConnections.clear(); }
    void PremiumTournament_Enter();
    void PremiumTournament_Update();
    void PremiumTournament_Exit();

    bool DetailsPopupOpened() const;
    void ShowNotificationQuestion();

    bool m_PremiumTournament_IsInspectingPlayer = false;
    std::vector<ScopedConnection> m_GameEventsConnections;
    std::vector<ScopedConnection> m_PremiumTournamentConnections;
};
