#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/routine/Coroutine.h"
#include "game/backend/results/ksCheckPremiumTournamentsResult.h"
#include "game/backend/results/ksFortuneWheelResult.h"
#include "game/menu/fsm/ksMainMenuFSMState.h"
#include "game/menu/fsm/ksMainMenuStates.h"
#include "game/menu/fsm/ksMenuPanelRef.h"
#include "game/presentation/audio/SfxDescriptor.h"
#include "game/presentation/effects/IEffect.h"
#include "game/presentation/flow/ksFSMStateStack.h"
#include "game/presentation/flow/ksGameFSM.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

struct BackendError;
class Effect;
class MusicPlaylist;
class Transform;
class ksCurrencyMovementEffect;
class ksDialogConfig;
class ksPnlDialog;
class ksPnlLoading;
class ksPnlLoadingMatch;
class ksPnlAchievements;
class ksPnlCategorySelection;
class ksPnlCrateResult;
class ksPnlCurrency;
class ksPnlFindingOpponent;
class ksPnlFortuneWheel;
class ksPnlFreeCoins;
class ksPnlGameEvents;
class ksPnlInstructions;
class ksPnlInventory;
class ksPnlLeaderboard;
class ksPnlMainMenuNavbar;
class ksPnlOpeningCrate;
class ksPnlOptions;
class ksPnlPlayerInfo;
class ksPnlPlayerInspector;
class ksPnlPlayerProfile;
class ksPnlPremiumTournament;
class ksPnlPremiumTournamentInfo;
class ksPnlPremiumTournamentReward;
class ksPnlRankingNavbar;
class ksPnlSceneryBackground;
class ksPnlScenerySelection;
class ksPnlScenerySelectionNavbar;
class ksPnlSceneryUnlocked;
class ksPnlShop;
class ksPnlStoreBucks;
class ksPnlStoreCoins;
class ksPnlVersus;
class ksPnlWeaponNavbar;
class ksTDPremiumTournament;
class ksTDPremiumTournamentEvent;
class ksTDPremiumTournamentEventLeague;

// The flow of the main menu: every meta-game screen is one of its states, and the screens
// with a way back sit on a back stack. The states live in groups of their own
// (ksMainMenuStates); this class is the frame they share: transitions, the panel-group
// convention, the dialogs and loading overlay, the currency effects and the session's
// reactions to a long pause or a revoked Apple credential.
//
// Panel groups: Group_1 the screen's own panels, Group_2 the player card, Group_3 the
// currency bar, Group_4 the weapon navbar. A state switches the groups it uses and clears the
// others of these four when it is entered, then subscribes the events of the panels it shows,
// and unsubscribes exactly those when it is left. Missing panels are skipped.
class ksMainMenuFSM : public ksGameFSM<ksMainMenuFSMState>
{
public:
    using Callback_t = std::function<void()>;

    static constexpr int s_NotAuthenticatedErrorCode = 1074;
    static inline const std::string s_FreeCoinTimerId = "T_FreeCoins";

    ksMainMenuFSM();
    ~ksMainMenuFSM() override;

    // Scene configuration; every duration is in seconds of game time.
    bool m_DoVersionCheck = false;
    float m_VersusWaitTime = 2.0f;
    float m_VersusPrizeAnimationTime = 1.0f;
    float m_FW_WaitTimeBeforeShowWeapon = 0.5f;
    float m_FW_WaitTimeBeforeShowReward = 0.5f;
    float m_FW_CrateOpeningTime = 1.25f;
    float m_FW_WaitAfterCurrencyReward = 0.5f;
    float m_WaitTimeBetweenNewSceneries = 0.15f;
    float m_Training_WaitBeforeAds = 0.5f;
    int m_FindingOpponentMaxAttempts = 3;

    WeakRef<ksCurrencyMovementEffect> m_CurrencyMovementEffect;
    WeakRef<Effect> m_BucksEffect;
    WeakRef<Effect> m_CoinsEffect;
    WeakRef<Effect> m_CoinsEffect2;
    std::string m_CoinsIcon;
    std::string m_BucksIcon;
    std::string m_ShopIcon;
    std::shared_ptr<MusicPlaylist> m_Playlist;
    SfxDescriptor m_JinglePositive;
    SfxDescriptor m_JingleNegative;

    // The scene panels; any of them may be missing.
    ksMenuPanelRef<ksPnlMainMenuNavbar> m_Pnl_MainMenuNavbar;
    ksMenuPanelRef<ksPnlWeaponNavbar> m_Pnl_WeaponNavbar;
    ksMenuPanelRef<ksPnlPremiumTournamentInfo> m_Pnl_PremiumTournamentInfo;
    ksMenuPanelRef<ksPnlCategorySelection> m_Pnl_CategorySelection;
    ksMenuPanelRef<ksPnlCategorySelection> m_Pnl_CategorySelectionTutorial;
    ksMenuPanelRef<ksPnlCurrency> m_Pnl_Currency;
    ksMenuPanelRef<ksPnlOptions> m_Pnl_Options;
    ksMenuPanelRef<ksPnlPlayerInfo> m_Pnl_PlayerInfo;
    ksMenuPanelRef<ksPnlPlayerProfile> m_Pnl_PlayerProfile;
    ksMenuPanelRef<ksPnlScenerySelection> m_Pnl_ScenerySelection;
    ksMenuPanelRef<ksPnlScenerySelectionNavbar> m_Pnl_ScenerySelectionNavbar;
    ksMenuPanelRef<ksPnlGameEvents> m_Pnl_GameEvents;
    ksMenuPanelRef<ksPnlStoreBucks> m_Pnl_StoreBucks;
    ksMenuPanelRef<ksPnlStoreCoins> m_Pnl_StoreCoins;
    ksMenuPanelRef<ksPnlShop> m_Pnl_Shop;
    ksMenuPanelRef<ksPnlFreeCoins> m_Pnl_FreeCoins;
    ksMenuPanelRef<ksPnlPremiumTournamentReward> m_Pnl_PremiumTournamentReward;
    ksMenuPanelRef<ksPnlPremiumTournament> m_Pnl_PremiumTournament;
    ksMenuPanelRef<ksPnlLeaderboard> m_Pnl_Leaderboard;
    ksMenuPanelRef<ksPnlPlayerInspector> m_Pnl_PlayerInspector;
    ksMenuPanelRef<ksPnlRankingNavbar> m_Pnl_RankingNavbar;
    ksMenuPanelRef<ksPnlInventory> m_Pnl_Inventory;
    ksMenuPanelRef<ksPnlSceneryBackground> m_Pnl_SceneryBackground;
    ksMenuPanelRef<ksPnlFindingOpponent> m_Pnl_FindingOpponent;
    ksMenuPanelRef<ksPnlVersus> m_Pnl_Versus;
    ksMenuPanelRef<ksPnlAchievements> m_Pnl_Achievements;
    ksMenuPanelRef<ksPnlOpeningCrate> m_Pnl_OpeningCrate;
    ksMenuPanelRef<ksPnlCrateResult> m_Pnl_CrateResult;
    ksMenuPanelRef<ksPnlFortuneWheel> m_Pnl_FortuneWheel;
    ksMenuPanelRef<ksPnlInstructions> m_Pnl_InstructionsMainMenu;
    ksMenuPanelRef<ksPnlInstructions> m_Pnl_InstructionsTraining;
    ksMenuPanelRef<ksPnlSceneryUnlocked> m_Pnl_SceneryUnlocked;

    // The persistent panels, fetched at creation.
    WeakRef<ksPnlDialog> m_Pnl_Dialog;
    WeakRef<ksPnlLoading> m_Pnl_Loading;
    WeakRef<ksPnlLoading> m_Pnl_LoadingMenu;
    WeakRef<ksPnlLoadingMatch> m_Pnl_LoadingMatch;

    // Run-time state.
    ksFSMStateStack<ksMainMenuFSMState> m_StateStack;
    // The wheel result taken from its module when the menu starts on the wheel.
    mutable std::optional<ksFortuneWheelResult> m_FortuneWheelResult;
    // When set (tests, developer tools), the state the menu starts in instead of the one the
    // modules give.
    std::optional<ksMainMenuFSMState> m_StartingStateOverride;

    ksMainMenuFSMState startingState() const override;
    ksMainMenuFSMState GetFirstState() const { return ksMainMenuFSMState::MainMenu; }
    ksMainMenuFSMState currentState() const { return m_Fsm ? m_Fsm->currentState() : ksMainMenuFSMState::None; }
    bool started() const { return m_Started; }

    // Transitions: push puts the current state on the back stack first (unique: after
    // removing every equal entry); back pops it (None on an empty stack) without pushing.
    void TriggerTransition(ksMainMenuFSMState i_Target, bool i_PushCurrent, bool i_UniquePush);
    void Push(ksMainMenuFSMState i_Target) { TriggerTransition(i_Target, true, false); }
    void PushUnique(ksMainMenuFSMState i_Target) { TriggerTransition(i_Target, true, true); }
    void ChangeTo(ksMainMenuFSMState i_Target) { TriggerTransition(i_Target, false, false); }
    void Back();

    // Panel groups of the convention, skipping missing panels.
    void ShowScreen(std::initializer_list<ksUIPanel*> i_OwnPanels, bool i_PlayerCard, bool i_Currency, bool i_WeaponNavbar);

    // Dialogs. The dialog never closes itself: the helpers below close it before their
    // callbacks run; a config opened with OpenDialog closes it in its own callbacks.
    void OpenDialog(const ksDialogConfig& i_Config);
    void CloseDialog();
    void NotAuthenticatedDialog();
    void ConnectionErrorDialog(Callback_t i_OnClose, Callback_t i_OnRetry);
    // A cloud-function failure: the not-authenticated dialog for its error code, else the
    // connection error.
    void CloudFailureDialog(const BackendError* i_Error, Callback_t i_OnClose, Callback_t i_OnRetry);
    static bool IsNotAuthenticated(const BackendError* i_Error);
    void DataErrorDialog(Callback_t i_OnClose);
    // Coins or bucks by currency code; its buy entry pushes the matching store.
    void NotEnoughCurrencyDialog(const std::string& i_CurrencyCode);

    void OpenLoading(const std::string& i_Label);
    void CloseLoading();

    void PlayCoinsEffect(const Transform* i_Transform, AnimCompletedCallback i_OnCompleted);
    void PlayCoinsEffect(Vector3 i_Position, AnimCompletedCallback i_OnCompleted);
    void PlayBucksEffect(const Transform* i_Transform, AnimCompletedCallback i_OnCompleted);
    void PlayBucksEffect(Vector3 i_Position, AnimCompletedCallback i_OnCompleted);
    void PlayCurrencyEffect(Effect* i_Template, Vector3 i_Position, AnimCompletedCallback i_OnCompleted);

    // Plans the free-coins-ready notification for when the free-coin timer runs out; the
    // callback runs once the planning is done, at once when notifications are refused or the
    // phone's notification service is missing.
    void ScheduleFreeCoinNotification(Callback_t i_OnCompleted = {});
    // Plans the start or end notification of each of the first ten registered events that has
    // not ended, after cancelling the ones planned before; the callback runs at once.
    void SchedulePremiumTournamentNotifications(Callback_t i_OnCompleted = {});

    // Premium-tournament completion (game/menu/tournaments/ksMenuTournamentCompletion.cpp).
    // The check runs on the menu over whatever screen is shown, behind the loading overlay:
    // catalogue refresh, event pictures, "CheckPremiumTournaments", the registration dropped
    // and the event recorded, the result popup, the prize mirrored, the tournament screens
    // refreshed. Only one check exists at a time.
    bool m_CheckingPremiumTournament = false;
    CoroutineHandle m_PremiumTournamentCheck_Routine;
    bool m_PremiumTournamentRewardProceed = false;
    // Starts a check unless one runs.
    void CheckPremiumTournament();
    // Stops a running check routine and starts a new one.
    void DoPremiumTournamentCheck();
    void EndCheckPremiumTournament();
    // Applies a "GetPremiumTournamentTitleData" answer; false when it holds no configuration.
    static bool UpdatePremiumTournamentsTitleDataEntry(const nlohmann::json* i_Answer);
    Coroutine ShowPremiumTournamentReward_Routine(std::optional<ksCheckPremiumTournamentsResult> i_Result);
    void OnTournamentRewardProceed() { m_PremiumTournamentRewardProceed = true; }

    // The highlighted event of the ranking screen, its tournament and the player's league in
    // it. They are kept by id and looked up on each use: a catalogue refresh replaces the
    // records. Set while the ranking is shown.
    void SetActiveEvent(std::string i_TournamentId, std::string i_EventId, std::string i_LeagueId);
    void ClearActiveEvent() { SetActiveEvent({}, {}, {}); }
    const ksTDPremiumTournamentEvent* activeEvent() const;
    const ksTDPremiumTournament* activeTournament() const;
    const ksTDPremiumTournamentEventLeague* activeLeagueEvent() const;
    const std::string& activeTournamentId() const { return m_ActiveTournamentId; }
    const std::string& activeEventId() const { return m_ActiveEventId; }
    const std::string& activeLeagueId() const { return m_ActiveLeagueId; }

    void OnAppPaused() {}
    void OnAppUnpaused(float i_Seconds);
    void OnAppleSignInCredentialsRevoked(const std::string& i_Text);

    // Adds a group of states besides the registered ones; only before the menu is created
    // (its object inactive), as a scene or a test wires it. It takes over every state it
    // names from the registered groups.
    template <typename G>
    G* AddStates()
    {
        auto group = std::make_unique<G>(*this);
        G* result = group.get();
        AddStateGroup(std::move(group));
        return result;
    }
    // The group of class G, or nothing.
    template <typename G>
    G* GetStates() const
    {
        for (const auto& group : m_Groups)
            if (const ksMainMenuStates& g = *group; typeid(g) == typeid(G))
                return static_cast<G*>(group.get());
        return nullptr;
    }

    const StateMachine::HandlerTable& stateHandlers() const override { return m_HandlerTable; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddStateGroup(std::unique_ptr<ksMainMenuStates> i_Group);
    void BuildHandlerTable();
    std::vector<ksUIPanel*> scenePanels() const;

    std::vector<std::unique_ptr<ksMainMenuStates>> m_Groups;
    // The first groups, added with AddStates before creation; they take over their states.
    size_t m_AddedGroupCount = 0;
    StateMachine::HandlerTable m_HandlerTable;
    bool m_Created = false;
    bool m_Started = false;
    EventToken m_AppPausedToken;
    EventToken m_AppUnpausedToken;
    EventToken m_AppleRevokedToken;

    Coroutine CheckPremiumTournament_Routine();
    void OnPremiumTournamentCheckCompleted(const ksCheckPremiumTournamentsResult& i_Result);
    void OnPremiumTournamentCheckFailed(const BackendError* i_Error);
    void RefreshTournamentScreens();
    // The result popup's proceed event; a check stopped with the menu is over.
    void ActivateTournamentCompletion();
    void DeactivateTournamentCompletion();
    CoroutineHandle m_PremiumTournamentReward_Routine;
    EventToken m_TournamentRewardProceedToken;
    // The ended registration the running check was started for.
    std::string m_CheckedTournamentId, m_CheckedEventId, m_CheckedLeagueId;
    std::string m_ActiveTournamentId, m_ActiveEventId, m_ActiveLeagueId;
};
