#include "game/menu/fsm/ksMainMenuStates.h"

// The groups of states of the main menu: one line per group, KS_MAIN_MENU_STATES(Class);
// the class's .cpp holds KS_MAIN_MENU_STATES_DEFINE(Class). Each group has its slot below,
// with a line between two slots, so that groups added side by side on different branches
// merge without a conflict. A state that no group handles does nothing when entered.

// Home screen and tutorial (game/menu/home/).
KS_MAIN_MENU_STATES(ksMenuHomeStates);

// Range selection, finding an opponent, versus, training and the weapon grid (game/menu/match/).
KS_MAIN_MENU_STATES(ksMenuMatchStates);

// Fortune wheel (game/menu/wheel/).
KS_MAIN_MENU_STATES(ksMenuWheelStates);

// Crate shop and stores (game/menu/store/).
KS_MAIN_MENU_STATES(ksMenuStoreStates);

// Options (game/menu/options/).
KS_MAIN_MENU_STATES(ksMenuOptionsStates);

// Profile and achievements (game/menu/profile/).
KS_MAIN_MENU_STATES(ksMenuProfileStates);

// Events, tournaments, leaderboard and their notifications (game/menu/tournaments/).
KS_MAIN_MENU_STATES(ksMenuTournamentStates);

// Global leaderboard and the player inspector over it (game/menu/leaderboard/).
KS_MAIN_MENU_STATES(ksMenuLeaderboardStates);

// The registry lives here so that linking the menu always brings the lines above in.
std::vector<ksMainMenuStateRegistry::Entry>& ksMainMenuStateRegistry::List()
{
    static std::vector<Entry> s_List;
    return s_List;
}

const std::vector<ksMainMenuStateRegistry::Entry>& ksMainMenuStateRegistry::groups() { return List(); }

ksMainMenuStateRegistry::Registrar::Registrar(const char* i_Name, ksMainMenuStatesFactory i_Factory)
{
    if (i_Factory)
        List().push_back({i_Name, i_Factory});
}
