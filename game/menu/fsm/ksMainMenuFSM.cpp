/*
 * Runs the main menu: it gathers groups of state handlers into one table, picks the state to start
 * in, and gives the states shared helpers for screens, dialogs, loading, currency effects and
 * notifications. Awake joins the groups added by hand with the registered ones and fills the table
 * before the base class wakes; Start then launches the state machine from the callback of the
 * free-coin notification. States move through TriggerTransition and Back, which share one stack of
 * earlier states. Dialog buttons are wrapped so that the shared dialog closes before their action
 * runs. OnEnable and OnDisable must stay paired, since the event subscriptions hold a plain
 * pointer to the menu.
 */
#include "game/menu/fsm/ksMainMenuFSM.h"

#include "engine/core/EnumName.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/runtime/ApplicationPauseManager.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/core/settings/GameSettings.h"
#include "game/core/text/TextManager.h"
#include "game/gamedata/Currency.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/constants/ApplicationSettings.h"
#include "game/gamedata/constants/Settings.h"
#include "game/gamedata/modules/ksFortuneWheelModule.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/session/ksSessionManager.h"
#include "game/gamedata/timers/ksTimers.h"
#include "game/presentation/apple/AppleSignIn.h"
#include "game/presentation/audio/MusicPlayer.h"
#include "game/presentation/effects/Effect.h"
#include "game/presentation/effects/ksEffectPlayer.h"
#include "game/presentation/gameservices/MGSModule.h"
#include "game/presentation/gameservices/MobileGameServices.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlLoading.h"
#include "game/presentation/ui/ksPnlLoadingMatch.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "platform/backend/BackendError.h"

#include <cmath>
#include <set>

using namespace Kestrune;

namespace
{
// Shorthand for the main instance of a game module. The callers here test the result for null
// before using it.
template <typename T>
T* Module()
{
    return GameModulesManager::GetModuleMain<T>();
}

// Takes null so that callers can pass the result of a weak reference or a panel slot straight in.
void Hide(ksUIPanel* i_Panel)
{
    if (i_Panel)
        ksUI::Close(i_Panel);
}
}

ksMainMenuFSM::ksMainMenuFSM() = default;
ksMainMenuFSM::~ksMainMenuFSM() = default;

// ---------------------------------------------------------------------------------------
// Creation

void ksMainMenuFSM::AddStateGroup(std::unique_ptr<ksMainMenuStates> i_Group)
{
    // The handler table is built once, in Awake, so a later group would get no entries. The
    // rejected group is destroyed on return, because this method owns the pointer it was given.
    if (m_Created)
    {
        Log::Error("ksMainMenuFSM: a group of states was added after the menu was created; it is not bound");
        return;
    }
    // Groups added here sit at the front of the list, ahead of the registered ones.
    // BuildHandlerTable tells the two kinds apart by that position alone.
    m_Groups.push_back(std::move(i_Group));
}

// Flattens the handlers of the groups into m_HandlerTable. It needs m_AddedGroupCount and the
// complete group list, so Awake calls it after both are set.
void ksMainMenuFSM::BuildHandlerTable()
{
    // The groups' handlers become the menu's own: the state machine binds the operations of
    // the owner's class only.
    const std::type_info& ownClass = typeid(*this);
    m_HandlerTable.clear();
    // A group the scene or a test added itself takes over every state it names from the
    // registered groups, whole, so one state never mixes the handlers of two groups.
    const auto stateOf = [](const std::string& i_Name) { return std::string(std::string_view(i_Name).substr(0, i_Name.find('_'))); };
    // A state's name is the part of the handler name before the first underscore: "Tutorial_Enter"
    // would give "Tutorial". A name without an underscore counts whole.
    std::set<std::string> takenOver;
    // First pass: collect the states claimed by the added groups. With one added and three
    // registered groups, index 0 fills the set, and indexes 1 to 3 are filtered against it below.
    for (size_t i = 0; i < m_AddedGroupCount && i < m_Groups.size(); ++i)
        for (const ksMainMenuStates::Handler& handler : m_Groups[i]->stateHandlers())
            takenOver.insert(stateOf(handler.name));
    for (size_t i = 0; i < m_Groups.size(); ++i)
        for (const ksMainMenuStates::Handler& handler : m_Groups[i]->stateHandlers())
        {
            const std::string stateName = stateOf(handler.name);
            // Skipping goes by state, not by handler: if an added group supplies a single handler
            // for a state, the registered groups' other handlers for that state are left out too.
            if (i >= m_AddedGroupCount && takenOver.contains(stateName))
                continue;
            ksMainMenuStates* group = m_Groups[i].get();
            // An unknown state name is reported but does not stop the build; its entry still goes
            // into the table.
            if (!EnumFromName<ksMainMenuFSMState>(stateName))
                Log::Error("ksMainMenuFSM: " + handler.name + " names no state of the menu");
            // The address of ownClass can be stored because type_info objects live until the
            // program ends. Since typeid looks at the object itself, a menu of a derived class is
            // entered under that derived class.
            StateMachine::HandlerEntry entry{handler.name, &ownClass, handler.shape};
            ksMainMenuStates* owner = group;
            // The lambdas ignore the component they are handed and call the group instead. They
            // keep a plain pointer to it, which stays valid while m_Groups grows, as the vector
            // moves the unique_ptrs and not the groups. The groups must outlive the table's
            // entries.
            if (handler.shape == StateMachine::HandlerShape::Routine)
                entry.routine = [owner, call = handler.routine](Component&) { return call(*owner); };
            else
                entry.plain = [owner, call = handler.plain](Component&) { call(*owner); };
            m_HandlerTable.push_back(std::move(entry));
        }
}

// The panels that belong to this menu's scene, as Awake closes them. The dialog and loading panels
// are not listed, since they come from ksStaticUI. A new scene panel must be added here to start
// out closed.
std::vector<ksUIPanel*> ksMainMenuFSM::scenePanels() const
{
    return {m_Pnl_MainMenuNavbar.panel(),   m_Pnl_WeaponNavbar.panel(),          m_Pnl_PremiumTournamentInfo.panel(),
            m_Pnl_CategorySelection.panel(), m_Pnl_CategorySelectionTutorial.panel(), m_Pnl_Currency.panel(),
            m_Pnl_Options.panel(),          m_Pnl_PlayerInfo.panel(),            m_Pnl_PlayerProfile.panel(),
            m_Pnl_GameEvents.panel(),       m_Pnl_ScenerySelection.panel(),      m_Pnl_ScenerySelectionNavbar.panel(),
            m_Pnl_StoreBucks.panel(),       m_Pnl_StoreCoins.panel(),            m_Pnl_Shop.panel(),
            m_Pnl_FreeCoins.panel(),        m_Pnl_PremiumTournamentReward.panel(), m_Pnl_PremiumTournament.panel(),
            m_Pnl_Leaderboard.panel(),      m_Pnl_PlayerInspector.panel(),       m_Pnl_RankingNavbar.panel(),
            m_Pnl_Inventory.panel(),        m_Pnl_SceneryBackground.panel(),     m_Pnl_FindingOpponent.panel(),
            m_Pnl_Versus.panel(),           m_Pnl_Achievements.panel(),          m_Pnl_OpeningCrate.panel(),
            m_Pnl_CrateResult.panel(),      m_Pnl_FortuneWheel.panel(),          m_Pnl_SceneryUnlocked.panel(),
            m_Pnl_InstructionsMainMenu.panel(), m_Pnl_InstructionsTraining.panel()};
}

void ksMainMenuFSM::Awake()
{
    // Must be read before the registered groups are appended; taken later, it would count them as
    // added by hand, and no state would be taken over.
    m_AddedGroupCount = m_Groups.size();
    // A factory may return null, in which case its group is left out.
    for (const ksMainMenuStateRegistry::Entry& entry : ksMainMenuStateRegistry::groups())
        if (std::unique_ptr<ksMainMenuStates> group = entry.factory(*this))
            m_Groups.push_back(std::move(group));
    m_Created = true;
    BuildHandlerTable();
    // The base class wakes only now, so that it finds the handler table filled.
    ksGameFSM<ksMainMenuFSMState>::Awake();

    m_Pnl_Dialog = ksStaticUI::GetPanelMain<ksPnlDialog>(UIPanelId::s_PnlId_Dialog);
    m_Pnl_Loading = ksStaticUI::GetPanelMain<ksPnlLoading>(UIPanelId::s_PnlId_Loading);
    m_Pnl_LoadingMenu = ksStaticUI::GetPanelMain<ksPnlLoading>(UIPanelId::s_PnlId_LoadingMenu);
    m_Pnl_LoadingMatch = ksStaticUI::GetPanelMain<ksPnlLoadingMatch>(UIPanelId::s_PnlId_LoadingMatch);

    Hide(m_Pnl_Loading.Get());
    Hide(m_Pnl_LoadingMenu.Get());
    Hide(m_Pnl_LoadingMatch.Get());
    for (ksUIPanel* panel : scenePanels())
        Hide(panel);
}

void ksMainMenuFSM::Start()
{
    MusicPlayer::SetPlaylistMain(m_Playlist);
    MusicPlayer::PlayMain();
    if (ksMatchModule* match = Module<ksMatchModule>())
        match->Clear();
    // The callback may come after the menu is gone, hence the weak reference. It may also run
    // before the call below returns, when notifications are off, so whatever the states need must
    // be set up above this point.
    WeakRef<ksMainMenuFSM> self = this;
    ScheduleFreeCoinNotification([self] {
        ksMainMenuFSM* menu = self.Get();
        if (menu && !menu->m_Started)
        {
            // Set before StartFSM, so that a repeated callback, even one arriving during the
            // start, cannot start the machine twice.
            menu->m_Started = true;
            menu->StartFSM();
        }
    });
}

// Tries the sources in order of priority: the override, the tutorial, a waiting fortune wheel
// result, then the first state.
ksMainMenuFSMState ksMainMenuFSM::startingState() const
{
    if (m_StartingStateOverride)
        return *m_StartingStateOverride;
    const ksMainMenuModule* menuModule = Module<ksMainMenuModule>();
    if (menuModule && menuModule->mode() == ksMainMenuMode::Tutorial)
        return ksMainMenuFSMState::Tutorial;
    ksFortuneWheelModule* wheel = Module<ksFortuneWheelModule>();
    // Checked after the tutorial, so a result that is waiting when the tutorial starts is not
    // consumed here.
    if (wheel && wheel->hasPendingResult())
    {
        // Choosing this state takes the result out of the module and keeps it in the menu. The
        // method therefore has a side effect despite being const, and should not be called just to
        // look at the answer.
        m_FortuneWheelResult = wheel->ConsumeResult();
        return ksMainMenuFSMState::FortuneWheel;
    }
    return GetFirstState();
}

// ---------------------------------------------------------------------------------------
// Activation

void ksMainMenuFSM::OnEnable()
{
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        // The tokens are kept because OnDisable needs them to end exactly these subscriptions.
        m_AppPausedToken = pause->onApplicationPausedEvent().Subscribe([this] { OnAppPaused(); });
        m_AppUnpausedToken = pause->onApplicationUnpausedEvent().Subscribe([this](float i_Seconds) { OnAppUnpaused(i_Seconds); });
    }
    m_AppleRevokedToken = AppleSignIn::Subscribe_onCredentialsRevokedEventMain(
        [this](const std::string& i_Text) { OnAppleSignInCredentialsRevoked(i_Text); });
    ActivateTournamentCompletion();
    for (const auto& group : m_Groups)
        group->OnMenuActivated();
}

void ksMainMenuFSM::OnDisable()
{
    // Undoes OnEnable in reverse: groups first, then tournament completion, then the event
    // subscriptions.
    for (const auto& group : m_Groups)
        group->OnMenuDeactivated();
    DeactivateTournamentCompletion();
    // The pause manager may already be gone; the tokens are cleared below in either case.
    if (ApplicationPauseManager* pause = ApplicationPauseManager::Instance())
    {
        pause->onApplicationPausedEvent().Unsubscribe(m_AppPausedToken);
        pause->onApplicationUnpausedEvent().Unsubscribe(m_AppUnpausedToken);
    }
    AppleSignIn::Unsubscribe_onCredentialsRevokedEventMain(m_AppleRevokedToken);
    m_AppPausedToken = {};
    m_AppUnpausedToken = {};
    m_AppleRevokedToken = {};
    StopAllCoroutines();
}

void ksMainMenuFSM::OnAppUnpaused(float i_Seconds)
{
    // The limit itself is still allowed: only a pause longer than it restarts the session.
    if (i_Seconds > ApplicationSettings::s_MaxInactivityTime)
        ksSessionManager::RestartMain();
}

void ksMainMenuFSM::OnAppleSignInCredentialsRevoked(const std::string& /*i_Text*/)
{
    int32_t value = 0;
    // A missing setting, or a value other than 1, means the login does not use Apple, and the
    // event is ignored.
    if (GameSettings::TryGetIntMain(Settings::s_LoginWithApple, value) && value == 1)
    {
        // Cleared before the restart, so that the new session does not read the revoked login as
        // still in use.
        GameSettings::SetIntMain(Settings::s_LoginWithApple, 0);
        ksSessionManager::RestartMain();
    }
}

// ---------------------------------------------------------------------------------------
// Transitions and panel groups

void ksMainMenuFSM::TriggerTransition(ksMainMenuFSMState i_Target, bool i_PushCurrent, bool i_UniquePush)
{
    if (!m_Fsm)
        return;
    // Read before ChangeState, while the machine still reports the state being left; that is the
    // one Back has to return to.
    const ksMainMenuFSMState current = m_Fsm->currentState();
    if (i_PushCurrent)
        m_StateStack.Push(current, i_UniquePush);
    m_Fsm->ChangeState(i_Target);
}

void ksMainMenuFSM::Back()
{
    // Pop is evaluated only when there is a state machine, so without one the stack keeps its
    // entries.
    if (m_Fsm)
        m_Fsm->ChangeState(m_StateStack.Pop());
}

// Sets four panel groups at once. With i_PlayerCard true and the other flags false, group 1 gets
// the screen's own panels, group 2 the player card, and groups 3 and 4 are cleared, so nothing of
// the previous screen stays in them.
void ksMainMenuFSM::ShowScreen(std::initializer_list<ksUIPanel*> i_OwnPanels, bool i_PlayerCard, bool i_Currency, bool i_WeaponNavbar)
{
    SwitchPanels(UIGroup::Group_1, i_OwnPanels);
    auto group = [this](UIGroup i_Group, bool i_Used, ksUIPanel* i_Panel) {
        if (i_Used)
            SwitchPanels(i_Group, i_Panel);
        else
            ClearGroup(i_Group);
    };
    group(UIGroup::Group_2, i_PlayerCard, m_Pnl_PlayerInfo.panel());
    group(UIGroup::Group_3, i_Currency, m_Pnl_Currency.panel());
    group(UIGroup::Group_4, i_WeaponNavbar, m_Pnl_WeaponNavbar.panel());
}

// ---------------------------------------------------------------------------------------
// Dialogs and loading

void ksMainMenuFSM::OpenDialog(const ksDialogConfig& i_Config)
{
    ksPnlDialog* dialog = m_Pnl_Dialog.Get();
    // Without the panel the configuration is dropped and none of its callbacks run. For the
    // dialogs built below, the logged title is the text key, not the translated text.
    if (!dialog)
    {
        Log::Warning("ksMainMenuFSM: no dialog panel for \"" + i_Config.title() + "\"");
        return;
    }
    dialog->Config(i_Config);
    ksUI::Open(dialog);
}

void ksMainMenuFSM::CloseDialog()
{
    if (ksPnlDialog* dialog = m_Pnl_Dialog.Get())
        ksUI::Close(dialog);
}

namespace
{
// A dialog callback closes the dialog first: the dialog never closes itself.
std::function<void()> Closing(ksMainMenuFSM* i_Menu, std::function<void()> i_Then)
{
    // The menu is held weakly, but i_Then runs even when the menu is gone, so an action that uses
    // the menu has to check for it itself. Closing comes first because the dialogs share one
    // panel: an action that opens another dialog would otherwise see it closed again.
    WeakRef<ksMainMenuFSM> menu = i_Menu;
    return [menu, then = std::move(i_Then)] {
        if (ksMainMenuFSM* self = menu.Get())
            self->CloseDialog();
        if (then)
            then();
    };
}

// Both arguments are text keys, not finished text; the two flags ask the dialog to translate them.
ksDialogConfig Localised(const std::string& i_Title, const std::string& i_Message)
{
    ksDialogConfig config(i_Title, i_Message);
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    return config;
}
}

void ksMainMenuFSM::NotAuthenticatedDialog()
{
    ksDialogConfig config = Localised("lbl_notauthenticated_title", "lbl_notauthenticated_message");
    // The only entry offered is a restart of the session; no close callback is set.
    config.AddEntry("lbl_common_restart", "", Closing(this, [] { ksSessionManager::RestartMain(); }));
    OpenDialog(config);
}

// Either callback may be empty; its button then just closes the dialog.
void ksMainMenuFSM::ConnectionErrorDialog(Callback_t i_OnClose, Callback_t i_OnRetry)
{
    ksDialogConfig config = Localised("lbl_title_error_connection", "lbl_message_error_connection");
    config.SetCloseCallback(Closing(this, std::move(i_OnClose)));
    config.AddEntry("lbl_common_retry", "", Closing(this, std::move(i_OnRetry)));
    OpenDialog(config);
}

bool ksMainMenuFSM::IsNotAuthenticated(const BackendError* i_Error)
{
    // A null error counts as some other failure, so CloudFailureDialog answers it with the
    // connection dialog.
    return i_Error && i_Error->code == s_NotAuthenticatedErrorCode;
}

void ksMainMenuFSM::CloudFailureDialog(const BackendError* i_Error, Callback_t i_OnClose, Callback_t i_OnRetry)
{
    // In this branch both callbacks are discarded, since the dialog leads to a session restart and
    // not back into the caller's flow.
    if (IsNotAuthenticated(i_Error))
        NotAuthenticatedDialog();
    else
        ConnectionErrorDialog(std::move(i_OnClose), std::move(i_OnRetry));
}

void ksMainMenuFSM::DataErrorDialog(Callback_t i_OnClose)
{
    ksDialogConfig config = Localised("lbl_data_error_title", "lbl_data_error_message");
    config.SetCloseCallback(Closing(this, std::move(i_OnClose)));
    OpenDialog(config);
}

void ksMainMenuFSM::NotEnoughCurrencyDialog(const std::string& i_CurrencyCode)
{
    // Any code other than the bucks code is treated as coins, which decides the message, the icon
    // and the store together.
    const bool bucks = i_CurrencyCode == Currency::s_BucksCode;
    ksDialogConfig config = Localised("lbl_allert_title", bucks ? "btn_NoCur2" : "btn_NoCur1");
    config.SetCloseCallback(Closing(this, {}));
    // The button may be pressed after the menu is gone, and Closing would still run the action, so
    // it checks the menu again.
    WeakRef<ksMainMenuFSM> menu = this;
    config.AddEntry("btn_Buy", bucks ? m_BucksIcon : m_CoinsIcon, Closing(this, [menu, bucks] {
                        if (ksMainMenuFSM* self = menu.Get())
                            self->Push(bucks ? ksMainMenuFSMState::StoreBucks : ksMainMenuFSMState::StoreCoins);
                    }));
    OpenDialog(config);
}

void ksMainMenuFSM::OpenLoading(const std::string& i_Label)
{
    ksPnlLoading* loading = m_Pnl_Loading.Get();
    if (!loading)
        return;
    // An empty label leaves the panel's present label in place.
    if (!i_Label.empty())
        loading->SetLabel(i_Label);
    ksUI::Open(loading);
}

void ksMainMenuFSM::CloseLoading() { Hide(m_Pnl_Loading.Get()); }

// ---------------------------------------------------------------------------------------
// Currency effects

void ksMainMenuFSM::PlayCoinsEffect(const Transform* i_Transform, AnimCompletedCallback i_OnCompleted)
{
    // Uses the transform's local position, which PlayCurrencyEffect assigns to the copy's local
    // position without converting between parents. A null transform gives the default position.
    PlayCoinsEffect(i_Transform ? i_Transform->localPosition : Vector3{}, std::move(i_OnCompleted));
}

void ksMainMenuFSM::PlayCoinsEffect(Vector3 i_Position, AnimCompletedCallback i_OnCompleted)
{
    PlayCurrencyEffect(m_CoinsEffect.Get(), i_Position, std::move(i_OnCompleted));
}

void ksMainMenuFSM::PlayBucksEffect(const Transform* i_Transform, AnimCompletedCallback i_OnCompleted)
{
    PlayBucksEffect(i_Transform ? i_Transform->localPosition : Vector3{}, std::move(i_OnCompleted));
}

void ksMainMenuFSM::PlayBucksEffect(Vector3 i_Position, AnimCompletedCallback i_OnCompleted)
{
    PlayCurrencyEffect(m_BucksEffect.Get(), i_Position, std::move(i_OnCompleted));
}

void ksMainMenuFSM::PlayCurrencyEffect(Effect* i_Template, Vector3 i_Position, AnimCompletedCallback i_OnCompleted)
{
    // Without a template nothing plays, but a flow waiting for the end still goes on.
    if (!i_Template)
    {
        // Runs before this method returns, so callers must be ready for the completion to arrive
        // during their own call.
        if (i_OnCompleted)
            i_OnCompleted();
        return;
    }
    // Plays a copy, so the template stays unchanged for the next effect.
    SceneObject* copy = SceneObject::Instantiate(*i_Template->gameObject());
    copy->transform().localPosition = i_Position;
    // Templates are kept switched off; the copy plays.
    copy->SetActive(true);
    ksEffectPlayer::PlayMain(copy->GetComponent<Effect>(), std::move(i_OnCompleted));
}

// ---------------------------------------------------------------------------------------
// Free-coin notification

void ksMainMenuFSM::ScheduleFreeCoinNotification(Callback_t i_OnCompleted)
{
    if (!ksNotificationUtils::notificationEnabled() || !MobileGameServices::GetModuleMain<MGSNotificationModule>())
    {
        // Refused, or no notification service to answer: the caller must not wait for it.
        if (i_OnCompleted)
            i_OnCompleted();
        return;
    }
    int32_t previous = 0;
    if (GameSettings::TryGetIntMain(ksNotificationUtils::s_FreeCoinNotificationIdKey, previous))
    {
        // The earlier notification is cancelled before a new one is scheduled, so that repeated
        // visits to the menu do not pile them up. Its id is deleted too; if scheduling then fails,
        // no outdated id remains.
        ksNotificationUtils::CancelNotificationId(previous);
        GameSettings::DeleteMain(ksNotificationUtils::s_FreeCoinNotificationIdKey);
    }
    int delay = 0;
    // Rounded up so that the notification does not come before the timer ends: 12.3 left gives 13,
    // while a negative rest gives 0. A missing or inactive timer also leaves the delay at 0.
    if (std::shared_ptr<ksTimer> timer = ksTimers::GetTimerMain(s_FreeCoinTimerId); timer && timer->isActive())
        delay = static_cast<int>(std::ceil(std::max(0.0f, timer->current())));
    ksNotificationUtils::ScheduleNotification(
        TextManager::GetLocalizedTextMain("title_notification_freecoin"), TextManager::GetLocalizedTextMain("message_notification_freecoin"),
        delay, [i_OnCompleted](const std::optional<MGSNotificationScheduleResult>& i_Result) {
            // The id is stored only on success, for the next call to cancel. The caller's callback
            // runs either way, because Start relies on it to launch the menu.
            if (i_Result && i_Result->isSucceeded())
                GameSettings::SetIntMain(ksNotificationUtils::s_FreeCoinNotificationIdKey, i_Result->notificationId());
            if (i_OnCompleted)
                i_OnCompleted();
        });
}
