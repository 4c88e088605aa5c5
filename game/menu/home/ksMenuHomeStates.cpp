/*
 * Drives the home screen and the tutorial version of it. Entering a state shows its panels and
 * connects their events to the handlers here, most of which end in a transition of the menu;
 * leaving it drops those connections. Entering the home screen is a routine that asks its
 * questions one after another: instruction card, client version, rating. Meanwhile the update
 * polls for finished tournaments, the closing of the free-coin panel and the back key. Dialog
 * buttons do not resume a routine directly: they store a number in m_DialogAnswer, which the
 * waiting routine polls, so it must be reset before each dialog opens.
 */
#include "game/menu/home/ksMenuHomeStates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/backend/results/ksCheckClientVersionResult.h"
#include "game/core/runtime/GameModulesManager.h"
#include "game/gamedata/constants/ExternalUrl.h"
#include "game/gamedata/constants/Tutorial.h"
#include "game/gamedata/modules/ksMainMenuModule.h"
#include "game/gamedata/modules/ksMatchModule.h"
#include "game/gamedata/modules/ksUserLoginModule.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/gamedata/tournaments/PremiumTournamentUtils.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/match/ksMenuMatchStates.h"
#include "game/presentation/analytics/GA.h"
#include "game/presentation/ui/ksDialogConfig.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"
#include "game/screens/profile/ksPnlPlayerInfo.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/ranges/ksPnlMainMenuNavbar.h"
#include "game/screens/tournaments/ksPnlPremiumTournamentInfo.h"
#include "game/screens/weapons/ksPnlWeaponNavbar.h"
#include "platform/device/ExternalLinks.h"
#include "platform/push/NotificationPermission.h"

#include <memory>
#include "BuildConfig.h"

using Kestrune::GameCategory;
using State = ksMainMenuFSMState;

KS_MAIN_MENU_STATES_DEFINE(ksMenuHomeStates)

namespace
{
// Title and message are passed as text keys, so both localise flags are set here once. Buttons are
// added by the caller, and so is closing: a dialog opened from this config stays up until one of
// its callbacks closes it.
ksDialogConfig Localised(const std::string& i_Title, const std::string& i_Message)
{
    ksDialogConfig config(i_Title, i_Message);
    config.SetLocalizeTitle(true);
    config.SetLocalizeMessage(true);
    return config;
}
}

// Wraps a dialog callback that captures this group. The menu owns its groups, so a live menu means
// the captured pointer is still valid; an empty callback is ignored too. Callbacks that touch
// neither the menu nor the group, such as quitting or opening a link, go without it.
std::function<void()> ksMenuHomeStates::Guard(std::function<void()> i_Callback) const
{
    // The dialog outlives the menu scene; a press after the menu is gone does nothing.
    WeakRef<ksMainMenuFSM> owner = &menu();
    return [owner, callback = std::move(i_Callback)] {
        if (owner.Get() && callback)
            callback();
    };
}

// Label for the tutorial analytics events; a missing login module counts as "Existing".
std::string ksMenuHomeStates::UserKind()
{
    const ksUserLoginModule* login = GameModulesManager::GetModuleMain<ksUserLoginModule>();
    return login && login->isNewUser() ? "New" : "Existing";
}

// A missing panel counts as closed, so the checks in MainMenu_Update that need it closed still
// run.
bool ksMenuHomeStates::FreeCoinPanelOpened() const
{
    const ksPnlFreeCoins* freeCoins = menu().m_Pnl_FreeCoins.Get();
    return freeCoins && freeCoins->panelOpened();
}

// Tests the hierarchy rather than the panel's own flag, so a dialog under an inactive parent
// counts as not showing.
bool ksMenuHomeStates::DialogShowing() const
{
    const ksPnlDialog* dialog = menu().m_Pnl_Dialog.Get();
    return dialog && dialog->gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------------------------------
// Tutorial

void ksMenuHomeStates::Tutorial_Enter()
{
    ksMainMenuFSM& m = menu();
    m.ShowScreen({m.m_Pnl_MainMenuNavbar.panel(), m.m_Pnl_CategorySelectionTutorial.panel(), m.m_Pnl_PremiumTournamentInfo.panel(),
                  m.m_Pnl_FreeCoins.panel()},
                 true, true, true);
    // Connections are rebuilt from nothing on each entry; leftovers would make one press run the
    // handler twice.
    m_TutorialConnections.clear();
    if (ksPnlCategorySelection* selection = m.m_Pnl_CategorySelectionTutorial.Get())
        m_TutorialConnections.push_back(selection->onCategorySelectedEvent().Connect(this, &ksMenuHomeStates::On_Tutorial_CategorySelected));
    if (ksPnlPremiumTournamentInfo* box = m.m_Pnl_PremiumTournamentInfo.Get())
    {
        box->SetContentVisible(true);
        box->Setup();
    }
}

void ksMenuHomeStates::Tutorial_Exit() { m_TutorialConnections.clear(); }

// Only the Iron category leads on from the tutorial; a press on another one is ignored and the
// screen stays as it is.
void ksMenuHomeStates::On_Tutorial_CategorySelected(GameCategory i_Category)
{
    if (i_Category != GameCategory::Iron)
        return;
    if (ksMatchModule* match = GameModulesManager::GetModuleMain<ksMatchModule>())
    {
        // Clear comes first so that nothing of an earlier match remains; called after the setters
        // it would undo them.
        match->Clear();
        match->SetIsTutorial(true);
        match->SetWeaponId(s_TutorialWeaponId);
        match->SetSceneryId(s_TutorialSceneryId);
    }
    GA::NewDesignEventMain({"TUTORIAL", Kestrune::Tutorial::s_Step1, UserKind()});
    // ChangeTo leaves the back stack alone, so Back does not lead to the tutorial screen.
    menu().ChangeTo(State::LoadGame);
}

// ---------------------------------------------------------------------------------------
// MainMenu

Coroutine ksMenuHomeStates::MainMenu_Enter()
{
    ksMainMenuFSM& m = menu();
    // Stays true while the questions below are being worked through; MainMenu_Exit clears it as
    // well.
    m_EnteringRoutine = true;
    // Forgets the panel state of the last visit. Were it still true, the first update would take
    // the closed panel for one just closed and ask about notifications.
    m_LastFreeCoinPanelOpened = false;
    if (ksMainMenuModule* module = GameModulesManager::GetModuleMain<ksMainMenuModule>())
        module->Clear();
    m.ShowScreen({m.m_Pnl_MainMenuNavbar.panel(), m.m_Pnl_CategorySelection.panel(), m.m_Pnl_PremiumTournamentInfo.panel(), m.m_Pnl_FreeCoins.panel()},
                 true, true, true);

    // As in the tutorial, old connections go before new ones are made. Each panel is looked up
    // separately, so a missing one costs only its own events.
    m_MainMenuConnections.clear();
    auto& connections = m_MainMenuConnections;
    if (ksPnlInstructions* card = m.m_Pnl_InstructionsMainMenu.Get())
        connections.push_back(card->onProceedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_InstructionsProceed));
    if (ksPnlMainMenuNavbar* navbar = m.m_Pnl_MainMenuNavbar.Get())
    {
        connections.push_back(navbar->onOptionSelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_OptionSelected));
        connections.push_back(navbar->onLeaderboardSelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_LeaderboardSelected));
        connections.push_back(navbar->onTrainingSelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_TrainingSelected));
    }
    if (ksPnlPremiumTournamentInfo* box = m.m_Pnl_PremiumTournamentInfo.Get())
    {
        connections.push_back(box->onEventRankingSelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_EventRankingSelected));
        connections.push_back(box->onNextEventsSelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_NextEventsSelected));
        connections.push_back(box->refreshRequestedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_PremiumTournamentInfoRefreshRequested));
    }
    if (ksPnlCategorySelection* selection = m.m_Pnl_CategorySelection.Get())
        connections.push_back(selection->onCategorySelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_CategorySelected));
    if (ksPnlPlayerInfo* card = m.m_Pnl_PlayerInfo.Get())
        connections.push_back(card->onPlayerProfileSelectedEvent().Connect(this, &ksMenuHomeStates::On_MainMenu_PlayerProfileSelected));
    if (ksPnlCurrency* currency = m.m_Pnl_Currency.Get())
    {
        connections.push_back(currency->onAddCoinsRequestedEvent.Connect(this, &ksMenuHomeStates::On_MainMenu_AddCoinsRequested));
        connections.push_back(currency->onAddBucksRequestedEvent.Connect(this, &ksMenuHomeStates::On_MainMenu_AddBucksRequested));
    }

    if (ksPnlWeaponNavbar* navbar = m.m_Pnl_WeaponNavbar.Get())
    {
        connections.push_back(navbar->onShopSelectedEvent.Connect(this, &ksMenuHomeStates::On_MainMenu_ShopSelected));
        connections.push_back(navbar->onWeaponSelectedEvent.Connect(this, &ksMenuHomeStates::On_MainMenu_WeaponSelected));
    }

    // Set up only after its events are connected above, so a refresh requested during Setup
    // reaches the handler.
    if (ksPnlPremiumTournamentInfo* box = m.m_Pnl_PremiumTournamentInfo.Get())
    {
        box->SetContentVisible(true);
        box->Setup();
    }
    if (ksPnlWeaponNavbar* navbar = m.m_Pnl_WeaponNavbar.Get())
        navbar->FilterNotificationForCategory(GameCategory::All);

    // First visit: the instruction card, then the tutorial counts as ended.
    if (ksPlayerUtils::showMainMenuInstructions())
    {
        ksUIPanel* card = m.m_Pnl_InstructionsMainMenu.panel();
        ksUI::Open(card);
        // Reset before waiting, since the flag may still be true from an earlier card;
        // On_MainMenu_InstructionsProceed is connected to the card's proceed event.
        m_MainMenuInstructionsProceed = false;
        auto proceeded = [this] { return m_MainMenuInstructionsProceed; };
        co_await WaitUntil(proceeded);
        ksUI::Close(card);
        GA::NewDesignEventMain({"TUTORIAL", Kestrune::Tutorial::s_Step9, UserKind()});
        ksAchievementUnlocker::UnlockMain(Kestrune::Tutorial::s_AchievementId);
        // Cleared only after the player has proceeded, so a visit that ends while the card is
        // still open shows it again next time. When the card is not due, the branch below unlocks
        // the achievement if it is still locked.
        ksPlayerUtils::SetShowMainMenuInstructions(false);
    }
    else if (Kestrune::AchievementUtils::GetAchievementState(Kestrune::Tutorial::s_AchievementId) == Kestrune::AchievementState::Locked)
        ksAchievementUnlocker::UnlockMain(Kestrune::Tutorial::s_AchievementId);

    // Only the steps that wait are awaited: a home screen with nothing to ask is ready in the
    // frame it is entered.
    if (m.m_DoVersionCheck && !m_AlreadyCheckClientVersion)
        co_await ClientVersionCheck_Routine();

    if (RateQuestionDue())
        co_await RateApp_Routine();
    m_EnteringRoutine = false;
}

// Asks the server whether this client may play and loops until it gets a readable answer. Three
// ways out of a round: "FAIL" holds the routine for good, another readable code ends it, and an
// error or unreadable answer shows a dialog and asks again.
Coroutine ksMenuHomeStates::ClientVersionCheck_Routine()
{
    ksMainMenuFSM& m = menu();
    // Set before the answer is known, so a later entry of the home screen that finds it set does
    // not start a second check.
    m_AlreadyCheckClientVersion = true;
    for (;;)
    {
        // Opened inside the loop because each round closes the overlay again before it shows a
        // dialog or returns.
        m.OpenLoading("");
        struct Answer
        {
            bool done = false;
            std::optional<ksCheckClientVersionResult> result;
            std::optional<BackendError> error;
        };
        // Shared between the routine and both callbacks: an answer that arrives after the routine
        // is gone still has valid memory to write to.
        auto answer = std::make_shared<Answer>();
        ksPlayFabManager::ExecuteCloudScriptMain(
            "CheckClientVersion", nlohmann::json{{"clientVersion", KS_VERSION}, {"clientPlatform", s_ClientPlatform}},
            [answer](const nlohmann::json& i_Result) {
                answer->result = ksCheckClientVersionResult::Build(&i_Result);
                answer->done = true;
            },
            [answer](const BackendError* i_Error) {
                // Copied, so that the routine can read the error after this callback has returned.
                // A null error leaves both fields empty, and the null is passed on to the failure
                // dialog below.
                if (i_Error)
                    answer->error = *i_Error;
                answer->done = true;
            },
            "");
        auto answered = [answer] { return answer->done; };
        co_await WaitUntil(answered);

        if (answer->result && answer->result->code() == "FAIL")
        {
            m.CloseLoading();
            // This dialog has no close callback and its button only opens the store page, so
            // nothing here takes it down. The wait below does not end either, which keeps the
            // rating question from opening over it.
            ksDialogConfig config = Localised("lbl_title_error_version", "lbl_message_error_version");
            config.AddEntry("lbl_button_error_version", "", [] { ExternalLinks::Get().Open(Kestrune::ExternalUrl::androidAppUrl()); });
            m.OpenDialog(config);
            // Too old to play: the home screen stays behind the dialog for the rest of the scene.
            auto never = [] { return false; };
            co_await WaitUntil(never);
        }
        m.CloseLoading();
        if (answer->result)
            co_return;

        // No answer, or one that cannot be read, proves nothing about the version: ask again
        // once the player has seen why.
        m_DialogAnswer = -1;
        // The same callback serves closing and retrying, so either choice sets the answer to 0,
        // ends the wait and starts the next round.
        auto retry = Guard([this] { m_DialogAnswer = 0; });
        m.CloudFailureDialog(answer->error ? &*answer->error : nullptr, retry, retry);
        auto pressed = [this] { return m_DialogAnswer >= 0; };
        co_await WaitUntil(pressed);
    }
}

// True from the moment the wins reach the threshold: with a threshold of 5, a count of 4 gives
// false and 5 gives true. A player who has already voted is not asked again.
bool ksMenuHomeStates::RateQuestionDue() const
{
    if (ksRateAppUtils::alreadyVoted() || ksRateAppUtils::winCount() < ksRateAppUtils::winThreshold())
        return false;
    // Without the dialog nobody could answer: the question waits for another visit.
    return menu().m_Pnl_Dialog.Get() != nullptr;
}

// Asks up to two questions through the same dialog panel. A yes to the first opens the store page
// and ends the routine; a no leads to the second, whose answer only decides how far the win
// threshold is moved.
Coroutine ksMenuHomeStates::RateApp_Routine()
{
    ksMainMenuFSM& m = menu();
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "Rating", "RatingFirst", "View"});
    // Done when the question is shown, not when it is answered, so a dialog left without an answer
    // does not come back on the next visit.
    ksRateAppUtils::ResetWins();
    ksDialogConfig first = Localised("lbl_rate1_title", "lbl_rate1_msg");
    first.AddEntry("lbl_rate1_btn1", "", Guard([this] { m_DialogAnswer = 0; }));
    first.AddEntry("lbl_rate1_btn2", "", Guard([this] { m_DialogAnswer = 1; }));
    // -1 means no button pressed yet, 0 the first button and 1 the second.
    m_DialogAnswer = -1;
    m.OpenDialog(first);
    auto pressed = [this] { return m_DialogAnswer >= 0; };
    co_await WaitUntil(pressed);
    const bool positive = m_DialogAnswer == 0;
    if (positive)
    {
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "Rating", "TotalConfirm"});
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "Rating", "RatingFirst", "Confirm"});
        // Recorded on the press itself; whether the player really leaves a rating is not known
        // here.
        ksRateAppUtils::SetAlreadyVoted(true);
        ExternalLinks::Get().Open(Kestrune::ExternalUrl::androidAppUrl());
    }
    m.CloseDialog();
    if (positive)
        co_return;

    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "Rating", "RatingSecond", "View"});
    ksDialogConfig second = Localised("lbl_rate2_title", "lbl_rate2_msg");
    second.AddEntry("lbl_rate2_btn1", "", Guard([this] { m_DialogAnswer = 0; }));
    second.AddEntry("lbl_rate2_btn2", "", Guard([this] { m_DialogAnswer = 1; }));
    // The first answer was 1, so without this reset the wait below would end at once and count as
    // a press of the second button. The pressed test can be reused because it reads the member
    // each time.
    m_DialogAnswer = -1;
    m.OpenDialog(second);
    co_await WaitUntil(pressed);
    if (m_DialogAnswer == 0)
    {
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "Rating", "TotalConfirm"});
        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "Rating", "RatingSecond", "Confirm"});
        // The first button passes a step of 10 and the second one 30, so a player who declines
        // twice is left alone for longer.
        ksRateAppUtils::IncWinThreshold(10);
    }
    else
        ksRateAppUtils::IncWinThreshold(30);
    m.CloseDialog();
}

// Runs alongside MainMenu_Enter, also while that routine waits on a dialog, which is why the back
// key below checks for an open one.
void ksMenuHomeStates::MainMenu_Update()
{
    ksMainMenuFSM& m = menu();
    const bool freeCoinsOpen = FreeCoinPanelOpened();

    if (!freeCoinsOpen && !m.m_CheckingPremiumTournament)
    {
        // The ids are filled in by the call but not used here: only the yes or no matters, and the
        // menu's check keeps its own record of the event.
        std::string tournament, event, league;
        if (Kestrune::PremiumTournamentUtils::CheckCompletedEvent(Kestrune::PremiumTournamentUtils::clientTimeTolerance(), tournament, event, league))
            m.CheckPremiumTournament();
    }

    // True only in the frame where the panel goes from open to closed. For the readings open,
    // open, closed, closed the block runs once, at the third.
    if (m_LastFreeCoinPanelOpened && !freeCoinsOpen)
    {
        ksNotificationUtils::FreeCoinView();
        // Either the question or the notification, not both: when the question is shown, planning
        // waits for the player's permission in NotificationPermission_Routine.
        if (ksNotificationUtils::showNotificationQuestionForFreeCoins())
            ShowNotificationQuestion();
        else
            m.ScheduleFreeCoinNotification();
    }
    // Must come after the comparison above; stored earlier, the old and new values would be equal
    // and the closing would go unnoticed.
    m_LastFreeCoinPanelOpened = freeCoinsOpen;

    // The back key asks to quit only when nothing else is in front: no dialog, no free-coin panel
    // and no tournament check. Without a dialog panel the key does nothing here.
    if (m.m_Pnl_Dialog.Get() && !DialogShowing() && !freeCoinsOpen && !m.m_CheckingPremiumTournament && Input::backKeyDown())
        ShowQuitDialog();
}

void ksMenuHomeStates::MainMenu_Exit()
{
    m_MainMenuConnections.clear();
    // The state can be left while MainMenu_Enter is still waiting, before the line that clears the
    // flag there.
    m_EnteringRoutine = false;
}

void ksMenuHomeStates::ShowNotificationQuestion()
{
    ksMainMenuFSM& m = menu();
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "PushNotification", "TotalView"});
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "PushNotification", "View"});
    // Marked as seen when shown, whichever button follows.
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(true);
    ksDialogConfig config = Localised("lbl_push1_title", "lbl_push1_msg");
    config.AddEntry("lbl_push1_btn1", "", Guard([this] {
                        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "PushNotification", "Confirm"});
                        // The dialog stays open during the system's request and is closed by the
                        // routine. Starting through the handle means a second press replaces the
                        // running routine instead of adding another.
                        StartRoutine(m_PermissionRoutine, NotificationPermission_Routine());
                    }));
    config.AddEntry("lbl_push1_btn2", "", Guard([this] {
                        ksNotificationUtils::SetNotificationEnabled(false);
                        menu().CloseDialog();
                    }));
    m.OpenDialog(config);
}

// Polls the system's permission request once a frame; a request that is already settled is handled
// without waiting. Any final status other than Allowed is stored as notifications disabled.
Coroutine ksMenuHomeStates::NotificationPermission_Routine()
{
    std::shared_ptr<NotificationPermission::Request> request = NotificationPermission::CreateRequest();
    while (request->status() == NotificationPermission::Status::Pending)
        co_await NextFrame();
    Log::Info("\n PermissionRequest:\n " + request->ToString());
    const bool allowed = request->status() == NotificationPermission::Status::Allowed;
    ksNotificationUtils::SetNotificationEnabled(allowed);
    menu().CloseDialog();
    if (allowed)
        menu().ScheduleFreeCoinNotification();
}

void ksMenuHomeStates::ShowQuitDialog()
{
    ksMainMenuFSM& m = menu();
    ksDialogConfig config = Localised("lbl_quit_popup_title", "lbl_quit_popup_text");
    // Closing has to be wired explicitly, and it goes through Guard because it uses the menu; the
    // quit button needs only the engine.
    config.SetCloseCallback(Guard([this] { menu().CloseDialog(); }));
    config.AddEntry("lbl_quit_popup_button", "", [] { Engine::Get().RequestQuit(); });
    m.OpenDialog(config);
}

// Like the other navigation handlers below, this pushes, so the home screen goes on the back stack
// and Back returns to it.
void ksMenuHomeStates::On_MainMenu_OptionSelected() { menu().Push(State::Options); }

void ksMenuHomeStates::On_MainMenu_LeaderboardSelected() { menu().Push(State::Leaderboard); }

void ksMenuHomeStates::On_MainMenu_TrainingSelected()
{
    // Set before the transition, so the training screen finds it on entry. From the home screen no
    // category has been chosen, hence All, which also replaces a filter left by an earlier visit.
    if (ksMenuMatchStates* match = menu().GetStates<ksMenuMatchStates>())
        match->m_TrainingFilterCategory = GameCategory::All;
    menu().Push(State::Training);
}

void ksMenuHomeStates::On_MainMenu_EventRankingSelected() { menu().Push(State::PremiumTournament); }

void ksMenuHomeStates::On_MainMenu_NextEventsSelected() { menu().Push(State::GameEvents); }

// Rebuilds the box in place at its own request. The state is not entered again, so its connections
// and a question still waiting in MainMenu_Enter are left alone.
void ksMenuHomeStates::On_MainMenu_PremiumTournamentInfoRefreshRequested()
{
    if (ksPnlPremiumTournamentInfo* box = menu().m_Pnl_PremiumTournamentInfo.Get())
    {
        box->Clear();
        box->Setup();
        box->InvalidateCurrentEventRankData();
    }
}

void ksMenuHomeStates::On_MainMenu_CategorySelected(GameCategory i_Category)
{
    ksMainMenuFSM& m = menu();
    // The player's first weapon for the category is looked up only when CheckWeapon says no. If
    // either gives a result the match group takes over; without that group the scenery screen is
    // pushed directly.
    if (ksMenuMatchStates::CheckWeapon(i_Category) || ksMenuMatchStates::GetFirstPlayerWeaponForCategory(i_Category))
    {
        if (ksMenuMatchStates* match = m.GetStates<ksMenuMatchStates>())
            match->ProceedToScenerySelection(i_Category);
        else
            m.Push(State::ScenerySelection);
        return;
    }
    GA::NewDesignEventMain({"INTERACTIVEPOPUP", "NoWeaponCategory", "View"});
    if (!m.m_Pnl_Dialog.Get())
        return;
    ksDialogConfig config = Localised("lbl_allert_title", "lbl_allert_weapon_text");
    config.SetCloseCallback(Guard([this] { menu().CloseDialog(); }));
    config.AddEntry("btn_shop", m.m_ShopIcon, Guard([this] {
                        GA::NewDesignEventMain({"INTERACTIVEPOPUP", "NoWeaponCategory", "Confirm"});
                        // Closed before the push, as the dialog belongs to no state and would
                        // otherwise stay over the shop.
                        menu().CloseDialog();
                        menu().Push(State::Shop);
                    }));
    m.OpenDialog(config);
}

void ksMenuHomeStates::On_MainMenu_PlayerProfileSelected() { menu().Push(State::PlayerProfile); }

void ksMenuHomeStates::On_MainMenu_AddCoinsRequested() { menu().Push(State::StoreCoins); }

void ksMenuHomeStates::On_MainMenu_AddBucksRequested() { menu().Push(State::StoreBucks); }

void ksMenuHomeStates::On_MainMenu_ShopSelected() { menu().Push(State::Shop); }

// Resets the weapon grid's filter to All before entering it, as the training handler does with its
// own filter; without the match group the screen is still pushed.
void ksMenuHomeStates::On_MainMenu_WeaponSelected()
{
    if (ksMenuMatchStates* match = menu().GetStates<ksMenuMatchStates>())
        match->m_InventoryFilterCategory = GameCategory::All;
    menu().Push(State::Inventory);
}
