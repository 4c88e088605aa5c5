#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "game/gamedata/constants/GameCategory.h"
#include "game/menu/fsm/ksMainMenuStates.h"
#include "platform/backend/BackendError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ksPDPlayerWeapon;
class ksSelectOpponentResult;

// The road from the home screen to a match: the range selection (equip a weapon of the
// category, the entry-fee discount for watched ads, the fee check, the match module, the
// remembered pick), the search for an opponent among the recorded replays, the versus screen
// that charges the fee through the back end and flies the coins into the prize, and the load
// of the game scene; beside it, training and the weapon grid.
class ksMenuMatchStates : public ksMainMenuStates
{
    KS_MENU_STATE_HANDLERS(ksMenuMatchStates, ScenerySelection_Enter, ScenerySelection_Update, ScenerySelection_Exit, FindingOpponent_Enter,
                           FindingOpponent_Update, FindingOpponent_Exit, Versus_Enter, Versus_Update, Versus_Exit, LoadGame_Enter,
                           LoadGame_Update, LoadGame_Exit, Training_Enter, Training_Update, Training_Exit, Inventory_Enter, Inventory_Update,
                           Inventory_Exit)
public:
    using ksMainMenuStates::ksMainMenuStates;
    using OpponentFound_t = std::function<void(const ksSelectOpponentResult&)>;
    using OpponentFailed_t = std::function<void(std::optional<BackendError>)>;

    static inline const std::string s_AdsEntry_Scenery = "Ads_Scenario";
    static inline const std::string s_AdsTimer_Scenery = "Ads_Scenario_Timer";
    static inline const std::string s_RewardedUnit_Discount = "Rew_DiscountTourn";
    static inline const std::string s_AdsEvent_Rewarded = "ADS_RewVid";
    static inline const std::string s_AdsEvent_Interstitial = "ADS_Vid";
    // The answer an unknown "selectOpponent" caller never retries.
    static constexpr int s_NotAuthenticatedErrorCode = 1074;
    static constexpr float s_FindOpponentRetryWait = 0.5f;
    // An ad asked for that neither opens nor fails within this many seconds is given up: the
    // ad service reports nothing for an ad it cannot show.
    static constexpr float s_AdStartTimeLimit = 5.0f;
    static inline const std::string s_AdsEntry_Training = "Ads_Training_Enter";
    static inline const std::string s_AdsTimer_Training = "Ads_Training_Enter_Timer";
    static inline const std::string s_InterstitialUnit_Training = "Int_Training";

    // What the home screen hands over.
    Kestrune::GameCategory m_SelectedCategory = Kestrune::GameCategory::None;
    Kestrune::GameCategory m_TrainingFilterCategory = Kestrune::GameCategory::All;
    Kestrune::GameCategory m_InventoryFilterCategory = Kestrune::GameCategory::All;
    // Sets the category and pushes the range selection, without the weapon check.
    void ProceedToScenerySelection(Kestrune::GameCategory i_Category);

    // Whether the equipped weapon is of the category (None and All: always).
    static bool CheckWeapon(Kestrune::GameCategory i_Category);
    // The first owned weapon, in the player's list order, of the category.
    static ksPDPlayerWeapon* GetFirstPlayerWeaponForCategory(Kestrune::GameCategory i_Category);
    // bet - floor(reward / 100 x count x bet), at least 0; the bet without the ads entry.
    static int32_t ComputeEntryFee(int32_t i_Bet, int32_t i_Count);

    // Range selection.
    int32_t entryFeeReductionCount() const { return m_EntryFeeReductionCount; }
    void On_ScenerySelection_ScenerySelected(const std::string& i_SceneryId);
    void On_ScenerySelection_BackRequested();
    void On_ScenerySelection_EntryFeeReudctionRequested();
    void On_ScenerySelection_ReduceEntryFee();
    void On_ScenerySelection_Ads_Show(const std::string& i_Unit, const std::string& i_Id);
    void On_ScenerySelection_Ads_Hide(const std::string& i_Unit, const std::string& i_Id);
    void On_ScenerySelection_Ads_Complete(const std::string& i_Unit, const std::string& i_Id);
    void On_ScenerySelection_Ads_Failed(const std::string& i_Unit, const std::string& i_Id);

    // Finding an opponent and versus.
    void FindOpponent();
    void StopFindOpponentRoutine();
    bool findingOpponent() const { return m_FindOpponent_Routine.IsRunning(); }
    void OnFindOpponentCompleted(const ksSelectOpponentResult& i_Result);
    void OnFindOpponentFailed(std::optional<BackendError> i_Error);
    void PayMatchEntryFee();
    void PlayPaymentEffect();
    bool versusPaymentCompleted() const { return m_VersusPaymentCompleted; }
    bool versusPaymentAnimationCompleted() const { return m_VersusPaymentAnimationCompleted; }
    bool versusProceedTriggered() const { return m_VersusProceedTriggered; }

    // Training and the weapon grid.
    void On_Training_InstructionsProceed();
    void On_Training_TryWeaponSelected(const std::string& i_WeaponId);
    void On_Training_ProceedRequested();
    void Training_Proceed();
    void ShowEnterTrainingAds(std::function<void()> i_OnComplete);
    bool trainingAdsRunning() const { return m_EnterTrainingAds_Routine.IsRunning(); }
    void On_Inventory_EquipWeaponSelected(const std::string& i_WeaponId);
    // The same in both states: a full repair through the back end.
    void RepairWeapon(const std::string& i_WeaponId);

private:
    void ScenerySelection_Enter();
    void ScenerySelection_Update() {}
    void ScenerySelection_Exit();
    void FindingOpponent_Enter();
    void FindingOpponent_Update() {}
    void FindingOpponent_Exit();
    void Versus_Enter();
    void Versus_Update();
    void Versus_Exit();
    void LoadGame_Enter();
    void LoadGame_Update() {}
    void LoadGame_Exit() {}
    void Training_Enter();
    void Training_Update() {}
    void Training_Exit();
    void Inventory_Enter();
    void Inventory_Update() {}
    void Inventory_Exit();
    Coroutine EnterTrainingAds(std::function<void()> i_OnComplete);
    // The weapon grid's events, bound by Training and Inventory.
    void ConnectInventory(bool i_Training);
    void RefreshInventoryCards();
    void PlayInventoryRepair(const std::string& i_WeaponId);

    Coroutine FindOpponent_Routine(OpponentFound_t i_OnSuccess, OpponentFailed_t i_OnFail);
    Coroutine PaymenteEffect();
    Coroutine Versus_Proceed();
    Coroutine DiscountAdWatchdog();
    void OpenAlertDialog(const std::string& i_Message);
    void OpenBuyCoinsDialog();
    void ShowCurrencyPlusButtons(bool i_Show);
    // The player card's profile and the currency bar's two plus buttons, as every screen of
    // this group with those panels binds them.
    void ConnectCommonPanels();
    // A callback that runs only while the menu that asked still exists.
    std::function<void()> Guarded(std::function<void(ksMenuMatchStates&)> i_Call);
    void UnsubscribeAll();

    int32_t m_EntryFeeReductionCount = 0;
    bool m_ScenerySelectionAdsAlreadyHidden = false;
    bool m_ScenerySelectionAdsSuccess = false;
    bool m_ScenerySelectionAdStarted = false;
    CoroutineHandle m_DiscountAdWatchdog;

    CoroutineHandle m_FindOpponent_Routine;
    bool m_VersusProceedTriggered = false;
    bool m_VersusPaymentCompleted = false;
    bool m_VersusPaymentAnimationCompleted = false;
    CoroutineHandle m_PaymentEffect_Routine;
    CoroutineHandle m_VersusProceed_Routine;
    CoroutineHandle m_EnterTrainingAds_Routine;

    // The subscriptions of the state being shown, dropped together when it is left.
    std::vector<ScopedConnection> m_Connections;
    std::vector<std::pair<void (*)(EventToken), EventToken>> m_AdTokens;
};
