/*
 * Runs one match as a state machine, in which state handlers share the match data held as members
 * instead of passing it to each other. Start launches the machine in LoadScene. Handlers that
 * return a Coroutine can wait across frames, while plain void ones finish within one call. Scores
 * and hits are kept per side and per round under a zero-based index, next to a running total for
 * each side. The opponent's turns are read from one replay while the player's own turns are
 * written to a second one.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/routine/Coroutine.h"
#include "game/match/flow/ksMatchFSMState.h"
#include "game/match/flow/ksMatchResult.h"
#include "game/match/hud/panels/VisibilityMode.h"
#include "game/match/replay/ksReplayKeyPoint.h"
#include "game/match/replay/ksReplayKeyPointAction.h"
#include "game/match/shooting/ksShotResults.h"
#include "game/presentation/audio/SfxDescriptor.h"
#include "game/presentation/flow/ksGameFSM.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough because the members below hold these types only through pointers
// or reference wrappers; code that dereferences one needs its full header.
class ksPlayer;
class ksTargetObject;
class ksShot;
class ksReplay;
class ksTurnReplay;
class ksTDScenery;
class ksPnlInput;
class ksPnlShotTimer;
class ksPnlPrize;
class ksPnlPauseMenu;
class ksPnlPauseButton;
class ksPnlPlayer;
class ksPnlShotHint;
class ksPnlShotHelp;
class ksPnlOverlay;
class ksPnlTutorial;
class ksPnlTutorialEnd;
class ksPnlDebugGame;

// The flow of the game scene: plays one match on one range, from loading the range's scene
// to handing the results to the end of match. A ranked match alternates the player's turns
// with the recorded opponent's; training has only the player's turns without a clock; the
// tutorial repeats its first round until the player scores.
class ksMatchFSM : public ksGameFSM<ksMatchFSMState>
{
    // The names here have to match the sixteen handlers declared in the private States section, so
    // adding, renaming or removing a handler means changing both places.
    KS_STATE_HANDLERS(ksMatchFSM, LoadScene_Enter, Setup_Enter, BeginPlay_Enter, BeginRound_Enter, EndRound_Enter, PlayerTurn_Enter,
                      PlayerTurn_Update, PlayerTurn_Exit, OpponentTurn_Enter, OpponentTurn_Update, OpponentTurn_Exit, Results_Enter,
                      EndPlay_Enter, EndTutorial_Enter, EndTutorial_Exit, TutorialCompleted_Enter)

public:
    using Callback_t = std::function<void()>;

    static constexpr float s_InitialWaitTime = 2.0f;
    static constexpr float s_WaitTime_Small = 0.5f;
    static constexpr float s_WaitTime = 1.0f;
    static constexpr float s_WaitTime_Results = 3.0f;
    static constexpr int s_TickPoolSize = 1000;
    // Inline variables give the whole program one copy of each string although the header is
    // included in many places. They are built during start-up, so the initializer of a static
    // object in another source file can't count on them being ready.
    static inline const std::vector<std::string> s_TargetBundleNames = {"targets_1", "targets_2", "targets_3"};
    static inline const std::string s_WeaponId_Default = "Weap01_Iron";
    static inline const std::string s_LabelId_Timeout = "lbl_time_out";
    static inline const std::string s_LabelId_TargetMiss = "MISS";
    static inline const std::string s_LabelId_EndMatch_Win = "lbl_end_Win";
    static inline const std::string s_LabelId_EndMatch_Lose = "lbl_end_lose";
    static inline const std::string s_LabelId_EndMatch_Draw = "lbl_end_draw";
    static inline const std::string s_LabelId_EndMatch_Training = "lbl_end_training";
    // Holds the same text as s_LabelId_TargetMiss but serves as a sound key, so the two are
    // separate constants and changing one must not be taken to change the other.
    static inline const std::string s_SfxId_Target_Miss = "MISS";
    static inline const std::string s_SfxId_Target_Timeout = "TIMEOUT";
    static inline const std::string s_SfxId_Target_Bad = "BAD";
    static inline const std::string s_SfxId_Target_Good = "GOOD";
    static inline const std::string s_SfxId_Target_Great = "GREAT";
    static inline const std::string s_SfxId_Target_Magic = "MAGIC";
    static inline const std::string s_AnalyticsEventCategory_Single = "SH_SINGLE";
    static inline const std::string s_AnalyticsEventCategory_Tutorial = "TUTORIAL";
    static inline const std::string s_AnalyticsEventGroup_MatchDetails = "MatchDetails";
    static inline const std::string s_AnalyticsEventGroup_Pause = "Pause";

    ksMatchFSM();
    ~ksMatchFSM() override;

    // Scene configuration; every use of an absent one is skipped.
    WeakRef<ksPlayer> m_Player;
    WeakRef<ksTargetObject> m_TargetTemplate;
    WeakRef<ksPnlInput> m_Pnl_Input;
    WeakRef<ksPnlShotTimer> m_Pnl_ShotTimer;
    WeakRef<ksPnlPrize> m_Pnl_Prize;
    WeakRef<ksPnlPauseMenu> m_Pnl_PauseMenu;
    WeakRef<ksPnlPauseButton> m_Pnl_PauseButton1;
    WeakRef<ksPnlPauseButton> m_Pnl_PauseButton2;
    // Both sides use the same plate type; only the choice of reference tells whose plate is
    // written, so a swap between these two would compile without complaint.
    WeakRef<ksPnlPlayer> m_Pnl_Player;
    WeakRef<ksPnlPlayer> m_Pnl_Opponent;
    WeakRef<ksPnlShotHint> m_Pnl_ShotHint;
    WeakRef<ksPnlShotHelp> m_Pnl_ShotHelp;
    WeakRef<ksPnlOverlay> m_Pnl_Overlay;
    WeakRef<ksPnlTutorial> m_Pnl_Tutorial;
    WeakRef<ksPnlTutorialEnd> m_Pnl_TutorialEnd;
    WeakRef<ksPnlDebugGame> m_Pnl_DebugGame;
    // These six descriptors pair up by name with the six s_SfxId_Target_ keys, and
    // PlayTargetEffect takes such a key. A new outcome therefore needs a key, a descriptor and its
    // selection.
    SfxDescriptor m_TargetEffect_Miss;
    SfxDescriptor m_TargetEffect_Bad;
    SfxDescriptor m_TargetEffect_Good;
    SfxDescriptor m_TargetEffect_Great;
    SfxDescriptor m_TargetEffect_Magic;
    SfxDescriptor m_TargetEffect_Timeout;

    ksMatchFSMState startingState() const override { return ksMatchFSMState::LoadScene; }

    // Turn ends: each picks the next state.
    void EndPlayerTurn();
    void EndOpponentTurn();

    // One round of one side: the Update forms also show it on that side's plate.
    void UpdatePlayerResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    void UpdateOpponentResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    // Stores a round without touching the plate, for callers that don't want the screen to change;
    // use UpdatePlayerResults when it should.
    void SetPlayerResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    void SetOpponentResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit);
    // The return value and o_TargetHit are different answers: a false return is not a missed
    // target. Check the return before relying on the three outputs.
    bool GetPlayerResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const;
    bool GetOpponentResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const;
    // Rounds count from zero: with m_NumRounds at 5, indices 0 to 4 pass while -1 and 5 fail.
    // Before the number of rounds is set it is 0, so no index passes.
    bool IsValidRoundIndex(int i_Index) const { return i_Index >= 0 && i_Index < m_NumRounds; }

    void SetTargetActive(int i_Index);
    void FillMatchResultsModule();
    void ExitTo(const std::string& i_SceneName);
    void SetMultiTouchEnabled(bool i_Enabled);

    // Presentation.
    void ShowOverlayMessage(const std::string& i_Message, const std::string& i_Alert, Callback_t i_Callback);
    // The callback comes last, as in the other messages that have one, so a lambda can fill in the
    // first six arguments and pass on the callback it gets from WaitForMessage.
    void ShowTurnMessage(bool i_ShowTurnInfo, bool i_PlayerTurn, int i_Round, int i_Rounds, float i_Distance, float i_Range,
                         Callback_t i_Callback);
    void ShowTimeoutMessage(Callback_t i_Callback);
    void ShowTargetMissMessage(Callback_t i_Callback);
    void ShowEndMatchMessage(ksMatchResult i_Result, Callback_t i_Callback);
    void ShowEndTraningMessage(Callback_t i_Callback);
    // Takes no callback, unlike the messages above, so a state can't use it with WaitForMessage to
    // hold up the flow.
    void ShowHintMessage(float i_Distance, float i_Range);
    void PlayTargetEffect(const std::string& i_Key);
    // Takes no arguments and changes nothing, so the answer rests on what the match holds at the
    // moment of the call; results must be stored first.
    ksMatchResult ComputeResult() const;

    // Handlers.
    void OnAppPaused() {}
    // The time away has to come in as the argument, because OnAppPaused is empty and notes no
    // starting moment.
    void OnAppUnpaused(float i_Seconds);
    void OnAppleSignInCredentialsRevoked(const std::string& i_Text);
    void OnGamePaused();
    void OnGameResumed();
    void OnGameQuit();
    void OnDebugWinRequested() { ForcePlayerWin(); }
    void OnDebugDrawRequested() { ForcePlayerDraw(); }
    void OnDebugLoseRequested() { ForcePlayerLose(); }
    void ForcePlayerWin();
    void ForcePlayerDraw();
    void ForcePlayerLose();
    // Has no round parameter, so the caller can't choose which round is overwritten; that depends
    // on the match state at the time of the call.
    void ForcePlayerScore(float i_Score, bool i_TargetHit, bool i_PerfectHit);
    void ForceOpponentScore(float i_Score, bool i_TargetHit, bool i_PerfectHit);

    // What the match holds, for the screens and tests.
    const ksTDScenery* scenery() const { return m_Scenery; }
    int numRounds() const { return m_NumRounds; }
    int currentRound() const { return m_CurrentRound; }
    int turnIndex() const { return m_TurnIndex; }
    float currentDistance() const { return m_CurrentDistance; }
    bool playerStarts() const { return m_PlayerStarts; }
    bool hasOpponent() const { return m_HasOpponent; }
    bool isTraining() const { return m_IsTraining; }
    bool isTutorial() const { return m_IsTutorial; }
    bool infiniteTime() const { return m_InfiniteTime; }
    bool recordMatch() const { return m_RecordMatch; }
    bool matchLeft() const { return m_MatchLeft; }
    bool quittingMatch() const { return m_QuittingMatch; }
    bool replayValid() const { return m_ReplayValid; }
    bool playing() const { return m_Playing; }
    float playerTotalScore() const { return m_PlayerTotalScore; }
    float opponentTotalScore() const { return m_OpponentTotalScore; }
    float turnTimer() const { return m_TurnTimer; }
    const std::string& playerWeaponId() const { return m_PlayerWeaponId; }
    const std::string& opponentWeaponId() const { return m_OpponentWeaponId; }
    // The reference shows the live list, so it changes when the match changes its targets. The
    // list is read-only, but the targets it points to are not.
    const std::vector<ksTargetObject*>& targets() const { return m_Targets; }
    const std::vector<ksTargetObject*>& targetSequence() const { return m_TargetSequence; }
    const std::vector<float>& targetDistances() const { return m_TargetDistances; }
    ksTargetObject* activeTarget() const { return m_ActiveTarget; }
    // Copying this pointer keeps the recording alive after the match object has gone; keeping only
    // the reference does not.
    const std::shared_ptr<ksReplay>& recordedReplay() const { return m_RecoredReplay; }
    bool isRecording() const { return m_IsRecording; }
    // Where the match stopped when it could not be played (no rounds), else "".
    const std::string& setupError() const { return m_SetupError; }
    // The uniform draw in [0, 1] that decides who shoots first; tests script it.
    void SetTurnOrderDraw(std::function<float()> i_Draw) { m_TurnOrderDraw = std::move(i_Draw); }

protected:
    void Awake() override;
    void Start() override { StartFSM(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // States.
    Coroutine LoadScene_Enter();
    Coroutine Setup_Enter();
    Coroutine BeginPlay_Enter();
    Coroutine BeginRound_Enter();
    Coroutine EndRound_Enter();
    Coroutine PlayerTurn_Enter();
    // Called as a plain function, so it can't wait; work that spans frames belongs in
    // PlayerTurn_Enter or in a routine of its own.
    void PlayerTurn_Update();
    void PlayerTurn_Exit();
    Coroutine OpponentTurn_Enter();
    void OpponentTurn_Update();
    void OpponentTurn_Exit();
    Coroutine Results_Enter();
    void EndPlay_Enter();
    void EndTutorial_Enter();
    void EndTutorial_Exit();
    void TutorialCompleted_Enter();

    // Set-up.
    void InitScenery();
    Coroutine LoadSceneryRoutine();
    void InitGameMode();
    void SpawnTargets();
    void InitRoundCounter();
    void InitResults();
    void InitReplayData();
    void InitPlayerWeapon();
    void InitOpponentWeapon();
    void InitPrizePanel();
    void InitPlayerPanel();
    void InitOpponentPanel();
    void InitPausePanel();
    void InitDebugPanel();
    // Sets the order of play from the draw in m_TurnOrderDraw, which must hold a callable by then:
    // calling an empty std::function throws std::bad_function_call.
    void ComputeTurnOrder();
    void NotifyMatchSetup();
    void NotifyTutorialStarted();
    void NotifyPlayerShot();
    void NotifyTutorialCompleted();
    void NotifyPauseResume();
    void NotifyPauseQuit();
    // A match without rounds cannot be played: back to the menu with the reason.
    void AbortMatch(const std::string& i_Reason);

    // Turns. Control is the rig's aim, sway and heartbeat; input is control and the fire button.
    void SetPlayerControlEnabled(bool i_Enabled);
    void SetPlayerInputEnabled(bool i_Enabled);
    void OnPlayerShotEvent();
    void OnPlayerShotResults(ksShotResults i_Result);
    // Names no side: the callback passed in decides who gets the outcome, so the player's and the
    // opponent's turns can share the same rig.
    void FireRigShot(OnShotResults i_OnResults);
    void OnPlayerTimerExpired();
    bool GetPlayerWeaponRange(float& o_Range) const;
    void SetPlayerPanelVisibility(Kestrune::VisibilityMode i_Mode);
    // The off-target arrow while aiming a scoped weapon.
    void UpdatePlayerView();
    // A Coroutine hands back no value here, so the outcome travels through the shared flag. Shared
    // ownership keeps the flag valid even if the waiting caller is stopped before this routine
    // ends, where a reference to a local would dangle.
    Coroutine LowerGun(std::shared_ptr<bool> o_Lowered);
    // The result is taken by value because a coroutine keeps its own copy across waits; a
    // reference could outlive the caller's object. RecordEndTurn is an ordinary call and can take
    // a reference.
    Coroutine OnPlayerTargetHit(ksShotResults i_Result);
    // The miss and the timeout: the gun down, the message, then the turn ends.
    Coroutine PlayerOutcomeRoutine(bool i_Timeout);
    // Recording of the player's turns (ranked matches only).
    void StartRecording(int i_Index);
    // Returns a pointer so that the caller can add details to the key point after it is saved. Use
    // it before saving again, since a pointer into a vector goes stale when the vector grows.
    ksReplayKeyPoint* SaveReplayTick(ksReplayKeyPointAction i_Action);
    void RecordWeaponChange();
    void RecordMovement();
    void RecordShot();
    void RecordTimeout();
    void RecordEndTurn(const ksShotResults& i_Result);
    void StopRecording();
    ksReplayKeyPoint GetNewKeyPoint();
    Coroutine RecordMovementRoutine();
    void SetPlayerRotation(Vector3 i_EulerAngles);
    Vector3 GetRotationFromReplay(float i_Fraction) const;
    void OnOpponentShotEvent();
    void OnOpponentShotResults(ksShotResults i_Result);
    Coroutine OnOpponentTargetHit(ksShotResults i_Result);
    // The opponent's miss and timeout.
    Coroutine OpponentOutcomeRoutine(bool i_Timeout);
    void UpdateTimebar();
    void StopTurnRoutines();
    void EndTutorialOnProceed();

    // Groups.
    void ShowTimebar();
    void HideTimebar();
    void ShowHint();
    void HideHint();
    void ShowPlayerHUD();
    void HidePlayerHUD();
    void HideOpponentHUD();
    void ShowInstructions();
    void HideInstructions();
    void ShowPauseMenu();
    void HidePauseMenu();
    void ShowLoading(const std::string& i_Id, bool i_Show);

    // Turns a callback-style message into something a state can wait for: i_Show receives the
    // callback to hand to the message. ShowTimeoutMessage needs only that callback, while
    // ShowEndMatchMessage also needs its result bound first.
    Coroutine WaitForMessage(std::function<void(Callback_t)> i_Show);
    std::string DesignEventUserKind() const;
    std::string PlayerLevelText() const;
    std::string SceneryIdText() const;

    // Match state.
    const ksTDScenery* m_Scenery = nullptr;
    // Plain pointers: clearing this list or m_TargetSequence destroys no target, and destroying a
    // target leaves its entries here pointing at nothing valid.
    std::vector<ksTargetObject*> m_Targets;
    std::vector<ksTargetObject*> m_TargetSequence;
    std::vector<float> m_TargetDistances;
    ksTargetObject* m_ActiveTarget = nullptr;
    ksShot* m_Shot = nullptr;
    std::string m_ReplayFilename;
    std::shared_ptr<ksReplay> m_Replay;
    // A read-only view for playing back a turn, whereas m_RecordedTurnReplay is writable. Neither
    // keeps its turn alive, so both must be dropped or set again when the replay that owns the
    // turn is replaced.
    const ksTurnReplay* m_TurnReplay = nullptr;
    std::shared_ptr<ksReplay> m_RecoredReplay;
    std::vector<ksReplayKeyPoint> m_TickPool;
    ksTurnReplay* m_RecordedTurnReplay = nullptr;
    int m_CurrentReplayTick = 0;
    CoroutineHandle m_RecordingRoutine;
    int m_NumRounds = 0;
    int m_CurrentRound = 0;
    // Kept apart from m_CurrentRound because a match against an opponent has more turns than
    // rounds.
    int m_TurnIndex = 0;
    int m_NumPlayerShots = 0;
    int m_NumOpponentShots = 0;
    bool m_PlayerStarts = true;
    // Starts at the largest finite float, so no real distance compares greater until one is set.
    float m_CurrentDistance = 3.4028235e38f;
    float m_TurnDuration = 0.0f;
    float m_TurnTimer = 0.0f;
    bool m_UpdateTimer = false;
    // Tells whether recording is running now; m_RecordMatch tells whether this match is to be
    // recorded at all, and can be true between turns while this is false.
    bool m_IsRecording = false;
    bool m_RecordMatch = false;
    bool m_HasOpponent = false;
    bool m_InfiniteTime = false;
    bool m_IsTraining = false;
    bool m_IsTutorial = false;
    bool m_MatchLeft = false;
    bool m_Playing = false;
    // Starts true, so a replay counts as valid until some step finds otherwise and clears this.
    bool m_ReplayValid = true;
    bool m_QuittingMatch = false;
    WeakRef<ksUIPanel> m_Pnl_Loading;
    WeakRef<ksUIPanel> m_Pnl_LoadingMenu;
    WeakRef<ksUIPanel> m_Pnl_LoadingMatch;
    std::string m_PlayerWeaponId;
    int m_PlayerWeaponPrecisionStep = 0;
    int m_PlayerWeaponRangeStep = 0;
    int m_PlayerWeaponZoomStep = 0;
    int m_PlayerWeaponReliabilityStep = 0;
    int m_PlayerWeaponTimeStep = 0;
    std::string m_OpponentWeaponId;
    int m_OpponentWeaponPrecisionStep = 0;
    int m_OpponentWeaponRangeStep = 0;
    int m_OpponentWeaponZoomStep = 0;
    int m_OpponentWeaponReliabilityStep = 0;
    int m_OpponentWeaponTimeStep = 0;
    // IsValidRoundIndex compares with m_NumRounds, not with the size of a list, so all six
    // per-round lists need at least m_NumRounds entries before they are indexed.
    std::vector<float> m_PlayerScores;
    std::vector<float> m_OpponentScores;
    // Stored separately from the per-round scores, so changing a round doesn't alter the total
    // unless the writer updates both.
    float m_PlayerTotalScore = 0.0f;
    float m_OpponentTotalScore = 0.0f;
    // A std::vector<bool> packs its entries into bits and has no real bool to refer to, so the
    // getters' bool outputs must receive copied values.
    std::vector<bool> m_PlayerHit;
    std::vector<bool> m_OpponentHit;
    std::vector<bool> m_PlayerPerfectHit;
    std::vector<bool> m_OpponentPerfectHit;

    std::string m_SetupError;
    std::function<float()> m_TurnOrderDraw;
    bool m_SceneryLoaded = false;
    bool m_InstructionsPressed = false;
    CoroutineHandle m_TurnRoutine;
    ScopedConnection m_ShotConnection;
    ScopedConnection m_TutorialEndConnection;
    // Held as a group so the panels' connections can be dropped together by clearing the list,
    // leaving the separately held shot and tutorial connections in place.
    std::vector<ScopedConnection> m_PanelConnections;
    EventToken m_AppPausedToken;
    EventToken m_AppUnpausedToken;
    EventToken m_AppleRevokedToken;
    ScopedConnection m_SceneLoadedConnection;
};
