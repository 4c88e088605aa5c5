#pragma once
#include "engine/core/Event.h"
#include "game/menu/fsm/ksMainMenuStates.h"

#include <string>

struct BackendError;
class ksCollectAchievementResult;

// The player's own profile page and the achievements page. Claiming an achievement asks the
// back end, which alone decides whether the reward is due; its answer is mirrored in the local
// balances and achievement states and reported to the phone's game services.
class ksMenuProfileStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuProfileStates, PlayerProfile_Enter, PlayerProfile_Update, PlayerProfile_Exit, Achievements_Enter,
                           Achievements_Update, Achievements_Exit)

public:
    using ksMainMenuStates::ksMainMenuStates;

    static inline const std::string s_CollectAchievementFunction = "CollectAchivement";
    static inline const std::string s_ItemType_Achievements = "Achievements";

    // Profile page.
    void On_PlayerProfile_AddCoinsRequested();
    void On_PlayerProfile_AddBucksRequested();
    void On_PlayerProfile_AchievementSelected();
    void On_PlayerProfile_BackRequested();

    // Achievements page.
    // Sends nothing for an id without a catalogue record or a player record.
    void On_Achievements_ClaimRequested(const std::string& i_AchievementId);
    void On_Achievements_BackRequested();
    void On_Achievements_ShowAchievementsRequested();
    void On_Achievements_AddCoinsRequested();
    void On_Achievements_AddBucksRequested();

private:
    void PlayerProfile_Enter();
    void PlayerProfile_Update() {}
    void PlayerProfile_Exit();
    void Achievements_Enter();
    void Achievements_Update() {}
    void Achievements_Exit();

    // The booking does not depend on the menu still being there; the screen's part does.
    static void OnClaimAnswered(ksMainMenuFSM* io_Menu, const std::string& i_RequestedId, const ksCollectAchievementResult& i_Result);
    void OnClaimFailed(const std::string& i_RequestedId, const BackendError* i_Error);

    EventToken m_ProfileAddCoins;
    EventToken m_ProfileAddBucks;
    EventToken m_ProfileAchievement;
    EventToken m_ProfileBack;
    EventToken m_AchievementsClaim;
    EventToken m_AchievementsBack;
    EventToken m_AchievementsShow;
    EventToken m_CurrencyAddCoins;
    EventToken m_CurrencyAddBucks;
};
