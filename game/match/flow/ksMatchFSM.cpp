/*
 * Runs a shooting match as a state machine: it loads the range, sets up targets, weapons and
 * panels, alternates the turns round by round and hands the results to the end-of-match scene. The
 * player's shots are scored by the simulation and, in a ranked match, recorded as key points; the
 * opponent's turns play back such a recording. Both turns share one rig, one clock and the
 * per-round arrays indexed by m_TurnIndex. Setup must spawn the targets before it sizes rounds and
 * results from them. m_QuittingMatch marks a scene change under way and blocks a second one.
 */
#include "game/match/flow/ksMatchFSM.h"

#include "base/Invariant.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/gamedata/catalogue/ballistics/ksTDSpeed.h"
#include "game/gamedata/catalogue/weapons/ksTDRange.h"
#include "game/match/shooting/ksShotResults.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/core/math/MathUtils.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/devtools/panels/ksPnlDebugGame.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/constants/ApplicationSettings.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/constants/Tutorial.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/gamedata/ksPlayFabStatistics.h"
#include "game/gamedata/ksPlayFabTitleData.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksMatchResultsModule.h"
#include "game/gamedata/modules/ksOpponentModule.h"
#include "game/gamedata/modules/ksPlayerModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapon.h"
#include "game/gamedata/rules/PlayerLevel.h"
#include "game/gamedata/rules/WeaponUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/match/hud/panels/ksPnlInput.h"
#include "game/match/hud/panels/ksPnlOverlay.h"
#include "game/match/hud/panels/ksPnlPauseButton.h"
#include "game/match/hud/panels/ksPnlPauseMenu.h"
#include "game/match/hud/panels/ksPnlPlayer.h"
#include "game/match/hud/panels/ksPnlPrize.h"
#include "game/match/hud/panels/ksPnlShotHelp.h"
#include "game/match/hud/panels/ksPnlShotHint.h"
#include "game/match/hud/panels/ksPnlShotTimer.h"
#include "game/match/hud/panels/ksPnlTutorial.h"
#include "game/match/hud/panels/ksPnlTutorialEnd.h"
#include "game/match/presentation/MatchTextUtils.h"
#include "game/match/replay/ReplayUtils.h"
#include "game/match/replay/ksReplay.h"
#include "game/match/replay/ksReplayKeyPoint.h"
#include "game/match/rig/ksCameraControl.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/replay/ksTurnReplay.h"
#include "game/match/shooting/ksShot.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/assets/ksAssetUtils.h"
#include "game/presentation/attribution/AdjustHelper.h"
#include "game/presentation/audio/SfxPlayer.h"
#include "game/presentation/facebook/FacebookManager.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"

#include <algorithm>
#include <cmath>

using namespace Kestrune;

namespace
{
// Compared with squared lengths: about 1e-10 here means that placements closer than roughly 1e-5
// units count as the same.
constexpr float s_SamePlacementEpsilon = 9.99999944e-11f;
std::string EndMatchScene() { return SceneName::GetSceneName(GameScene::EndMatch); }

std::string VectorText(Vector3 i_Value)
{
    return "(" + Invariant::FormatFixed(i_Value.x, 2) + ", " + Invariant::FormatFixed(i_Value.y, 2) + ", " +
           Invariant::FormatFixed(i_Value.z, 2) + ")";
}

template <typename T>
T* Module()
{
    return GameModulesManager::GetModuleMain<T>();
}
}

ksMatchFSM::ksMatchFSM() = default;
ksMatchFSM::~ksMatchFSM() = default;

// ---------------------------------------------------------------------------------------
// Creation and subscriptions

void ksMatchFSM::Awake()
{
    ksGameFSM<ksMatchFSMState>::Awake();
    m_Pnl_Loading = ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Loading);
    m_Pnl_LoadingMenu = ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_LoadingMenu);
    m_Pnl_LoadingMatch = ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_LoadingMatch);
    // The rig does not react until a player turn opens the input; m_Playing starts out false by
    // the same call.
    SetPlayerControlEnabled(false);
    SceneObject* shotObject = SceneObject::Create("Shot");
    shotObject->transform().localPosition = Vector3::zero();
    shotObject->transform().localRotation = Quaternion::identity();
    m_Shot = shotObject->AddComponent<ksShot>();
    // One replay serves the whole match; StartRecording adds a turn to it for each recorded player
    // turn.
    m_RecoredReplay = std::make_shared<ksReplay>();
    // Key points made in advance for the recording to draw on. GetNewKeyPoint makes a fresh one
    // when the pool has run dry, so its size is no limit on the length of a turn.
    m_TickPool.resize(s_TickPoolSize);
    // The match's panels start closed. BeginPlay and the turns open them later through their
    // groups.
    for (ksUIPanel* panel : std::initializer_list<ksUIPanel*>{
             m_Pnl_Input.Get(), m_Pnl_ShotTimer.Get(), m_Pnl_Prize.Get(), m_Pnl_PauseMenu.Get(), m_Pnl_PauseButton1.Get(),
             m_Pnl_PauseButton2.Get(), m_Pnl_Player.Get(), m_Pnl_Opponent.Get(), m_Pnl_ShotHint.Get(), m_Pnl_ShotHelp.Get(),
             m_Pnl_Overlay.Get(), m_Pnl_Tutorial.Get(), m_Pnl_TutorialEnd.Get(), m_Pnl_DebugGame.Get()})
        if (panel)
            ksUI::Close(panel);
}

void ksMatchFSM::OnEnable()
{
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        // The handlers capture this object, so the tokens are kept for OnDisable, which must
        // unsubscribe them before the object goes away.
        m_AppPausedToken = pause->onApplicationPausedEvent().Subscribe([this] { OnAppPaused(); });
        m_AppUnpausedToken = pause->onApplicationUnpausedEvent().Subscribe([this](float i_Seconds) { OnAppUnpaused(i_Seconds); });
    }
    m_AppleRevokedToken = AppleSignIn::Subscribe_onCredentialsRevokedEventMain(
        [this](const std::string& i_Text) { OnAppleSignInCredentialsRevoked(i_Text); });
}

void ksMatchFSM::OnDisable()
{
    // The pause manager is looked up again because it may already be gone by now. The tokens are
    // reset in either case, so no old token is used after a later enable.
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        pause->onApplicationPausedEvent().Unsubscribe(m_AppPausedToken);
        pause->onApplicationUnpausedEvent().Unsubscribe(m_AppUnpausedToken);
    }
    AppleSignIn::Unsubscribe_onCredentialsRevokedEventMain(m_AppleRevokedToken);
    m_AppPausedToken = {};
    m_AppUnpausedToken = {};
    m_AppleRevokedToken = {};
}

void ksMatchFSM::OnAppUnpaused(float i_Seconds)
{
    // An absence longer than the limit restarts the whole session instead of going on with the
    // match; one of exactly the limit still goes on.
    if (i_Seconds > ApplicationSettings::s_MaxInactivityTime)
        ksSessionManager::RestartMain();
}

void ksMatchFSM::OnAppleSignInCredentialsRevoked(const std::string& /*i_Text*/)
{
    int32_t value = 0;
    // Only a player whose stored login is the Apple one is affected. The setting is cleared before
    // the restart, so that the new session does not read it as still active.
    if (GameSettings::TryGetIntMain(Settings::s_LoginWithApple, value) && value == 1)
    {
        GameSettings::SetIntMain(Settings::s_LoginWithApple, 0);
        ksSessionManager::RestartMain();
    }
}

// ---------------------------------------------------------------------------------------
// LoadScene

Coroutine ksMatchFSM::LoadScene_Enter()
{
    Log::Info("[ksMatchFSM] === Load Scene ===");
    InitScenery();
    // Loading runs as a coroutine of its own that also ends when there is no range or its scene
    // cannot be loaded. Setup is then reached all the same: it aborts a match without a range and
    // plays on when only the scene is absent.
    CoroutineHandle load = StartCoroutine(LoadSceneryRoutine());
    co_await WaitForRoutine(load);
    m_Fsm->ChangeState(ksMatchFSMState::Setup);
}

void ksMatchFSM::InitScenery()
{
    // Reset first, so that the pointer stays null without a match module or title data. Later
    // steps test it rather than looking the range up again.
    m_Scenery = nullptr;
    const ksMatchModule* match = Module<ksMatchModule>();
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    if (match && titleData)
        m_Scenery = titleData->sceneries().GetScenery(match->sceneryId());
}

Coroutine ksMatchFSM::LoadSceneryRoutine()
{
    if (!m_Scenery)
    {
        Log::Error("[ksMatchFSM] Can't find ksMatchModule. Match cannot start.");
        co_return;
    }
    const std::string sceneName = m_Scenery->sceneName();
    Engine& engine = Engine::Get();
    m_SceneryLoaded = false;
    // Connected, with the flag already lowered, before the load is requested. A scene that
    // finishes during the request is then not missed, which would leave the wait below without an
    // end.
    m_SceneLoadedConnection = engine.onSceneLoaded.Connect([this, sceneName](Scene* i_Scene, LoadSceneMode) {
        // Compared by name, because the engine reports other scenes through the same event.
        if (i_Scene && i_Scene->name() == sceneName)
            m_SceneryLoaded = true;
    });
    // Loaded additively, so that the match scene with this state machine and its panels stays
    // beside the scenery.
    if (!engine.LoadScene(sceneName, LoadSceneMode::Additive))
    {
        // A range whose scene the build does not hold still has its targets to shoot at.
        Log::Error("[ksMatchFSM] Can't load the scene " + sceneName + " of range " + m_Scenery->id() + ".");
        m_SceneLoadedConnection.Disconnect();
        co_return;
    }
    auto loaded = [this] { return m_SceneryLoaded; };
    co_await WaitUntil(loaded);
    m_SceneLoadedConnection.Disconnect();
}

// ---------------------------------------------------------------------------------------
// Setup

Coroutine ksMatchFSM::Setup_Enter()
{
    Log::Info("[ksMatchFSM] === Setup ===");
    // The order matters. The game mode decides whether there is an opponent, which most of the
    // steps below ask. SpawnTargets fills the sequence that InitRoundCounter counts, and
    // InitResults and the score plates are sized from that count: a sequence of five targets gives
    // five rounds and five score entries.
    InitGameMode();
    SpawnTargets();
    InitRoundCounter();
    if (m_NumRounds <= 0)
    {
        AbortMatch(m_Scenery ? "[ksMatchFSM] Range " + m_Scenery->id() + " has no target placements. Match cannot start."
                             : "[ksMatchFSM] No range to play. Match cannot start.");
        co_return;
    }
    InitResults();
    InitReplayData();
    InitPlayerWeapon();
    InitOpponentWeapon();
    InitPrizePanel();
    InitPlayerPanel();
    InitOpponentPanel();
    InitPausePanel();
    InitDebugPanel();
    // Decided once here, so the same side opens each round of the match.
    ComputeTurnOrder();
    if (ksPlayer* player = m_Player.Get())
        player->SetVisible(false);
    SetMultiTouchEnabled(true);
    NotifyMatchSetup();
    // The loading panels close only after the panels behind them are filled, which keeps
    // half-filled plates out of sight.
    ShowLoading(UIPanelId::s_PnlId_Loading, false);
    ShowLoading(UIPanelId::s_PnlId_LoadingMatch, false);
    co_await NextFrame{};
    m_Fsm->ChangeState(ksMatchFSMState::BeginPlay);
}

void ksMatchFSM::AbortMatch(const std::string& i_Reason)
{
    // The first round would read a distance that does not exist: nothing can be played, so
    // the match hands nothing over and the player goes back to the menu.
    m_SetupError = i_Reason;
    Log::Error(i_Reason);
    ShowLoading(UIPanelId::s_PnlId_LoadingMatch, false);
    ShowLoading(UIPanelId::s_PnlId_LoadingMenu, true);
    // With a scene change already under way the reason is still logged, but no second load is
    // requested.
    if (m_QuittingMatch)
        return;
    m_QuittingMatch = true;
    Engine::Get().LoadScene(SceneName::GetSceneName(GameScene::MainMenu));
}

void ksMatchFSM::InitGameMode()
{
    const ksMatchModule* match = Module<ksMatchModule>();
    // Training wins when both flags are set, and a match that is neither is ranked; so is one
    // without a match module. Only a ranked match has an opponent, a turn clock and a recording.
    const bool training = match && match->isTraining();
    const bool tutorial = match && match->isTutorial() && !training;
    const bool ranked = !training && !tutorial;
    m_RecordMatch = ranked;
    m_HasOpponent = ranked;
    m_InfiniteTime = !ranked;
    m_IsTraining = training;
    m_IsTutorial = tutorial;
}

// Builds the mapping from round to target and distance. m_TargetSequence and m_TargetDistances
// hold one entry per playable placement, and the sequence may name the same object several times.
// m_Targets holds each spawned object once, which is why the old objects are destroyed through it.
// Two equal placements followed by a different one give three rounds but two objects.
void ksMatchFSM::SpawnTargets()
{
    const ksTargetObject* targetTemplate = m_TargetTemplate.Get();
    if (!targetTemplate)
        Log::Error("[ksMatchFSM] Target template is missing.");
    // Has to come before the clearing: it takes the active target away from the shot and the
    // plates while the old objects still exist, so none of them is left with a pointer to a
    // destroyed one.
    SetTargetActive(-1);
    m_TargetSequence.clear();
    m_TargetDistances.clear();
    for (ksTargetObject* target : m_Targets)
        if (target)
            Object::Destroy(target->gameObject());
    m_Targets.clear();
    SceneObject* parent = SceneObject::Find("Targets");
    if (!parent)
        parent = SceneObject::Create("Targets");
    if (!m_Scenery)
    {
        Log::Error("[ksMatchFSM] Invalid scenery, can't spawn targets.");
        return;
    }
    const ksPlayFabTitleData* titleData = ksPlayFabManager::titleDataMain();
    for (int i = 0; i < m_Scenery->sceneryTargetCount(); ++i)
    {
        const ksTDSceneryTarget* placement = m_Scenery->GetSceneryTarget(i);
        // A placement that cannot be read is skipped and the later ones move up. A round's index
        // is therefore a position in the sequence, not the index of its placement.
        if (!placement)
            continue;
        const ksTDSceneryTarget* previous = i > 0 ? m_Scenery->GetSceneryTarget(i - 1) : nullptr;
        ksTargetObject* target = nullptr;
        // A placement that repeats the one directly before it, in target, position and scale,
        // reuses that object, so its earlier holes can stay with it. Only the direct predecessor
        // counts: A, B, A spawns three objects.
        if (previous && !m_TargetSequence.empty() && previous->targetId() == placement->targetId() &&
            (placement->position() - previous->position()).sqrMagnitude() < s_SamePlacementEpsilon &&
            (placement->scale() - previous->scale()).sqrMagnitude() < s_SamePlacementEpsilon)
            target = m_TargetSequence.back();
        else if (targetTemplate)
        {
            // Placed while it has no parent, so that the placement's position is taken as a world
            // position; it joins the common parent afterwards.
            SceneObject* object = SceneObject::Instantiate(*targetTemplate->gameObject(), nullptr);
            object->SetName("Target_" + std::to_string(i));
            object->transform().localPosition = placement->position();
            object->transform().localRotation = Quaternion::identity();
            // The placement's scale multiplies the template's own: 2 in the template and 1.5 in
            // the placement give 3. The depth keeps the template's value.
            Vector3 scale = object->transform().localScale;
            scale.x *= placement->scale().x;
            scale.y *= placement->scale().y;
            object->transform().localScale = scale;
            object->SetParent(parent, true);
            target = object->GetComponent<ksTargetObject>();
            if (target)
            {
                target->SetAppliedScale(placement->scale().x);
                // The z of a placement is its shooting distance. The same value goes into
                // m_TargetDistances, from which the round's messages take it.
                target->SetReferenceDistance(placement->position().z);
                // A target without a catalogue record is still spawned and played with the
                // template's own picture, points and sounds.
                const ksTDTarget* record = titleData ? titleData->targets().GetTarget(placement->targetId()) : nullptr;
                if (record)
                {
                    target->SetId(record->id());
                    auto texture = [](const std::string& i_Name) -> std::shared_ptr<Texture> {
                        return i_Name.empty() ? nullptr : ksAssetUtils::GetAsset<Texture>(s_TargetBundleNames, i_Name);
                    };
                    // Only a texture that was found replaces the template's.
                    if (auto diffuse = texture(record->pictureName() + "_dif"))
                        target->SetTexture(diffuse);
                    if (auto mask = texture(record->pictureName() + "_mask"))
                        target->SetMask(mask);
                    if (!record->hitAudioSfxName().empty())
                        target->SetHitSfx(ksAssetUtils::GetAsset<AudioClip>("targets_audio", record->hitAudioSfxName()));
                    target->SetNumRanges(record->rangeCount());
                    for (int r = 0; r < record->rangeCount(); ++r)
                        if (const ksTDTargetRange* range = record->GetRange(r))
                            target->SetRange(r, range->minPoints(), range->maxPoints(), range->shootTextId());
                    target->SetNumZones(record->zoneCount());
                    for (int z = 0; z < record->zoneCount(); ++z)
                        if (const ksTDTargetZone* zone = record->GetZone(z))
                            target->SetZone(z, zone->color(), zone->points());
                    target->SetDecimalPoints(record->decimalPoints());
                }
                else if (titleData)
                    Log::Error("[ksMatchFSM] Can't find title data for target " + placement->targetId() + ".");
                m_Targets.push_back(target);
            }
            // Spawned hidden; SetTargetActive shows it when its turn comes.
            object->SetActive(false);
        }
        // Without an object neither list grows. Both must keep the same length, because one index
        // reads both.
        if (!target)
            continue;
        m_TargetSequence.push_back(target);
        m_TargetDistances.push_back(placement->position().z);
    }
}

// Shows the target of one turn and hides the others. An index outside the sequence, such as -1,
// leaves none active. The shot and both plates are told in either case, so they do not go on using
// the previous target.
void ksMatchFSM::SetTargetActive(int i_Index)
{
    // Hidden before the chosen one is shown, not after: the sequence may hold the same object
    // twice, and hiding the other entries last would hide it again.
    for (ksTargetObject* target : m_TargetSequence)
        if (target)
            target->gameObject()->SetActive(false);
    ksTargetObject* active = i_Index >= 0 && static_cast<size_t>(i_Index) < m_TargetSequence.size()
                                 ? m_TargetSequence[static_cast<size_t>(i_Index)]
                                 : nullptr;
    if (active)
        active->gameObject()->SetActive(true);
    m_ActiveTarget = active;
    if (m_Shot)
        m_Shot->SetActiveTarget(active);
    for (ksPnlPlayer* plate : {m_Pnl_Player.Get(), m_Pnl_Opponent.Get()})
    {
        if (!plate)
            continue;
        plate->SetTarget(active ? active->assignedSprite() : nullptr);
        plate->SetTargetReferenceSize(active ? active->referenceSize() : 0);
    }
}

void ksMatchFSM::InitRoundCounter()
{
    // One round per entry of the sequence. The current round is 0 until BeginRound raises it to 1.
    m_NumRounds = static_cast<int>(m_TargetSequence.size());
    m_CurrentRound = 0;
}

void ksMatchFSM::InitResults()
{
    // The arrays are sized for the whole match at once, so rounds not yet played read as zero
    // points and no hit. A match left early is handed over in that form.
    const size_t n = static_cast<size_t>(std::max(m_NumRounds, 0));
    m_PlayerScores.assign(n, 0.0f);
    m_OpponentScores.assign(n, 0.0f);
    m_PlayerHit.assign(n, false);
    m_OpponentHit.assign(n, false);
    m_PlayerPerfectHit.assign(n, false);
    m_OpponentPerfectHit.assign(n, false);
    m_PlayerTotalScore = 0.0f;
    m_OpponentTotalScore = 0.0f;
}

void ksMatchFSM::InitReplayData()
{
    if (!m_HasOpponent)
        return;
    if (const ksOpponentModule* opponent = Module<ksOpponentModule>())
    {
        // The replay pointer is shared with the opponent module, which keeps the recording alive
        // as long as this match refers to it.
        m_ReplayFilename = opponent->replayFileName();
        m_Replay = opponent->replay();
    }
}

namespace
{
void LogWeapon(const std::string& i_Side, const std::string& i_Id, int i_Precision, int i_Range, int i_Zoom, int i_Reliability,
               int i_Time)
{
    Log::Info("[" + i_Side + "] Weapon Id: " + i_Id);
    Log::Info("[" + i_Side + "] Weapon Precision Step: " + std::to_string(i_Precision));
    Log::Info("[" + i_Side + "] Weapon Range Step: " + std::to_string(i_Range));
    Log::Info("[" + i_Side + "] Weapon Zoom Step: " + std::to_string(i_Zoom));
    Log::Info("[" + i_Side + "] Weapon Reliability Step: " + std::to_string(i_Reliability));
    Log::Info("[" + i_Side + "] Weapon Time Step: " + std::to_string(i_Time));
}
}

void ksMatchFSM::InitPlayerWeapon()
{
    const ksMatchModule* match = Module<ksMatchModule>();
    // The weapon comes from the match and its upgrade steps from what the player owns; a weapon
    // that is not among the owned ones is played with step 0 throughout.
    m_PlayerWeaponId = match ? match->weaponId() : s_WeaponId_Default;
    const ksPDPlayerWeapon* owned = WeaponUtils::GetPDPlayerWeapon(m_PlayerWeaponId);
    m_PlayerWeaponPrecisionStep = owned ? owned->precisionStep() : 0;
    m_PlayerWeaponRangeStep = owned ? owned->rangeStep() : 0;
    m_PlayerWeaponZoomStep = owned ? owned->zoomStep() : 0;
    m_PlayerWeaponReliabilityStep = owned ? owned->reliabilityStep() : 0;
    m_PlayerWeaponTimeStep = owned ? owned->timeStep() : 0;
    LogWeapon("PLAYER", m_PlayerWeaponId, m_PlayerWeaponPrecisionStep, m_PlayerWeaponRangeStep, m_PlayerWeaponZoomStep,
              m_PlayerWeaponReliabilityStep, m_PlayerWeaponTimeStep);
}

void ksMatchFSM::InitOpponentWeapon()
{
    if (!m_HasOpponent)
        return;
    // Weapon and steps are those stored with the recording, not the opponent's present ones, so
    // that the recorded aim is played back with the weapon it was made with.
    if (const ksReplay* replay = m_Replay.get())
    {
        m_OpponentWeaponId = replay->weaponId();
        m_OpponentWeaponPrecisionStep = replay->weaponPrecisionStep();
        m_OpponentWeaponRangeStep = replay->weaponRangeStep();
        m_OpponentWeaponZoomStep = replay->weaponZoomStep();
        m_OpponentWeaponReliabilityStep = replay->weaponReliabilityStep();
        m_OpponentWeaponTimeStep = replay->weaponTimeStep();
    }
    LogWeapon("OPPONENT", m_OpponentWeaponId, m_OpponentWeaponPrecisionStep, m_OpponentWeaponRangeStep, m_OpponentWeaponZoomStep,
              m_OpponentWeaponReliabilityStep, m_OpponentWeaponTimeStep);
}

void ksMatchFSM::InitPrizePanel()
{
    // Nothing is at stake without an opponent; BeginPlay leaves the panel closed in that case too.
    if (m_HasOpponent)
        if (ksPnlPrize* prize = m_Pnl_Prize.Get())
            prize->SetPrize(m_Scenery ? m_Scenery->prize() : 0);
}

void ksMatchFSM::InitPlayerPanel()
{
    ksPnlPlayer* plate = m_Pnl_Player.Get();
    if (!plate)
        return;
    const ksPlayFabPlayerData* playerData = ksPlayFabManager::playerDataMain();
    plate->SetPlayerName(playerData ? playerData->playerName().playerName() : ksPlayFabManager::userDisplayNameMain());
    const ksPlayerModule* playerModule = Module<ksPlayerModule>();
    plate->SetProfilePicture(playerModule && playerModule->playerIcon() ? Sprite::Create(playerModule->playerIcon()) : nullptr);
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    // Without statistics the player counts as level 1 with no experience, and the experience bar
    // still gets a valid goal for that level.
    const int level = statistics ? statistics->level() : 1;
    plate->SetXP(level, statistics ? statistics->xpPoints() : 0, PlayerLevel::ComputeNextLevelXp(level));
    // Needs the final number of rounds, since the plate makes its score entries from it. Later
    // calls address those entries by turn index.
    plate->SetupScores(m_NumRounds);
    plate->SetTotalScore(0.0f);
    plate->SetTarget(nullptr);
    plate->HideTargetInspector();
    // The plate of the side whose turn it is becomes opaque; until then both stay in the
    // background.
    plate->SetVisibilityMode(VisibilityMode::eTransparent);
}

void ksMatchFSM::InitOpponentPanel()
{
    ksPnlPlayer* plate = m_Pnl_Opponent.Get();
    if (!m_HasOpponent || !plate)
        return;
    const ksOpponentModule* opponent = Module<ksOpponentModule>();
    plate->SetPlayerName(opponent ? opponent->displayName() : std::string());
    plate->SetProfilePicture(opponent ? opponent->profileImageUrl() : std::string());
    const int level = opponent ? opponent->level() : 0;
    plate->SetXP(level, opponent ? opponent->xpPoints() : 0, PlayerLevel::ComputeNextLevelXp(level));
    plate->SetupScores(m_NumRounds);
    plate->SetTotalScore(0.0f);
    plate->SetTarget(nullptr);
    plate->HideTargetInspector();
    plate->SetVisibilityMode(VisibilityMode::eTransparent);
}

void ksMatchFSM::InitPausePanel()
{
    if (ksPnlPauseMenu* menu = m_Pnl_PauseMenu.Get())
    {
        // The connections are appended to a list that is not emptied here, so this must run once
        // per match: a second run would deliver each selection twice.
        m_PanelConnections.push_back(menu->onResumeSelectedEvent().Connect(this, &ksMatchFSM::OnGameResumed));
        m_PanelConnections.push_back(menu->onQuitSelectedEvent().Connect(this, &ksMatchFSM::OnGameQuit));
    }
    for (ksPnlPauseButton* button : {m_Pnl_PauseButton1.Get(), m_Pnl_PauseButton2.Get()})
        if (button)
            m_PanelConnections.push_back(button->onPauseSelectedEvent().Connect(this, &ksMatchFSM::OnGamePaused));
}

void ksMatchFSM::InitDebugPanel()
{
    ksPnlDebugGame* debug = m_Pnl_DebugGame.Get();
    if (!debug)
        return;
    // Ranked matches show the name of the opponent's recording, the others a fixed text, as they
    // have none.
    debug->SetReplayName(m_HasOpponent ? m_ReplayFilename : "No Replay Loaded");
    m_PanelConnections.push_back(debug->onWinRequestedEvent().Connect(this, &ksMatchFSM::OnDebugWinRequested));
    m_PanelConnections.push_back(debug->onDrawRequestedEvent().Connect(this, &ksMatchFSM::OnDebugDrawRequested));
    m_PanelConnections.push_back(debug->onLoseRequestedEvent().Connect(this, &ksMatchFSM::OnDebugLoseRequested));
}

void ksMatchFSM::ComputeTurnOrder()
{
    // Alone, the player opens each round, and EndPlayerTurn then closes it without an opponent
    // turn.
    if (!m_HasOpponent)
    {
        m_PlayerStarts = true;
        return;
    }
    // The draw can be supplied from outside, which makes the order predictable; otherwise it is
    // random. Below 0.5 the player starts: 0.49 gives the player the first turn, 0.5 the opponent.
    const float draw = m_TurnOrderDraw ? m_TurnOrderDraw() : Random::Range(0.0f, 1.0f);
    m_PlayerStarts = draw < 0.5f;
}

// ---------------------------------------------------------------------------------------
// Analytics

std::string ksMatchFSM::DesignEventUserKind() const
{
    const ksUserLoginModule* login = Module<ksUserLoginModule>();
    // Without a login module the player counts as existing.
    return login && login->isNewUser() ? "New" : "Existing";
}

std::string ksMatchFSM::PlayerLevelText() const
{
    const ksPlayFabStatistics* statistics = ksPlayFabManager::statisticsMain();
    return std::to_string(statistics ? statistics->level() : 1);
}

std::string ksMatchFSM::SceneryIdText() const { return m_Scenery ? m_Scenery->id() : std::string(); }

void ksMatchFSM::NotifyMatchSetup()
{
    if (!m_IsTutorial)
        return;
    // The tutorial reports its progress as numbered steps: this one at setup, the next at the
    // first press after the instructions, then the shot and finally the completion.
    GA::NewDesignEventMain({s_AnalyticsEventCategory_Tutorial, Tutorial::s_Step2, DesignEventUserKind()});
    AdjustHelper::NewSimpleEventMain("TUT_Start", "");
    FacebookManager::LogAppEventUniqueMain("TUT_Start", nullptr);
}

void ksMatchFSM::NotifyTutorialStarted()
{
    GA::NewDesignEventMain({s_AnalyticsEventCategory_Tutorial, Tutorial::s_Step3, DesignEventUserKind()});
}

void ksMatchFSM::NotifyPlayerShot()
{
    if (m_IsTutorial)
        GA::NewDesignEventMain({s_AnalyticsEventCategory_Tutorial, Tutorial::s_Step4, DesignEventUserKind()});
}

void ksMatchFSM::NotifyTutorialCompleted()
{
    GA::NewDesignEventMain({s_AnalyticsEventCategory_Tutorial, Tutorial::s_Step5, DesignEventUserKind()});
}

void ksMatchFSM::NotifyPauseResume()
{
    GA::NewDesignEventMain({s_AnalyticsEventCategory_Single, s_AnalyticsEventGroup_Pause, "Continue", PlayerLevelText(), SceneryIdText()});
}

void ksMatchFSM::NotifyPauseQuit()
{
    GA::NewDesignEventMain({s_AnalyticsEventCategory_Single, s_AnalyticsEventGroup_Pause, "Quit", PlayerLevelText(), SceneryIdText()});
}

// ---------------------------------------------------------------------------------------
// BeginPlay, rounds

Coroutine ksMatchFSM::BeginPlay_Enter()
{
    Log::Info("[ksMatchFSM] === Begin Play ===");
    ClearAllGroups();
    co_await WaitForSeconds(s_InitialWaitTime);
    std::vector<ksUIPanel*> plates = {m_Pnl_Player.Get()};
    if (m_HasOpponent)
        plates.push_back(m_Pnl_Opponent.Get());
    // Each kind of panel gets a group of its own, so that one can later be changed without closing
    // the rest. The overlay has to be open before the first turn, because the turn messages play
    // in it.
    SwitchPanels(UIGroup::Group_0, plates);
    // Training has its own pause button and a ranked match the other one. The tutorial shows
    // neither.
    if (m_IsTraining)
        SwitchPanels(UIGroup::Group_1, m_Pnl_PauseButton2.Get());
    else if (!m_IsTutorial)
        SwitchPanels(UIGroup::Group_1, m_Pnl_PauseButton1.Get());
    if (m_HasOpponent)
        SwitchPanels(UIGroup::Group_2, m_Pnl_Prize.Get());
    SwitchPanels(UIGroup::Group_3, m_Pnl_Overlay.Get());
    co_await NextFrame{};
    m_Fsm->ChangeState(ksMatchFSMState::BeginRound);
}

Coroutine ksMatchFSM::BeginRound_Enter()
{
    Log::Info("[ksMatchFSM] === Begin Round ===");
    // The round is counted from 1 for the messages, the turn index from 0 for the arrays: the
    // third round has m_CurrentRound 3 and m_TurnIndex 2. The tutorial does not advance; it
    // repeats turn 0 as round 1 until the player scores.
    if (m_IsTutorial)
    {
        m_CurrentRound = 1;
        m_TurnIndex = 0;
    }
    else
    {
        m_TurnIndex = m_CurrentRound;
        ++m_CurrentRound;
    }
    // Outside the list the previous distance is kept rather than reading past its end.
    if (m_TurnIndex >= 0 && static_cast<size_t>(m_TurnIndex) < m_TargetDistances.size())
        m_CurrentDistance = m_TargetDistances[static_cast<size_t>(m_TurnIndex)];
    co_await NextFrame{};
    m_Fsm->ChangeState(m_PlayerStarts ? ksMatchFSMState::PlayerTurn : ksMatchFSMState::OpponentTurn);
}

Coroutine ksMatchFSM::EndRound_Enter()
{
    Log::Info("[ksMatchFSM] === End Round ===");
    co_await NextFrame{};
    // m_CurrentRound already counts the round just played, so with three rounds the match goes on
    // after 1 and 2 and ends after 3. The tutorial does not end here but through EndPlayerTurn.
    m_Fsm->ChangeState(m_IsTutorial || m_CurrentRound < m_NumRounds ? ksMatchFSMState::BeginRound : ksMatchFSMState::Results);
}

// Chooses what follows the player's turn. If the player opened the round, the opponent still has
// to shoot; if the player was second or is alone, the round is over. A tutorial ends as soon as
// its turn has brought points, and a miss there leads through EndRound back to the same turn.
void ksMatchFSM::EndPlayerTurn()
{
    if (m_PlayerStarts && m_HasOpponent)
        m_Fsm->ChangeState(ksMatchFSMState::OpponentTurn);
    else if (m_IsTutorial && m_PlayerTotalScore > 0.0f)
        m_Fsm->ChangeState(ksMatchFSMState::EndTutorial);
    else
        m_Fsm->ChangeState(ksMatchFSMState::EndRound);
}

// The mirror of EndPlayerTurn: the opponent's turn ends the round only when the player opened it.
void ksMatchFSM::EndOpponentTurn()
{
    m_Fsm->ChangeState(m_PlayerStarts ? ksMatchFSMState::EndRound : ksMatchFSMState::PlayerTurn);
}

// ---------------------------------------------------------------------------------------
// Results

namespace
{
// Adds up the rounds afresh instead of keeping a running total, so that setting a round twice
// replaces its score. With 9.5 and 8 the total is 17.5; setting the first round to 7 then gives
// 15, not 24.5.
float RoundedTotal(const std::vector<float>& i_Scores)
{
    float sum = 0.0f;
    for (float score : i_Scores)
        sum += score;
    return MathUtils::RoundFloat(sum);
}
}

void ksMatchFSM::SetPlayerResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    // An index outside the match changes nothing, neither the round nor the total.
    if (!IsValidRoundIndex(i_Index))
        return;
    const size_t i = static_cast<size_t>(i_Index);
    m_PlayerScores[i] = i_Score;
    m_PlayerTotalScore = RoundedTotal(m_PlayerScores);
    m_PlayerHit[i] = i_TargetHit;
    m_PlayerPerfectHit[i] = i_PerfectHit;
}

void ksMatchFSM::SetOpponentResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    if (!IsValidRoundIndex(i_Index))
        return;
    const size_t i = static_cast<size_t>(i_Index);
    m_OpponentScores[i] = i_Score;
    m_OpponentTotalScore = RoundedTotal(m_OpponentScores);
    m_OpponentHit[i] = i_TargetHit;
    m_OpponentPerfectHit[i] = i_PerfectHit;
}

// Stores the round first and then shows it, because the plate's total is read from the total that
// SetPlayerResults has just recomputed.
void ksMatchFSM::UpdatePlayerResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    SetPlayerResults(i_Index, i_Score, i_TargetHit, i_PerfectHit);
    if (ksPnlPlayer* plate = m_Pnl_Player.Get())
    {
        plate->SetScore(i_Index, i_Score);
        plate->SetTotalScore(m_PlayerTotalScore);
    }
}

void ksMatchFSM::UpdateOpponentResults(int i_Index, float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    SetOpponentResults(i_Index, i_Score, i_TargetHit, i_PerfectHit);
    if (ksPnlPlayer* plate = m_Pnl_Opponent.Get())
    {
        plate->SetScore(i_Index, i_Score);
        plate->SetTotalScore(m_OpponentTotalScore);
    }
}

bool ksMatchFSM::GetPlayerResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const
{
    // The outputs are set before the index is tested, so a caller that ignores a false return
    // reads a round without points or hits and not leftover values.
    o_Score = 0.0f;
    o_TargetHit = o_PerfectHit = false;
    if (!IsValidRoundIndex(i_Index))
        return false;
    const size_t i = static_cast<size_t>(i_Index);
    o_Score = m_PlayerScores[i];
    o_TargetHit = m_PlayerHit[i];
    o_PerfectHit = m_PlayerPerfectHit[i];
    return true;
}

bool ksMatchFSM::GetOpponentResults(int i_Index, float& o_Score, bool& o_TargetHit, bool& o_PerfectHit) const
{
    o_Score = 0.0f;
    o_TargetHit = o_PerfectHit = false;
    if (!IsValidRoundIndex(i_Index))
        return false;
    const size_t i = static_cast<size_t>(i_Index);
    o_Score = m_OpponentScores[i];
    o_TargetHit = m_OpponentHit[i];
    o_PerfectHit = m_OpponentPerfectHit[i];
    return true;
}

// A player who left loses whatever the totals are. Otherwise the totals decide, and an exact
// comparison is enough for a draw because both went through the same rounding.
ksMatchResult ksMatchFSM::ComputeResult() const
{
    if (m_MatchLeft)
        return ksMatchResult::eLose;
    if (m_PlayerTotalScore > m_OpponentTotalScore)
        return ksMatchResult::eWin;
    if (m_PlayerTotalScore < m_OpponentTotalScore)
        return ksMatchResult::eLose;
    return ksMatchResult::eDraw;
}

Coroutine ksMatchFSM::Results_Enter()
{
    Log::Info("[ksMatchFSM] === Results ===");
    co_await WaitForSeconds(s_InitialWaitTime);
    // The flag is shared with the callback rather than being a plain local variable. The overlay
    // may call back after this coroutine has been stopped, and it then still writes to memory that
    // exists.
    auto played = std::make_shared<bool>(false);
    auto done = [played] { *played = true; };
    // Training has no opponent and so no winner to announce.
    if (m_IsTraining)
        ShowEndTraningMessage(done);
    else
        ShowEndMatchMessage(ComputeResult(), done);
    auto hasPlayed = [played] { return *played; };
    co_await WaitUntil(hasPlayed);
    m_Fsm->ChangeState(ksMatchFSMState::EndPlay);
}

void ksMatchFSM::EndPlay_Enter()
{
    // When the player has quit, the results are already handed over and must not be written again.
    if (m_QuittingMatch)
        return;
    Log::Info("[ksMatchFSM] === End Play ===");
    // Filled before the scene change is requested, since the next scene takes its data from the
    // results module.
    FillMatchResultsModule();
    SetMultiTouchEnabled(false);
    ExitTo(EndMatchScene());
}

// Copies the match into the module that outlives this scene. The normal end, quitting and the
// completed tutorial all come through here, so it must cope with rounds that were not played:
// those go over as zero points and no hit.
void ksMatchFSM::FillMatchResultsModule()
{
    ksMatchResultsModule* results = Module<ksMatchResultsModule>();
    if (!results)
        return;
    // Emptied first, so nothing of an earlier match remains, such as a player replay that this
    // match does not supply.
    results->Clear();
    if (const ksPlayer* player = m_Player.Get())
        results->SetCategory(player->weaponCategory());
    results->SetSceneryId(SceneryIdText());
    results->SetPlayerWeapon(m_PlayerWeaponId);
    results->SetOpponentWeapon(m_OpponentWeaponId);
    // The number of rounds is set before the rounds themselves, which are then addressed by index
    // below it.
    results->SetNumRounds(m_NumRounds);
    Log::Info("[ksMatchFSM] MatchResults - NumRounds: " + std::to_string(m_NumRounds));
    for (int i = 0; i < m_NumRounds; ++i)
    {
        const size_t r = static_cast<size_t>(i);
        results->SetPlayerResults(i, m_PlayerScores[r], m_PlayerHit[r], m_PlayerPerfectHit[r]);
        results->SetOpponentResults(i, m_OpponentScores[r], m_OpponentHit[r], m_OpponentPerfectHit[r]);
        Log::Info("[ksMatchFSM] MatchResults - Player - Round " + std::to_string(i) + " - Score: " +
                  Invariant::FormatFloat(m_PlayerScores[r]) + ", Hit: " + (m_PlayerHit[r] ? "true" : "false") +
                  ", Perfect: " + (m_PlayerPerfectHit[r] ? "true" : "false"));
        Log::Info("[ksMatchFSM] MatchResults - Opponent - Round " + std::to_string(i) + " - Score: " +
                  Invariant::FormatFloat(m_OpponentScores[r]) + ", Hit: " + (m_OpponentHit[r] ? "true" : "false") +
                  ", Perfect: " + (m_OpponentPerfectHit[r] ? "true" : "false"));
    }
    results->SetHasOpponent(m_HasOpponent);
    results->SetIsTraining(m_IsTraining);
    results->SetIsTutorial(m_IsTutorial);
    results->SetMatchLeft(m_MatchLeft);
    // A match left in the middle of a turn hands over that turn finished (sorted, derived), and
    // nothing is recorded into the handed-over replay afterwards.
    StopRecording();
    // Training and tutorial record nothing. Forced results clear m_ReplayValid, because the
    // recorded turns no longer belong to the scores; such a match goes over without a replay.
    if (m_RecordMatch && m_ReplayValid && m_RecoredReplay)
    {
        m_RecoredReplay->ProcessData();
        results->SetPlayerReplay(m_RecoredReplay);
    }
}

void ksMatchFSM::ExitTo(const std::string& i_SceneName)
{
    // The first exit wins. A later one, for instance a quit during the normal end, does not
    // replace the scene already being loaded.
    if (m_QuittingMatch)
        return;
    m_QuittingMatch = true;
    Engine::Get().LoadScene(i_SceneName, LoadSceneMode::Single);
}

// Switched on in Setup and off again before each hand-over to the end-of-match scene, so the
// setting does not carry over into the menus.
void ksMatchFSM::SetMultiTouchEnabled(bool i_Enabled)
{
    if (Engine* engine = Engine::Current())
        engine->uiEvents().SetMultiTouchEnabled(i_Enabled);
}

// ---------------------------------------------------------------------------------------
// Pause menu, tutorial end

void ksMatchFSM::OnGamePaused() { ShowPauseMenu(); }

void ksMatchFSM::OnGameResumed()
{
    HidePauseMenu();
    NotifyPauseResume();
}

void ksMatchFSM::OnGameQuit()
{
    HidePauseMenu();
    if (m_QuittingMatch)
        return;
    Log::Info("[ksMatchFSM] === Quit ===");
    // Set before the results are filled, because they copy this flag. It is what turns the match
    // into a loss, even for a player who was ahead.
    m_MatchLeft = true;
    ShowLoading(UIPanelId::s_PnlId_LoadingMenu, true);
    NotifyPauseQuit();
    FillMatchResultsModule();
    SetMultiTouchEnabled(false);
    ExitTo(EndMatchScene());
}

void ksMatchFSM::EndTutorial_Enter()
{
    // Connected on entering and disconnected on leaving, so that the panel can only complete the
    // tutorial from within this state.
    if (ksPnlTutorialEnd* panel = m_Pnl_TutorialEnd.Get())
        m_TutorialEndConnection = panel->onProceedSelectedEvent().Connect(this, &ksMatchFSM::EndTutorialOnProceed);
    SwitchPanels(UIGroup::Group_7, m_Pnl_TutorialEnd.Get());
}

void ksMatchFSM::EndTutorial_Exit()
{
    m_TutorialEndConnection.Disconnect();
    // The same group holds the instructions during a turn; clearing it here closes the closing
    // panel.
    ClearGroup(UIGroup::Group_7);
}

void ksMatchFSM::EndTutorialOnProceed() { m_Fsm->ChangeState(ksMatchFSMState::TutorialCompleted); }

void ksMatchFSM::TutorialCompleted_Enter()
{
    // Ends the tutorial as EndPlay ends a match, but without the Results state: there is no
    // outcome to announce.
    if (m_QuittingMatch)
        return;
    Log::Info("[ksMatchFSM] === Tutorial Completed ===");
    ShowLoading(UIPanelId::s_PnlId_LoadingMenu, true);
    NotifyTutorialCompleted();
    FillMatchResultsModule();
    SetMultiTouchEnabled(false);
    ExitTo(EndMatchScene());
}

// ---------------------------------------------------------------------------------------
// Forced results

void ksMatchFSM::ForcePlayerScore(float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    // Overwrites each round, also those already played and those still to come: 10 points over
    // three rounds give a total of 30.
    for (int i = 0; i < m_NumRounds; ++i)
        UpdatePlayerResults(i, i_Score, i_TargetHit, i_PerfectHit);
}

void ksMatchFSM::ForceOpponentScore(float i_Score, bool i_TargetHit, bool i_PerfectHit)
{
    for (int i = 0; i < m_NumRounds; ++i)
        UpdateOpponentResults(i, i_Score, i_TargetHit, i_PerfectHit);
}

// Rewrites both sides' rounds so that ComputeResult, which looks only at the totals, arrives at
// the wanted outcome by the normal path. The replay is marked invalid, as its turns no longer
// explain these scores. Changing the state leaves a running turn, whose exit function stops its
// clock, routines and recording.
void ksMatchFSM::ForcePlayerWin()
{
    const float s = m_ActiveTarget ? static_cast<float>(m_ActiveTarget->maxScore()) : 0.0f;
    ForcePlayerScore(s, true, true);
    ForceOpponentScore(0.0f, false, false);
    m_ReplayValid = false;
    m_Fsm->ChangeState(ksMatchFSMState::Results);
}

// The same with the sides exchanged: the opponent gets the target's best score in each round and
// the player none.
void ksMatchFSM::ForcePlayerLose()
{
    const float s = m_ActiveTarget ? static_cast<float>(m_ActiveTarget->maxScore()) : 0.0f;
    ForceOpponentScore(s, true, true);
    ForcePlayerScore(0.0f, false, false);
    m_ReplayValid = false;
    m_Fsm->ChangeState(ksMatchFSMState::Results);
}

// Both sides get the same score in each round, so the totals are equal.
void ksMatchFSM::ForcePlayerDraw()
{
    const float s = m_ActiveTarget ? static_cast<float>(m_ActiveTarget->maxScore()) : 0.0f;
    ForcePlayerScore(s, true, true);
    ForceOpponentScore(s, true, true);
    m_ReplayValid = false;
    m_Fsm->ChangeState(ksMatchFSMState::Results);
}

// ---------------------------------------------------------------------------------------
// Messages and groups

void ksMatchFSM::ShowOverlayMessage(const std::string& i_Message, const std::string& i_Alert, Callback_t i_Callback)
{
    ksPnlOverlay* overlay = m_Pnl_Overlay.Get();
    // Without an overlay the callback is made at once. The turn and result coroutines wait for it
    // and would otherwise stand still for good.
    if (!overlay)
    {
        if (i_Callback)
            i_Callback();
        return;
    }
    overlay->SetText(i_Message);
    overlay->SetAlert(i_Alert);
    overlay->Play(std::move(i_Callback));
}

void ksMatchFSM::ShowTurnMessage(bool i_ShowTurnInfo, bool i_PlayerTurn, int i_Round, int i_Rounds, float i_Distance, float i_Range,
                                 Callback_t i_Callback)
{
    std::string message, alert;
    MatchTextUtils::BuildTurnMessage(i_ShowTurnInfo, i_PlayerTurn, i_Round, i_Rounds, i_Distance, i_Range, message, alert);
    ShowOverlayMessage(message, alert, std::move(i_Callback));
}

void ksMatchFSM::ShowTimeoutMessage(Callback_t i_Callback)
{
    ShowOverlayMessage(TextManager::GetLocalizedTextMain(s_LabelId_Timeout), "", std::move(i_Callback));
}

void ksMatchFSM::ShowTargetMissMessage(Callback_t i_Callback)
{
    ShowOverlayMessage(TextManager::GetLocalizedTextMain(s_LabelId_TargetMiss), "", std::move(i_Callback));
}

void ksMatchFSM::ShowEndMatchMessage(ksMatchResult i_Result, Callback_t i_Callback)
{
    std::string text;
    switch (i_Result)
    {
    case ksMatchResult::eWin: text = TextManager::GetLocalizedTextMain(s_LabelId_EndMatch_Win); break;
    case ksMatchResult::eLose: text = TextManager::GetLocalizedTextMain(s_LabelId_EndMatch_Lose); break;
    case ksMatchResult::eDraw: text = TextManager::GetLocalizedTextMain(s_LabelId_EndMatch_Draw); break;
    default: break;
    }
    ShowOverlayMessage(text, "", std::move(i_Callback));
}

void ksMatchFSM::ShowEndTraningMessage(Callback_t i_Callback)
{
    ShowOverlayMessage(TextManager::GetLocalizedTextMain(s_LabelId_EndMatch_Training), "", std::move(i_Callback));
}

void ksMatchFSM::ShowHintMessage(float i_Distance, float i_Range)
{
    // The text is built only when the hint is to be seen; otherwise it is emptied, so that no
    // value of an earlier round remains in the panel.
    const bool visible = MatchTextUtils::HintVisible(i_Distance, i_Range);
    if (ksPnlShotHint* hint = m_Pnl_ShotHint.Get())
    {
        hint->SetHintVisible(visible);
        hint->SetHint(visible ? MatchTextUtils::BuildZeroRangeText(i_Distance, i_Range) : std::string());
    }
    ShowHint();
}

void ksMatchFSM::PlayTargetEffect(const std::string& i_Key)
{
    const SfxDescriptor* sound = i_Key == s_SfxId_Target_Miss      ? &m_TargetEffect_Miss
                                 : i_Key == s_SfxId_Target_Timeout ? &m_TargetEffect_Timeout
                                 : i_Key == s_SfxId_Target_Bad     ? &m_TargetEffect_Bad
                                 : i_Key == s_SfxId_Target_Good    ? &m_TargetEffect_Good
                                 : i_Key == s_SfxId_Target_Great   ? &m_TargetEffect_Great
                                 : i_Key == s_SfxId_Target_Magic   ? &m_TargetEffect_Magic
                                                                   : nullptr;
    // A key that matches none of the effects plays nothing.
    if (sound)
        SfxPlayer::PlayMain(sound);
}

// The parts of the turn display sit in separate groups, so each can be hidden without touching the
// others. Clearing an empty group is expected, as the exit functions hide parts that the turn may
// have hidden already. Both sides' HUD functions clear the same group 6.
void ksMatchFSM::ShowTimebar() { SwitchPanels(UIGroup::Group_4, m_Pnl_ShotTimer.Get()); }
void ksMatchFSM::HideTimebar() { ClearGroup(UIGroup::Group_4); }
void ksMatchFSM::ShowHint() { SwitchPanels(UIGroup::Group_5, m_Pnl_ShotHint.Get()); }
void ksMatchFSM::HideHint() { ClearGroup(UIGroup::Group_5); }
void ksMatchFSM::ShowPlayerHUD() { SwitchPanels(UIGroup::Group_6, m_Pnl_Input.Get(), m_Pnl_ShotHelp.Get()); }
void ksMatchFSM::HidePlayerHUD() { ClearGroup(UIGroup::Group_6); }
void ksMatchFSM::HideOpponentHUD() { ClearGroup(UIGroup::Group_6); }
void ksMatchFSM::ShowInstructions() { SwitchPanels(UIGroup::Group_7, m_Pnl_Tutorial.Get()); }
void ksMatchFSM::HideInstructions() { ClearGroup(UIGroup::Group_7); }
void ksMatchFSM::ShowPauseMenu() { SwitchPanels(UIGroup::Group_8, m_Pnl_PauseMenu.Get()); }
void ksMatchFSM::HidePauseMenu() { ClearGroup(UIGroup::Group_8); }

// An id that is neither of the first two selects the match loading panel, so a new loading panel
// needs a case of its own here.
void ksMatchFSM::ShowLoading(const std::string& i_Id, bool i_Show)
{
    ksUIPanel* panel = i_Id == UIPanelId::s_PnlId_Loading       ? m_Pnl_Loading.Get()
                       : i_Id == UIPanelId::s_PnlId_LoadingMenu ? m_Pnl_LoadingMenu.Get()
                                                                : m_Pnl_LoadingMatch.Get();
    if (!panel)
        return;
    if (i_Show)
        ksUI::Open(panel);
    else
        ksUI::Close(panel);
}

// ---------------------------------------------------------------------------------------
// Turns: the clock, the messages and the outcome of a turn without a shot.

void ksMatchFSM::SetPlayerControlEnabled(bool i_Enabled)
{
    // The aim, the breathing sway and the heartbeat go together: the sight only wanders and the
    // heart is only heard while the player may aim.
    if (ksPlayer* player = m_Player.Get())
    {
        player->SetControlEnabled(i_Enabled);
        player->SetBreathEnabled(i_Enabled);
        player->SetHeartbeatEnabled(i_Enabled);
    }
    // Also the gate for shots: OnPlayerShotEvent ignores a shot while this is false.
    m_Playing = i_Enabled;
}

// Control of the rig and the events of the input panel are switched together, so that a touch
// cannot raise events while the rig is locked.
void ksMatchFSM::SetPlayerInputEnabled(bool i_Enabled)
{
    SetPlayerControlEnabled(i_Enabled);
    if (ksPnlInput* input = m_Pnl_Input.Get())
        input->SetNotifyEvents(i_Enabled);
}

void ksMatchFSM::UpdateTimebar()
{
    if (ksPnlShotTimer* timer = m_Pnl_ShotTimer.Get())
        timer->SetTime(m_TurnTimer, m_TurnDuration);
}

// An outcome routine left running after its turn would end a turn a second time and push the match
// into a wrong state. Both turn exits therefore call this first.
void ksMatchFSM::StopTurnRoutines()
{
    if (m_TurnRoutine.IsRunning())
        StopCoroutine(m_TurnRoutine);
    m_TurnRoutine = {};
}

// Turns a function that reports its end by callback into something a coroutine can wait for. A
// callback made at once, as when there is no overlay, works too, because the flag is tested and
// not an event.
Coroutine ksMatchFSM::WaitForMessage(std::function<void(Callback_t)> i_Show)
{
    auto played = std::make_shared<bool>(false);
    i_Show([played] { *played = true; });
    auto hasPlayed = [played] { return *played; };
    co_await WaitUntil(hasPlayed);
}

// Gives 0 and false when the rig or its weapon has no range record.
bool ksMatchFSM::GetPlayerWeaponRange(float& o_Range) const
{
    const ksPlayer* player = m_Player.Get();
    const ksTDRange* range = player ? player->weaponRange() : nullptr;
    o_Range = range ? range->range() : 0.0f;
    return range != nullptr;
}

void ksMatchFSM::SetPlayerPanelVisibility(VisibilityMode i_Mode)
{
    if (ksPnlPlayer* plate = m_Pnl_Player.Get())
        plate->SetVisibilityMode(i_Mode);
}

// Leads the player through a turn: message, target, gun up, clock and panels, and only then input.
// The state does not end here. A shot or the clock running out starts a routine, and that routine
// calls EndPlayerTurn.
Coroutine ksMatchFSM::PlayerTurn_Enter()
{
    Log::Info("[ksMatchFSM] === Player Turn ===");
    // Set anew each turn, because the opponent's turns put another weapon on the same rig.
    if (ksPlayer* player = m_Player.Get())
        player->SetWeapon(m_PlayerWeaponId, m_PlayerWeaponPrecisionStep, m_PlayerWeaponRangeStep, m_PlayerWeaponZoomStep,
                          m_PlayerWeaponReliabilityStep, m_PlayerWeaponTimeStep);
    // Read after the weapon is set, so that message and hint use the player's range and not the
    // opponent's.
    float range = 0.0f;
    GetPlayerWeaponRange(range);
    {
        auto show = [this, range](Callback_t i_Done) {
            ShowTurnMessage(m_HasOpponent, true, m_CurrentRound, m_NumRounds, m_CurrentDistance, range, std::move(i_Done));
        };
        co_await WaitForMessage(show);
    }
    // The target has to be active first: m_ActiveTarget is set there, and the rig is turned
    // towards it next.
    SetTargetActive(m_TurnIndex);
    if (ksPlayer* player = m_Player.Get())
        player->LookAtTarget(m_ActiveTarget);
    co_await WaitForSeconds(s_WaitTime);
    {
        // Without a rig the flag is raised at once, so that the wait below ends.
        auto raised = std::make_shared<bool>(false);
        if (ksPlayer* player = m_Player.Get())
            player->AnimateGunIn([raised] { *raised = true; });
        else
            *raised = true;
        auto isRaised = [raised] { return *raised; };
        co_await WaitUntil(isRaised);
    }
    const ksPlayer* player = m_Player.Get();
    // The clock starts full. Without a time limit it stays that way, because m_UpdateTimer is not
    // set at the end.
    m_TurnDuration = m_TurnTimer = player ? player->weaponTime() : 0.0f;
    UpdateTimebar();
    if (!m_InfiniteTime)
        ShowTimebar();
    ShowHintMessage(m_CurrentDistance, range);
    SetPlayerPanelVisibility(VisibilityMode::eOpaque);
    // Connected before the input is opened. A shot event arriving in between is dropped, since
    // m_Playing is still false.
    if (ksPnlInput* input = m_Pnl_Input.Get())
        m_ShotConnection = input->onShotEvent().Connect(this, &ksMatchFSM::OnPlayerShotEvent);
    ShowPlayerHUD();
    if (ksPnlPlayer* plate = m_Pnl_Player.Get())
        plate->SetScoreEntryHighlighted(m_TurnIndex);
    // The instructions come only before the first shot; a tutorial turn repeated after a miss goes
    // straight to the input.
    if (m_IsTutorial && m_NumPlayerShots == 0)
    {
        ShowInstructions();
        // Any press of this frame, also one released within it.
        auto pressed = [] {
            const std::vector<PointerEvent>& events = Input::pointerEvents();
            return std::any_of(events.begin(), events.end(), [](const PointerEvent& e) { return e.action == PointerAction::Down; });
        };
        co_await WaitUntil(pressed);
        HideInstructions();
        NotifyTutorialStarted();
    }
    // Input, recording and clock start in one step without a wait between them, so that the
    // recording covers the time in which the player can aim and its first point carries the full
    // turn time.
    SetPlayerInputEnabled(true);
    StartRecording(m_TurnIndex);
    if (!m_InfiniteTime)
        m_UpdateTimer = true;
}

void ksMatchFSM::PlayerTurn_Update()
{
    if (m_UpdateTimer && m_TurnTimer > 0.0f)
    {
        // Held at 0 from below, which makes the exact comparison with 0 further down reliable:
        // 0.01 left and a frame of 0.02 give 0, not -0.01.
        m_TurnTimer = std::max(m_TurnTimer - Engine::Get().deltaTime(), 0.0f);
        UpdateTimebar();
        if (m_TurnTimer == 0.0f)
        {
            // Lowered before the timeout is handled, so that it is handled once.
            m_UpdateTimer = false;
            OnPlayerTimerExpired();
        }
    }
    UpdatePlayerView();
}

// Points the way back to the target for the two sight categories tested here. The help shows only
// while the line of aim hits something and that point is far enough from the target.
void ksMatchFSM::UpdatePlayerView()
{
    ksPnlShotHelp* help = m_Pnl_ShotHelp.Get();
    if (!help)
        return;
    const ksPlayer* player = m_Player.Get();
    bool visible = false;
    Vector3 towards;
    if (player && m_ActiveTarget &&
        (player->weaponCategory() == GameCategory::Acog || player->weaponCategory() == GameCategory::Tele))
    {
        RaycastHit hit;
        // Aim that meets nothing within 3000 units, such as the sky, gives no point to measure
        // from, and the help stays hidden.
        if (Physics::Raycast(player->position(), player->direction(), hit, 3000.0f))
        {
            const Vector3 target = m_ActiveTarget->transform().position();
            const Vector3 offset = target - hit.point;
            const float distance = offset.magnitude();
            // The tolerance grows with the target: at scale 1.5 the help appears once the point of
            // aim is more than 3 units from the target's position.
            if (distance > 2.0f * m_ActiveTarget->appliedScale())
            {
                visible = true;
                // Only the direction is passed on. The test guards the division when a tiny scale
                // lets an almost zero distance through.
                towards = distance > 1e-5f ? offset / distance : Vector3::zero();
            }
        }
    }
    help->SetVisible(visible);
    if (visible)
        help->PointTo(towards);
}

// A turn can be left at any point, also by a forced result, so this undoes whatever the turn may
// have opened. The steps do no harm when the shot or the timeout has taken them already. Routines
// stop first, so that none of them continues into the next state.
void ksMatchFSM::PlayerTurn_Exit()
{
    StopTurnRoutines();
    m_UpdateTimer = false;
    m_ShotConnection.Disconnect();
    StopRecording();
    SetPlayerInputEnabled(false);
    HidePlayerHUD();
    HideHint();
    HideTimebar();
    HideInstructions();
    SetPlayerPanelVisibility(VisibilityMode::eTransparent);
}

void ksMatchFSM::OnPlayerShotEvent()
{
    // One shot per turn: the first clears the flag, and further events of the same turn end here.
    if (!m_Playing)
        return;
    m_Playing = false;
    m_UpdateTimer = false;
    ++m_NumPlayerShots;
    // Recorded while the rig still holds the aim of the shot and before recoil starts, with the
    // clock stopped at the moment of firing.
    RecordShot();
    NotifyPlayerShot();
    SetPlayerInputEnabled(false);
    if (ksPnlShotTimer* timer = m_Pnl_ShotTimer.Get())
        timer->Stop();
    HidePlayerHUD();
    // The result arrives through the callback, which goes on with scoring and the end of the turn.
    FireRigShot([this](ksShotResults i_Result) { OnPlayerShotResults(i_Result); });
}

void ksMatchFSM::OnPlayerShotResults(ksShotResults i_Result)
{
    UpdatePlayerResults(m_TurnIndex, i_Result.m_Score, i_Result.m_Hit, i_Result.m_PerfectHit);
    // Must come before StopRecording, because key points are refused once recording has stopped.
    RecordEndTurn(i_Result);
    StopRecording();
    if (i_Result.m_Hit)
    {
        if (i_Result.m_PerfectHit)
            GA::NewDesignEventMain({s_AnalyticsEventCategory_Single, s_AnalyticsEventGroup_MatchDetails, "PerfectCenter"});
        // The handle is kept so that leaving the turn early can stop the routine.
        m_TurnRoutine = StartCoroutine(OnPlayerTargetHit(i_Result));
    }
    else
    {
        GA::NewDesignEventMain({s_AnalyticsEventCategory_Single, s_AnalyticsEventGroup_MatchDetails, "Miss"});
        m_TurnRoutine = StartCoroutine(PlayerOutcomeRoutine(false));
    }
}

void ksMatchFSM::OnPlayerTimerExpired()
{
    // A timeout leaves its own key point instead of a shot and an end point, and recording stops
    // right after it.
    RecordTimeout();
    StopRecording();
    SetPlayerInputEnabled(false);
    if (ksPnlShotTimer* timer = m_Pnl_ShotTimer.Get())
        timer->Stop();
    HidePlayerHUD();
    UpdatePlayerResults(m_TurnIndex, 0.0f, false, false);
    GA::NewDesignEventMain({s_AnalyticsEventCategory_Single, s_AnalyticsEventGroup_MatchDetails, "TimeOut"});
    m_TurnRoutine = StartCoroutine(PlayerOutcomeRoutine(true));
}

Coroutine ksMatchFSM::LowerGun(std::shared_ptr<bool> o_Lowered)
{
    // Only starts the movement and returns; the flag reports its end. The callers show the result
    // meanwhile and wait for the flag later.
    if (ksPlayer* player = m_Player.Get())
        player->AnimateGunOut([o_Lowered] { *o_Lowered = true; });
    else
        *o_Lowered = true;
    co_return;
}

Coroutine ksMatchFSM::OnPlayerTargetHit(ksShotResults i_Result)
{
    auto lowered = std::make_shared<bool>(false);
    co_await LowerGun(lowered);
    // Effect and text follow from the points scored on this target.
    PlayTargetEffect(MatchTextUtils::GetTargetEffect(i_Result.m_Score, m_ActiveTarget));
    const Vector2 at = i_Result.m_HitCoords;
    if (ksPnlPlayer* plate = m_Pnl_Player.Get())
    {
        plate->ShowTargetInspector(MatchTextUtils::GetScoreText(i_Result.m_Score, m_ActiveTarget));
        plate->SetTargetCenter(at.x, at.y);
        plate->AddHole(at.x, at.y, true);
    }
    // The hole appears on both plates. The last argument is true on the plate of the side that
    // fired and false on the other.
    if (ksPnlPlayer* plate = m_Pnl_Opponent.Get())
        plate->AddHole(at.x, at.y, false);
    // The result stays for at least this time, and longer if the gun is not yet down.
    co_await WaitForSeconds(s_WaitTime_Results);
    auto isLowered = [lowered] { return *lowered; };
    co_await WaitUntil(isLowered);
    if (ksPnlPlayer* plate = m_Pnl_Player.Get())
        plate->HideTargetInspector();
    HideHint();
    HideTimebar();
    co_await WaitForSeconds(s_WaitTime);
    EndPlayerTurn();
}

// Ends a turn without a hit, by a miss or by the clock. Gun and message run side by side, and the
// turn closes after both are done, in whichever order they finish.
Coroutine ksMatchFSM::PlayerOutcomeRoutine(bool i_Timeout)
{
    auto lowered = std::make_shared<bool>(false);
    co_await LowerGun(lowered);
    PlayTargetEffect(i_Timeout ? s_SfxId_Target_Timeout : s_SfxId_Target_Miss);
    co_await WaitForSeconds(s_WaitTime_Small);
    {
        auto show = [this, i_Timeout](Callback_t i_Done) {
            if (i_Timeout)
                ShowTimeoutMessage(std::move(i_Done));
            else
                ShowTargetMissMessage(std::move(i_Done));
        };
        co_await WaitForMessage(show);
    }
    auto isLowered = [lowered] { return *lowered; };
    co_await WaitUntil(isLowered);
    HideHint();
    HideTimebar();
    co_await WaitForSeconds(s_WaitTime);
    EndPlayerTurn();
}

void ksMatchFSM::SetPlayerRotation(Vector3 i_EulerAngles)
{
    ksPlayer* player = m_Player.Get();
    if (!player)
        return;
    // Another player's replay is outside input: its aim stays within the rig's limits.
    if (const ksCameraControl* control = player->m_CameraControl.Get())
    {
        i_EulerAngles.x = ksCameraControl::ClampAngle(i_EulerAngles.x, control->m_MinimumX, control->m_MaximumX);
        i_EulerAngles.y = ksCameraControl::ClampAngle(i_EulerAngles.y, control->m_MinimumY, control->m_MaximumY);
        // Roll is dropped: the replayed aim needs only the other two angles.
        i_EulerAngles.z = 0.0f;
    }
    player->SetRotation(i_EulerAngles);
}

Vector3 ksMatchFSM::GetRotationFromReplay(float i_Fraction) const
{
    // The fraction runs from 0 at the start of the turn to 1 at its end. Without a usable
    // recording the rig looks along the zero rotation.
    return m_TurnReplay ? m_TurnReplay->GetMovementAtTime(i_Fraction) : Vector3::zero();
}

namespace
{
bool Finite(Vector3 i_Value) { return std::isfinite(i_Value.x) && std::isfinite(i_Value.y) && std::isfinite(i_Value.z); }

// A recorded turn the flow can play: finite score, shot moment and aims throughout.
bool UsableTurn(const ksTurnReplay& i_Turn)
{
    // Comparisons with a value that is not a number are false, so a shot moment of that kind would
    // not be reached, and a score of that kind would spoil the total.
    if (!std::isfinite(i_Turn.score()) || !std::isfinite(i_Turn.shotTime()) || !std::isfinite(i_Turn.duration()))
        return false;
    for (float timestamp : i_Turn.timestamps())
        if (!std::isfinite(timestamp))
            return false;
    // Gaps in the data are passed over; only points that exist have to be finite.
    for (int i = 0; i < i_Turn.dataCount(); ++i)
        if (const ksReplayKeyPoint* point = i_Turn.GetKeyPoint(i); point && (!Finite(point->xyz()) || !std::isfinite(point->time())))
            return false;
    return true;
}
}

// Runs like the player's turn, but the aim comes from the recording and no input is opened.
// OpponentTurn_Update then moves the rig and fires, and an outcome routine calls EndOpponentTurn.
Coroutine ksMatchFSM::OpponentTurn_Enter()
{
    Log::Info("[ksMatchFSM] === Opponent Turn ===");
    if (ksPlayer* player = m_Player.Get())
        player->SetWeapon(m_OpponentWeaponId, m_OpponentWeaponPrecisionStep, m_OpponentWeaponRangeStep, m_OpponentWeaponZoomStep,
                          m_OpponentWeaponReliabilityStep, m_OpponentWeaponTimeStep);
    {
        auto show = [this](Callback_t i_Done) {
            ShowTurnMessage(m_HasOpponent, false, m_CurrentRound, m_NumRounds, m_CurrentDistance, 0.0f, std::move(i_Done));
        };
        co_await WaitForMessage(show);
    }
    // Points into the recording held by m_Replay, so it is looked up for each turn and dropped on
    // leaving.
    m_TurnReplay = nullptr;
    bool unusable = false;
    if (m_Replay)
        if (const ksTurnReplay* turn = m_Replay->GetTurn(m_TurnIndex))
        {
            // Two cases are kept apart. A turn that does not exist leaves the pointer null, and
            // the turn runs until its clock is out; one with broken values is marked unusable and
            // ends at once.
            if (UsableTurn(*turn))
                m_TurnReplay = turn;
            else
                unusable = true;
        }
    SetTargetActive(m_TurnIndex);
    // The rig takes the first recorded aim before the gun comes up, so that it does not jump when
    // playback starts.
    SetPlayerRotation(GetRotationFromReplay(0.0f));
    co_await WaitForSeconds(s_WaitTime);
    {
        auto raised = std::make_shared<bool>(false);
        if (ksPlayer* player = m_Player.Get())
            player->AnimateGunIn([raised] { *raised = true; });
        else
            *raised = true;
        auto isRaised = [raised] { return *raised; };
        co_await WaitUntil(isRaised);
    }
    const ksPlayer* player = m_Player.Get();
    m_TurnDuration = m_TurnTimer = player ? player->weaponTime() : 0.0f;
    UpdateTimebar();
    if (!m_InfiniteTime)
        ShowTimebar();
    if (ksPnlPlayer* plate = m_Pnl_Opponent.Get())
    {
        plate->SetVisibilityMode(VisibilityMode::eOpaque);
        plate->SetScoreEntryHighlighted(m_TurnIndex);
    }
    if (m_TurnDuration <= 0.0f || unusable)
    {
        // A turn without a clock (no replay, or a weapon the catalogue no longer knows) would
        // never end by itself, and a recorded turn with values that are not numbers cannot be
        // played: either is the opponent's miss at once.
        Log::Warning(unusable ? "[ksMatchFSM] Opponent turn " + std::to_string(m_TurnIndex) + " is unusable; it counts as a miss."
                              : "[ksMatchFSM] Opponent turn without a turn time; it counts as a miss.");
        UpdateOpponentResults(m_TurnIndex, 0.0f, false, false);
        m_TurnRoutine = StartCoroutine(OpponentOutcomeRoutine(false));
        co_return;
    }
    if (!m_InfiniteTime)
        m_UpdateTimer = true;
}

void ksMatchFSM::OpponentTurn_Update()
{
    if (!m_UpdateTimer || m_TurnTimer <= 0.0f)
        return;
    // Clock first, then aim, then shot, so that a shot is fired with the aim that belongs to this
    // frame.
    m_TurnTimer = std::max(m_TurnTimer - Engine::Get().deltaTime(), 0.0f);
    UpdateTimebar();
    // Turns the time left into the part of the turn that has passed: 24 of 30 seconds left give 1
    // - 0.8 = 0.2. The lower bound of 0.01 keeps the division away from zero.
    const float fraction = 1.0f - std::clamp(m_TurnTimer / std::max(m_TurnDuration, 0.01f), 0.0f, 1.0f);
    SetPlayerRotation(GetRotationFromReplay(fraction));
    // The recorded shot moment is such a fraction too. The shot falls in the first frame beyond
    // it, up to one frame later than recorded.
    if (m_TurnReplay && m_TurnReplay->shot() && fraction > m_TurnReplay->shotTime())
        OnOpponentShotEvent();
    // The flag is tested again because the shot just above clears it. In the last frame the turn
    // would otherwise count as shot and timed out at once.
    if (m_TurnTimer == 0.0f && m_UpdateTimer)
    {
        m_UpdateTimer = false;
        if (ksPnlShotTimer* timer = m_Pnl_ShotTimer.Get())
            timer->Stop();
        HideOpponentHUD();
        UpdateOpponentResults(m_TurnIndex, 0.0f, false, false);
        m_TurnRoutine = StartCoroutine(OpponentOutcomeRoutine(true));
    }
}

void ksMatchFSM::OnOpponentShotEvent()
{
    // Stops clock and playback together, so the shot is not fired again in the next frame and the
    // rig keeps the aim it had.
    m_UpdateTimer = false;
    ++m_NumOpponentShots;
    if (ksPnlShotTimer* timer = m_Pnl_ShotTimer.Get())
        timer->Stop();
    HideOpponentHUD();
    FireRigShot([this](ksShotResults i_Result) { OnOpponentShotResults(i_Result); });
}

// Both turns fire the same way: the rig's aim, the weapon's tables, recoil and sound. Without a
// rig or a shot the turn still ends, as a miss.
void ksMatchFSM::FireRigShot(OnShotResults i_OnResults)
{
    ksPlayer* player = m_Player.Get();
    if (!player || !m_Shot)
    {
        // An empty result takes the path of a miss, which ends the turn in the usual way.
        i_OnResults(ksShotResults());
        return;
    }
    // Taken before the shot animation starts, so that recoil cannot move the line of fire.
    const Vector3 origin = player->position();
    const Vector3 direction = player->direction();
    const ksTDSpeed* speed = player->weaponSpeed();
    const ksTDRange* range = player->weaponRange();
    player->PlayShotAnimation(speed ? static_cast<float>(speed->GetValueByIndex(0)) : 0.0f, nullptr);
    player->PlayShotSfx();
    Log::Info("[ksMatchFSM] Shot from " + VectorText(origin) + ", usign direction: " + VectorText(direction) + ".");
    // Without a range record the weapon shoots with no trajectory shift and no added speed.
    m_Shot->Shot(origin, direction, speed, player->weaponTrajectory(), range ? range->trajectoryShift() : 0.0f,
                 range ? range->speedUp() : 0.0f, std::move(i_OnResults));
}

void ksMatchFSM::OnOpponentShotResults(ksShotResults i_Result)
{
    // The recorded score counts, not the simulation's; it is another player's data, so it is
    // held within what the target can give.
    float score = m_TurnReplay ? std::max(m_TurnReplay->score(), 0.0f) : 0.0f;
    // With a best score of 10, a recorded 14 counts as 10, and a negative record counts as 0
    // through the limit above.
    if (m_ActiveTarget)
        score = std::min(score, static_cast<float>(m_ActiveTarget->maxScore()));
    UpdateOpponentResults(m_TurnIndex, score, i_Result.m_Hit, i_Result.m_PerfectHit);
    if (i_Result.m_Hit)
    {
        // The simulated score is replaced, so that effect and text show the same number as the
        // plate and the total.
        i_Result.m_Score = score;
        m_TurnRoutine = StartCoroutine(OnOpponentTargetHit(i_Result));
    }
    else
        m_TurnRoutine = StartCoroutine(OpponentOutcomeRoutine(false));
}

// The opponent's counterpart of OnPlayerTargetHit, with the plates exchanged. There is no hint to
// hide, because only the player's turn shows one.
Coroutine ksMatchFSM::OnOpponentTargetHit(ksShotResults i_Result)
{
    auto lowered = std::make_shared<bool>(false);
    co_await LowerGun(lowered);
    PlayTargetEffect(MatchTextUtils::GetTargetEffect(i_Result.m_Score, m_ActiveTarget));
    const Vector2 at = i_Result.m_HitCoords;
    if (ksPnlPlayer* plate = m_Pnl_Opponent.Get())
    {
        plate->ShowTargetInspector(MatchTextUtils::GetScoreText(i_Result.m_Score, m_ActiveTarget));
        plate->SetTargetCenter(at.x, at.y);
        plate->AddHole(at.x, at.y, true);
    }
    if (ksPnlPlayer* plate = m_Pnl_Player.Get())
        plate->AddHole(at.x, at.y, false);
    co_await WaitForSeconds(s_WaitTime_Results);
    auto isLowered = [lowered] { return *lowered; };
    co_await WaitUntil(isLowered);
    if (ksPnlPlayer* plate = m_Pnl_Opponent.Get())
        plate->HideTargetInspector();
    HideTimebar();
    co_await WaitForSeconds(s_WaitTime);
    EndOpponentTurn();
}

// Closes what the turn opened, also when it was left before a shot or a timeout.
void ksMatchFSM::OpponentTurn_Exit()
{
    StopTurnRoutines();
    m_UpdateTimer = false;
    HideOpponentHUD();
    HideTimebar();
    if (ksPnlPlayer* plate = m_Pnl_Opponent.Get())
        plate->SetVisibilityMode(VisibilityMode::eTransparent);
    m_TurnReplay = nullptr;
}

// The same course as PlayerOutcomeRoutine, but it closes the opponent's turn.
Coroutine ksMatchFSM::OpponentOutcomeRoutine(bool i_Timeout)
{
    auto lowered = std::make_shared<bool>(false);
    co_await LowerGun(lowered);
    PlayTargetEffect(i_Timeout ? s_SfxId_Target_Timeout : s_SfxId_Target_Miss);
    co_await WaitForSeconds(s_WaitTime_Small);
    {
        auto show = [this, i_Timeout](Callback_t i_Done) {
            if (i_Timeout)
                ShowTimeoutMessage(std::move(i_Done));
            else
                ShowTargetMissMessage(std::move(i_Done));
        };
        co_await WaitForMessage(show);
    }
    auto isLowered = [lowered] { return *lowered; };
    co_await WaitUntil(isLowered);
    HideTimebar();
    co_await WaitForSeconds(s_WaitTime);
    EndOpponentTurn();
}

// ---------------------------------------------------------------------------------------
// Recording

namespace
{
// Two decimals in the invariant culture, so that a recording made under one language setting reads
// the same under another: 1.5 is stored as "1.50" with a point.
std::string Fixed2(float i_Value) { return Invariant::FormatFixed(i_Value, 2); }
}

void ksMatchFSM::StartRecording(int i_Index)
{
    // Only ranked matches record. A recording still open is left to finish, and none is begun once
    // the match is being left.
    if (!m_RecordMatch || m_IsRecording || m_QuittingMatch || !m_RecoredReplay)
        return;
    Log::Info("[ksMatchFSM] Start recording.");
    // Raised before the first key point, which SaveReplayTick would refuse otherwise.
    m_IsRecording = true;
    m_CurrentReplayTick = 0;
    m_RecoredReplay->AddTurn(ksTurnReplay(i_Index));
    // Fetched after the turn was added, so that the points go into the stored turn and not into
    // the temporary one. StopRecording drops the pointer before another turn can be added.
    m_RecordedTurnReplay = m_RecoredReplay->GetTurn(i_Index);
    // The first point of a turn names the weapon, ahead of any movement.
    RecordWeaponChange();
    m_RecordingRoutine = StartCoroutine(RecordMovementRoutine());
}

Coroutine ksMatchFSM::RecordMovementRoutine()
{
    // The aim is sampled on a grid of game time from the start of the recording, not by waiting
    // a tick afresh after each sample: a wait only ends at a frame, so at 50 frames a second it
    // would sample every 0.12 s. A frame that passes two grid points records both. The frame
    // steps add up in float, which misses a grid point by a few nanoseconds; a microsecond of
    // slack keeps such a frame on it.
    constexpr double kSlack = 1e-6;
    const double tick = ReplayUtils::s_TickDuration;
    const double start = Time::time();
    // The loop has no end of its own; StopRecording stops the routine. Counting grid points
    // instead of adding up ticks keeps rounding errors from growing over a long turn.
    for (long long next = 1;;)
    {
        co_await NextFrame();
        const double now = Time::time();
        // With a tick of 0.1 s and frames at 0.09 and 0.21 s after the start, the first records
        // nothing and the second records points 1 and 2. Those two share the aim and clock of that
        // frame.
        for (; start + static_cast<double>(next) * tick <= now + kSlack; ++next)
            RecordMovement();
    }
}

ksReplayKeyPoint ksMatchFSM::GetNewKeyPoint()
{
    // An empty pool is no error; the point is then made on the spot.
    if (m_TickPool.empty())
        return ksReplayKeyPoint();
    ksReplayKeyPoint point = std::move(m_TickPool.back());
    m_TickPool.pop_back();
    return point;
}

// Adds a key point with the present clock and aim and returns the stored point, so that the caller
// can add to it. Null means that nothing was stored: no recording, no open turn or no rig. The
// pointer is meant for immediate use, before the next point is added.
ksReplayKeyPoint* ksMatchFSM::SaveReplayTick(ksReplayKeyPointAction i_Action)
{
    if (!m_IsRecording)
        return nullptr;
    if (!m_RecordedTurnReplay)
    {
        Log::Error("[ksMatchFSM] Missing turn track. Can't register new replay tick.");
        return nullptr;
    }
    const ksPlayer* player = m_Player.Get();
    if (!player)
    {
        Log::Error("[ksMatchFSM] Missing Player object. Can't register new replay tick.");
        return nullptr;
    }
    ksReplayKeyPoint point = GetNewKeyPoint();
    // The time stored is what is left of the turn, not what has passed, so it falls as the index
    // rises.
    point.SetTime(m_TurnTimer);
    // Numbers the points of a turn from 0. Points with the same time left, such as the shot and
    // the end after it, can still be told apart.
    point.SetIndex(m_CurrentReplayTick);
    point.SetAction(i_Action);
    point.SetXYZ(player->rotation());
    m_RecordedTurnReplay->AddKeyPoint(std::move(point), false);
    ++m_CurrentReplayTick;
    // Reads the new point back as the last one, which relies on points being appended unsorted;
    // sorting waits for StopRecording.
    return m_RecordedTurnReplay->GetKeyPoint(m_RecordedTurnReplay->dataCount() - 1);
}

void ksMatchFSM::RecordWeaponChange()
{
    // Stores what was on the rig as text pairs, so that the recording can be played without the
    // owner's data. The rig must therefore carry the player's weapon before recording starts.
    ksReplayKeyPoint* point = SaveReplayTick(ksReplayKeyPointAction::WeaponChange);
    const ksPlayer* player = m_Player.Get();
    if (!point || !player)
        return;
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_Id, player->weaponId());
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponId, player->weaponId());
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_PrecisionId, player->weaponPrecisionId());
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_RangeId, player->weaponRangeId());
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_ZoomId, player->weaponZoomId());
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_ReliabilityId, player->weaponReliabilityId());
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_TimeLevel, Fixed2(player->weaponTime()));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_Maintenance, std::to_string(player->weaponMaintenance()));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_WeaponPrecisionStep, std::to_string(player->weaponPrecisionStep()));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_RangeStep, std::to_string(player->weaponRangeStep()));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_ZoomStep, std::to_string(player->weaponZoomStep()));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_ReliabilityStep, std::to_string(player->weaponReliabilityStep()));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_TimeStep, std::to_string(player->weaponTimeStep()));
}

void ksMatchFSM::RecordMovement() { SaveReplayTick(ksReplayKeyPointAction::Movement); }

void ksMatchFSM::RecordShot() { SaveReplayTick(ksReplayKeyPointAction::Shot); }

void ksMatchFSM::RecordTimeout()
{
    // A timeout is by definition at time 0, so it is set outright and does not depend on the
    // clock.
    if (ksReplayKeyPoint* point = SaveReplayTick(ksReplayKeyPointAction::Timeout))
        point->SetTime(0.0f);
}

void ksMatchFSM::RecordEndTurn(const ksShotResults& i_Result)
{
    ksReplayKeyPoint* point = SaveReplayTick(ksReplayKeyPointAction::End);
    if (!point)
        return;
    // -1 marks a miss and keeps it apart from a hit worth 0 points.
    point->SetScore(i_Result.m_Hit ? i_Result.m_Score : -1.0f);
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointX, Fixed2(i_Result.m_HitPoint.x));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointY, Fixed2(i_Result.m_HitPoint.y));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitPointZ, Fixed2(i_Result.m_HitPoint.z));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsX, Fixed2(i_Result.m_HitCoords.x));
    point->SetAdditionalInfo(ReplayUtils::s_ReplayInfo_HitCoordsY, Fixed2(i_Result.m_HitCoords.y));
}

void ksMatchFSM::StopRecording()
{
    // May be called at any time: the shot, the timeout, the turn's exit and the hand-over of the
    // results each do, and only the first call has an effect.
    if (!m_IsRecording)
        return;
    Log::Info("[ksMatchFSM] Stop recording.");
    m_IsRecording = false;
    m_CurrentReplayTick = 0;
    // Sorted once the last point is in, and before the pointer is dropped, as the turn is reached
    // only through it.
    if (m_RecordedTurnReplay)
        m_RecordedTurnReplay->Sort();
    m_RecordedTurnReplay = nullptr;
    // A sampling routine left running would go on into the next recording and record each movement
    // twice there.
    if (m_RecordingRoutine.IsRunning())
        StopCoroutine(m_RecordingRoutine);
    m_RecordingRoutine = {};
}
