/*
 * Walks the game to each screen in the gallery's list, one function per screen, and answers
 * whether it got there. The functions are handed a driver that holds one run of the game, and they
 * move it by pressing buttons, raising panel events or opening panels, then step frames until a
 * condition shows the screen. Entries that name no earlier screen begin with a fresh start or from
 * the menu's home, so they can follow whatever came before. The others carry on from exactly what
 * the named screen left standing, which is why they check their panels first and return false when
 * these are absent. The list's order also matters because the screens share one player, whose
 * coins and progress carry over.
 */
#include "game/devtools/gallery/ksGalleryScreens.h"

#include "engine/ui/UIButton.h"
#include "game/devtools/gallery/ksGalleryDriver.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/rules/ksPlayerUtils.h"
#include "game/gamedata/constants/AchievementState.h"
#include "game/gamedata/rules/AchievementUtils.h"
#include "game/gamedata/rules/ksNotificationUtils.h"
#include "game/gamedata/rules/ksRateAppUtils.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/match/hud/panels/ksPnlPauseButton.h"
#include "game/match/hud/panels/ksPnlPauseMenu.h"
#include "game/match/hud/panels/ksPnlPlayer.h"
#include "game/gamedata/playerdata/ksAchievementUnlocker.h"
#include "game/menu/options/ksPnlOptions.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/events/ksUIEvent.h"
#include "game/screens/events/ksUIEventDetails.h"
#include "game/screens/leaderboard/ksPnlLeaderboard.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/ranges/ksPnlScenerySelection.h"
#include "game/screens/ranges/ksUIScenery.h"
#include "game/screens/ranking/ksPlayerInspectorData.h"
#include "game/screens/ranking/ksPnlPremiumTournament.h"
#include "game/screens/ranking/ksUIRankingEntry.h"
#include "game/screens/store/ksPnlOpeningCrate.h"
#include "game/screens/store/ksPnlShop.h"
#include "game/screens/store/ksUICrate.h"
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/hud/panels/ksPnlTutorial.h"
#include "game/match/hud/panels/ksPnlTutorialEnd.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/ui/ksDialogEntry.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksUI.h"
#include "game/presentation/ui/ksUIWebView.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"
#include "game/screens/freecoins/ksUIFreeCoinPanel.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/ranges/ksUICategoryButton.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "game/screens/wheel/ksUIFortuneWheelOverlay.h"
#include "game/screens/wheel/ksUIFortuneWheelWeapon.h"
#include "game/session/assetdownload/ksNewAssetDownloadFSM.h"
#include "game/session/bootstrap/ksSplashScreen.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "game/session/login/ksNewLoginFSM.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "game/session/panels/ksPnlLoginLoading.h"

namespace
{
using D = ksGalleryDriver;
using MenuState = ksMainMenuFSMState;
using Kestrune::UIPanelId;

// A null object counts as not shown, so callers can pass a reference's target without checking it
// first.
bool ShownObject(const SceneObject* i_Object) { return i_Object && i_Object->activeInHierarchy(); }
// A component's object is shown (a weak or panel reference).
template <typename Ref>
bool Shown(const Ref& i_Ref)
{
    // The reference is resolved on each call, and an empty one reads as not shown. Conditions can
    // therefore be polled before a panel exists.
    const auto* component = i_Ref.Get();
    return component && component->gameObject()->activeInHierarchy();
}

// Reached when the condition holds within the frames; then the screen settles.
bool Until(D& d, const std::function<bool()>& i_Done, int i_Frames = 3000)
{
    // The limit counts frames of a sixtieth of a second of game time, so the default 3000 gives up
    // after 50 seconds. Waits that depend on the service pass larger limits, as its answers come
    // in wall time while the game's clock follows the frames.
    if (!d.StepUntil(i_Done, i_Frames))
        return false;
    // Settling runs 90 more frames, and the condition is not tested again afterwards. A screen
    // that stands for less than a second and a half must call StepUntil directly, or it may be
    // gone when the picture is taken.
    d.Settle();
    return true;
}

// ---- A new player's road from the first launch -----------------------------------------

bool Privacy(D& d)
{
    // The only screen here that calls Start itself. The notice belongs to the launch, which Home
    // would play past on its way to the menu.
    if (!d.Start())
        return false;
    return Until(d, [&] {
        // Looked up anew each frame, since the launch scene and its component may not be live
        // during the first frames after Start.
        const ksVogPrivacy* privacy = d.Live<ksVogPrivacy>();
        return privacy && ShownObject(privacy->m_Content.Get());
    });
}

// Needs the notice still up from Privacy, because the link is pressed on it. The launcher that
// Start installs only answers true, so no browser opens, and the wait is for the game's own web
// view to report itself showing.
bool PrivacyPage(D& d)
{
    ksVogPrivacy* privacy = d.Live<ksVogPrivacy>();
    if (!privacy || !D::Press(privacy->m_LinkButton.Get()))
        return false;
    return Until(d, [&] { return privacy->m_WebView && privacy->m_WebView->bIsShowing(); }, 300);
}

// Leaves the web page through its close button and gives that one frame to take effect before
// accepting the notice. The close press may fail without harm, but a failed accept ends the
// attempt, as nothing else here leads on to the splash.
bool Splash(D& d)
{
    ksVogPrivacy* privacy = d.Live<ksVogPrivacy>();
    if (!privacy || !privacy->m_WebView)
        return false;
    D::Press(privacy->m_WebView->m_CloseButton.Get());
    d.Step();
    if (!D::Press(privacy->m_AcceptButton.Get()))
        return false;
    // Caught early: the splash stands only two seconds.
    return d.StepUntil([&] {
        // Both the scene's name and the splash's instance are tested, so the wait doesn't end on a
        // Bootstrap scene that has yet to put its splash up. There is no settling: its 90 frames
        // would use up 1.5 of the splash's two seconds.
        const ksSplashScreen* splash = d.Live<ksSplashScreen>();
        return d.ActiveIs("Bootstrap") && splash && ShownObject(splash->instance());
    }, 600);
}

// Being in Idle is not enough. The transition must also be over and the buttons shown, because the
// next screens send a key and a button event that are meant for a login standing ready.
bool Login(D& d)
{
    return Until(d, [&] {
        const ksNewLoginFSM* login = d.Login();
        return login && login->fsm().currentState() == ksNewLoginFSMState::Idle && !login->fsm().isInTransition() && Shown(login->m_Pnl_LoginButtons);
    });
}

// The press and the release take a frame each, then the question has 60 frames, one second, to
// come up. It is left open for LoginGuestAlert to close.
bool LoginQuit(D& d)
{
    d.PressKey(KeyCode::Escape);
    return Until(d, [&] { return d.DialogOpen(); }, 60);
}

bool LoginGuestAlert(D& d)
{
    // The quit question closed as its close button does, then the guest button.
    if (ksPnlDialog* dialog = d.Dialog())
        if (const std::function<void()> close = dialog->closeCallback())
            close();
    // One frame lets the closing callback do its work before the dialog is looked at again.
    d.Step();
    ksNewLoginFSM* login = d.Login();
    // A dialog still open here would be the quit question, and the wait below would take it for
    // the guest alert and report the wrong screen as reached.
    if (!login || !login->m_Pnl_LoginButtons || d.DialogOpen())
        return false;
    // The alert comes to a guest who reached the third level; this one is new.
    ksPlayerUtils::SetShowGuestAlert(true);
    // The panel's event is raised directly, which gives the login the same request that RunToHome
    // sends when it signs in as a guest.
    login->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
    return Until(d, [&] { return d.DialogOpen(); }, 60);
}

bool LoginLoading(D& d)
{
    // The guest alert and the quit question share one dialog panel, so this relies on
    // LoginGuestAlert having left the alert up. Its first entry is the guest's choice, the one
    // RunToHome also looks for at index 0.
    ksPnlDialog* dialog = d.Dialog();
    ksDialogEntry* guest = dialog ? dialog->GetEntry(0) : nullptr;
    if (!guest)
        return false;
    guest->onEntrySelectedEvent().Raise(guest);
    // Caught while it loads: it goes when the menu opens.
    return d.StepUntil([&] {
        const ksNewLoginFSM* login = d.Login();
        return login && Shown(login->m_Pnl_LoginLoading);
    }, 300);
}

// Signing in and loading the menu come before this state, hence the 6000 frames, or 100 seconds of
// game time. MenuAt also asks for the transition to be over, so the iron button is ready for
// TutorialCard.
bool TutorialHome(D& d) { return Until(d, [&] { return d.MenuAt(MenuState::Tutorial); }, 6000); }

bool TutorialCard(D& d)
{
    ksMainMenuFSM* menu = d.Menu();
    if (!menu || !menu->m_Pnl_CategorySelectionTutorial || !menu->m_Pnl_CategorySelectionTutorial->m_IronButton ||
        !D::Press(menu->m_Pnl_CategorySelectionTutorial->m_IronButton->m_Button.Get()))
        return false;
    // The press leaves the menu for a match, so the match is fetched each frame instead of once
    // before the wait. Until its scene is active, Match() gives null and the wait goes on.
    return Until(d, [&] {
        const ksMatchFSM* match = d.Match();
        return match && Shown(match->m_Pnl_Tutorial);
    }, 6000);
}

// A click near the window's corner puts the tutorial card away, as in RunToHome. The turn counts
// as reached only with the card gone, so the picture shows the range without it.
bool TutorialTurn(D& d)
{
    Input::InjectClick({4.0f, 4.0f});
    return Until(d, [&] {
        const ksMatchFSM* match = d.Match();
        return match && match->playing() && match->fsm().currentState() == ksMatchFSMState::PlayerTurn && !Shown(match->m_Pnl_Tutorial);
    }, 600);
}

// Fires at the active target's centre while the player's turn lasts, until the condition holds.
bool ShootUntil(D& d, const std::function<bool()>& i_Done, int i_Frames)
{
    // The condition is tested before the shot, so no further shot is fired in the frame that
    // fulfils it. Calling ShootOnce every frame is fine, as it returns at once unless a match is
    // playing, the player has the turn and a target is active.
    return d.StepUntil([&] {
        if (i_Done())
            return true;
        d.ShootOnce();
        return false;
    }, i_Frames);
}

// Plays the tutorial through with real shots until its closing panel shows, then settles. The
// panel is left up because AssetDownload presses its proceed button.
bool TutorialEnd(D& d)
{
    if (!ShootUntil(d, [&] {
            const ksMatchFSM* match = d.Match();
            return match && Shown(match->m_Pnl_TutorialEnd);
        }, 6000))
        return false;
    d.Settle();
    return true;
}

bool AssetDownload(D& d)
{
    ksMatchFSM* match = d.Match();
    if (!match || !match->m_Pnl_TutorialEnd || !D::Press(match->m_Pnl_TutorialEnd->m_ProceedButton.Get()))
        return false;
    // The end of the tutorial hands over to the download, which shows its progress briefly:
    // caught while the bundles come.
    return d.StepUntil([&] {
        // The panel alone could show before any progress does, so the wait is for a percent sign
        // in its detail text. The match scene goes away meanwhile, so the download is looked up
        // among live components each frame.
        const ksNewAssetDownloadFSM* download = d.Live<ksNewAssetDownloadFSM>();
        const ksPnlLoginLoading* loading = download ? download->m_Pnl_Loading.Get() : nullptr;
        return loading && loading->m_LoadingDetailLabel && loading->m_LoadingDetailLabel->text().find('%') != std::string::npos;
    }, 6000);
}

// The menu may take long to come after the download, so up to 20000 frames are allowed, over five
// minutes of game time. The player is named before the picture is taken, and a failed naming fails
// the screen, since later pictures rely on the fixed name.
bool Wheel(D& d)
{
    // The account exists from here on.
    if (!d.StepUntil([&] { return d.Menu() != nullptr; }, 20000) || !d.NamePlayer())
        return false;
    return Until(d, [&] {
        const ksMainMenuFSM* menu = d.Menu();
        return d.MenuAt(MenuState::FortuneWheel) && menu->m_Pnl_FortuneWheel && Shown(menu->m_Pnl_FortuneWheel->m_Overlay);
    }, 20000);
}

// Takes the wheel's first tap. The shot button must be enabled as well as shown, because Press
// refuses a disabled button and WheelReward would then fail at once.
bool WheelWeapon(D& d)
{
    ksPnlFortuneWheel* wheel = d.Menu() ? d.Menu()->m_Pnl_FortuneWheel.Get() : nullptr;
    if (!wheel || !wheel->m_Overlay || !D::Press(wheel->m_Overlay->m_TapButton.Get()))
        return false;
    return Until(d, [&] { return wheel->m_Weapon && Shown(wheel->m_Weapon->m_ShotButton) && wheel->m_Weapon->m_ShotButton->isEnabled(); }, 600);
}

// Fires at the wheel and waits for the claim button, the first sign that the reward is out. The
// reward stays unclaimed here; HomeInstructions presses the button.
bool WheelReward(D& d)
{
    ksPnlFortuneWheel* wheel = d.Menu() ? d.Menu()->m_Pnl_FortuneWheel.Get() : nullptr;
    if (!wheel || !wheel->m_Weapon || !D::Press(wheel->m_Weapon->m_ShotButton.Get()))
        return false;
    return Until(d, [&] { return Shown(wheel->m_ClaimButton); }, 1200);
}

// Plays on until the home screen's card is up, doing at most one step per frame. MenuAt would be
// the wrong test for the end, since the menu's transition stays open until the card is pressed
// away.
bool HomeInstructions(D& d)
{
    // The rest of the spins through the wheel's own buttons; a crate or a new range on the way
    // is proceeded past.
    return Until(d, [&] {
        ksMainMenuFSM* menu = d.Menu();
        if (!menu)
            return false;
        // The home screen's entering waits for the card to be pressed away.
        if (menu->currentState() == MenuState::MainMenu)
            return Shown(menu->m_Pnl_InstructionsMainMenu);
        // A crate's result is dealt with before the wheel, so while it shows no wheel button is
        // pressed. The first of its proceed buttons that takes the press ends the search.
        if (ksPnlCrateResult* crate = menu->m_Pnl_CrateResult.Get(); crate && ShownObject(crate->gameObject()))
        {
            for (const WeakRef<UIButton>& proceed : crate->m_ProceedButtons)
                if (D::Press(proceed.Get()))
                    break;
        }
        else if (ksPnlFortuneWheel* wheel = menu->m_Pnl_FortuneWheel.Get())
        {
            // The three buttons are tried from the end of a spin back to its start: claim, then
            // shoot, then tap. Press returns false for a hidden or disabled button, so the chain
            // finds the stage the wheel is at without tracking it.
            if (!D::Press(wheel->m_ClaimButton.Get()) && !(wheel->m_Weapon && D::Press(wheel->m_Weapon->m_ShotButton.Get())) && wheel->m_Overlay)
                D::Press(wheel->m_Overlay->m_TapButton.Get());
        }
        return false;
    }, 20000);
}

// Pressing the card away lets the home screen's entering finish, so here MenuAt can be used,
// together with the card being gone.
bool NewPlayersHome(D& d)
{
    ksMainMenuFSM* menu = d.Menu();
    if (!menu || !menu->m_Pnl_InstructionsMainMenu || !D::Press(menu->m_Pnl_InstructionsMainMenu->m_MainButton.Get()))
        return false;
    return Until(d, [&] { return d.MenuAt(MenuState::MainMenu) && !Shown(menu->m_Pnl_InstructionsMainMenu); }, 600);
}

// ---- The returning player's menu --------------------------------------------------------

bool MenuScreen(D& d, MenuState i_State) { return d.Home() && d.OpenMenuScreen(i_State) && (d.Settle(), true); }

// Opens a persistent panel directly, as no flow is under way that would show it. It is left open
// afterwards; the three loading panels this is used for are among those Home closes.
bool Overlay(D& d, const std::string& i_Id)
{
    if (!d.Home())
        return false;
    ksUI::Open(D::StaticPanel(i_Id));
    d.Settle();
    return D::IsOpen(D::StaticPanel(i_Id));
}

// The screens that load their lists from the service, once the lists are in.
bool Leaderboard(D& d)
{
    // The menu screen counts as entered before its rows are there, so a second wait follows for
    // both the loading and the adding of rows to end. The picture would otherwise show an empty or
    // half-filled board.
    if (!MenuScreen(d, MenuState::Leaderboard))
        return false;
    const ksPnlLeaderboard* board = d.Menu()->m_Pnl_Leaderboard.Get();
    return board && Until(d, [&] { return !board->isLoading() && !board->isAddingData(); }, 1200);
}

bool Events(D& d)
{
    if (!MenuScreen(d, MenuState::GameEvents))
        return false;
    const ksPnlGameEvents* events = d.Menu()->m_Pnl_GameEvents.Get();
    return events && Until(d, [&] { return !events->isRefreshingData(); }, 1200);
}

bool Tournament(D& d)
{
    if (!MenuScreen(d, MenuState::PremiumTournament))
        return false;
    const ksPnlPremiumTournament* tournament = d.Menu()->m_Pnl_PremiumTournament.Get();
    return tournament && Until(d, [&] { return !tournament->isLoading() && !tournament->isAddingData(); }, 1200);
}

bool QuitDialog(D& d)
{
    if (!d.Home())
        return false;
    d.PressKey(KeyCode::Escape);
    return Until(d, [&] { return d.DialogOpen(); }, 60);
}

// Opens the panel over home without changing the menu's state and leaves it open for
// FreeCoinsPopup. Home closes both the panel and its popup before a later screen.
bool FreeCoins(D& d)
{
    if (!d.Home())
        return false;
    ksPnlFreeCoins* coins = d.Menu()->m_Pnl_FreeCoins.Get();
    if (!coins)
        return false;
    coins->OpenPanel();
    return Until(d, [&] { return coins->panelOpened(); }, 300);
}

// Doesn't go through Home, which would close the panel opened by FreeCoins. For that reason the
// menu itself is checked for null here.
bool FreeCoinsPopup(D& d)
{
    ksPnlFreeCoins* coins = d.Menu() ? d.Menu()->m_Pnl_FreeCoins.Get() : nullptr;
    if (!coins || !coins->m_MainPanel)
        return false;
    // The free coins of the timer, ready for a new player.
    coins->m_MainPanel->onFreeCoinsRequestedEvent().Raise();
    return Until(d, [&] { return coins->popUpOpened(); }, 600);
}

// Home entered again (as a screen's back button leads to it), so its entering work runs anew.
bool EnterHomeAgain(D& d)
{
    if (!d.Home() || !d.OpenMenuScreen(MenuState::Options))
        return false;
    d.Menu()->Back();
    return true;
}

bool RateQuestion(D& d)
{
    // Both values are set before home is entered, as the entering is what asks the question. The
    // count is put at the threshold itself, so no match has to be won.
    ksRateAppUtils::SetAlreadyVoted(false);
    ksRateAppUtils::SetWinCount(ksRateAppUtils::winThreshold());
    return EnterHomeAgain(d) && Until(d, [&] { return d.DialogOpen(); }, 600);
}

bool RateQuestionSecond(D& d)
{
    // The first question answered "later", as its second entry does.
    ksPnlDialog* dialog = d.Dialog();
    ksDialogEntry* later = dialog ? dialog->GetEntry(1) : nullptr;
    if (!later)
        return false;
    // The second question reuses the same dialog panel, so an open dialog proves nothing by
    // itself. The wait looks at the name of the first entry to tell the new question from the old
    // one.
    later->onEntrySelectedEvent().Raise(later);
    return Until(d, [&] { return d.DialogOpen() && d.Dialog()->GetEntry(0) && d.Dialog()->GetEntry(0)->gameObject()->name() == "lbl_rate2_btn1"; }, 300);
}

bool NotificationQuestion(D& d)
{
    if (!d.Home())
        return false;
    // Set after Home rather than before it, because Home may itself close a free-coins panel left
    // open, and that closing is what brings the question.
    ksNotificationUtils::SetNotificationEnabled(false);
    ksNotificationUtils::SetAlreadyViewNotificationQuestion(false);
    ksPnlFreeCoins* coins = d.Menu()->m_Pnl_FreeCoins.Get();
    if (!coins)
        return false;
    // The question comes when the free-coins panel closes.
    coins->OpenPanel();
    // A few frames let the opening take hold, so that ClosePanel acts on a panel that is open.
    d.Step(5);
    coins->ClosePanel();
    return Until(d, [&] { return d.DialogOpen(); }, 300);
}

// A dialog the menu's states open, over the home screen.
bool MenuDialog(D& d, void (*i_Open)(ksMainMenuFSM&))
{
    if (!d.Home())
        return false;
    i_Open(*d.Menu());
    return Until(d, [&] { return d.DialogOpen(); }, 60);
}

bool NoWeaponDialog(D& d)
{
    // A sight category the player owns no weapon of (a new player has iron sights, and maybe a
    // crate's weapon).
    for (WeakRef<ksUICategoryButton> ksPnlCategorySelection::*category : {&ksPnlCategorySelection::m_TeleButton, &ksPnlCategorySelection::m_AcogButton})
    {
        // Goes home for each category, because pressing an owned one leaves the home screen. If
        // the first button leads to its ranges, the wait ends without a dialog and the second is
        // tried from home. With a weapon owned in both, the result is false.
        if (!d.Home())
            return false;
        ksPnlCategorySelection* categories = d.Menu()->m_Pnl_CategorySelection.Get();
        ksUICategoryButton* button = categories ? (categories->*category).Get() : nullptr;
        if (button && D::Press(button->m_Button.Get()) && Until(d, [&] { return d.DialogOpen() || !d.MenuAt(MenuState::MainMenu); }, 60) && d.DialogOpen())
            return true;
    }
    return false;
}

bool UnlinkDialog(D& d)
{
    if (!MenuScreen(d, MenuState::Options) || !d.Menu()->m_Pnl_Options)
        return false;
    // The event is raised directly, so the question comes up without the test player having a
    // linked account or a button shown for it.
    d.Menu()->m_Pnl_Options->onFacebookLogOutRequestedEvent.Raise();
    return Until(d, [&] { return d.DialogOpen(); }, 60);
}

// Prefers a real row of the board. Entries are tried until one takes the press, and the pressed
// flag makes the loop pass over the rest. Hidden or disabled rows refuse the press.
bool PlayerInspector(D& d)
{
    if (!Leaderboard(d))
        return false;
    ksPnlLeaderboard* board = d.Menu()->m_Pnl_Leaderboard.Get();
    bool pressed = false;
    for (const WeakRef<ksUIRankingEntry>& entry : board->rankingEntries())
        if (!pressed && entry)
            pressed = D::Press(entry->m_MainButton.Get());
    if (!pressed)
    {
        // A board without another player's row to press: the inspector as such a row opens it.
        ksPlayerInspectorData other;
        // The figures agree with each other, as a real player's would: 33 of 60 matches won is 55
        // percent, 390 of 420 shots hit is about 93 percent, and the 41 perfect hits are fewer
        // than the hits.
        other.m_PlayerName = "Ada Crane";
        other.m_Level = 3;
        other.m_CurrentXp = 120;
        other.m_MatchPlayed = 60;
        other.m_MatchWon = 33;
        other.m_TotalShots = 420;
        other.m_TargetHit = 390;
        other.m_PerfectHit = 41;
        board->onPlayerInspectionRequestedEvent.Raise(&other);
    }
    return Until(d, [&] { return Shown(d.Menu()->m_Pnl_PlayerInspector); }, 300);
}

// Opens the first event whose button takes the press. If none does, nothing opens the popup and
// the wait runs out after 300 frames with false.
bool EventDetails(D& d)
{
    if (!Events(d))
        return false;
    ksPnlGameEvents* events = d.Menu()->m_Pnl_GameEvents.Get();
    for (const WeakRef<ksUIEvent>& event : events->uiEvents())
        if (event && D::Press(event->m_SelectionButton.Get()))
            break;
    return Until(d, [&] { return events->isDetailsPopupOpened(); }, 300);
}

// Works on the popup EventDetails left open. The loading panel must be gone as well, so the
// picture shows the answer and not the wait for it. This can really register the player, which
// costs coins.
bool EventRegistration(D& d)
{
    ksPnlGameEvents* events = d.Menu() ? d.Menu()->m_Pnl_GameEvents.Get() : nullptr;
    if (!events || !events->m_DetailsPopup || !D::Press(events->m_DetailsPopup->m_RegistrationButton.Get()))
        return false;
    // The rules' warning, the funds' dialog or the service's answer, whichever comes.
    return Until(d, [&] { return d.DialogOpen() && !D::IsOpen(D::StaticPanel(UIPanelId::s_PnlId_Loading)); }, 1200);
}

// Tries the crates in the shop's order and stops at the first purchase that gets under way. From
// then on the function returns whatever the wait gives, so a slow answer never leads to a second
// crate being bought.
bool CrateOpening(D& d)
{
    if (!MenuScreen(d, MenuState::Shop))
        return false;
    ksPnlShop* shop = d.Menu()->m_Pnl_Shop.Get();
    if (!shop)
        return false;
    // The first crate the player can pay: a dearer one answers with the missing-funds dialog.
    for (const WeakRef<ksUICrate>& crate : shop->m_Crates)
    {
        if (!crate || !D::Press(crate->m_BuyButton.Get()))
            continue;
        // The press answers at once: the missing-funds dialog, or the purchase on its way.
        if (d.DialogOpen())
        {
            // Closed before the next crate is tried, since a dialog left open would make that one
            // look unaffordable too.
            d.CloseDialog();
            continue;
        }
        // Caught at once: it stands only until the service has answered.
        return d.StepUntil([&] { return d.Menu()->currentState() == MenuState::PurchasingCrate && Shown(d.Menu()->m_Pnl_OpeningCrate); }, 120);
    }
    return false;
}

// Presses nothing: the purchase CrateOpening began brings the result by itself once the service
// has answered, within 1200 frames or 20 seconds of game time.
bool CrateResult(D& d)
{
    return Until(d, [&] { return d.Menu() && Shown(d.Menu()->m_Pnl_CrateResult); }, 1200);
}

bool RangeUnlocked(D& d)
{
    if (!d.Home())
        return false;
    ksPnlSceneryUnlocked* panel = d.Menu()->m_Pnl_SceneryUnlocked.Get();
    if (!panel)
        return false;
    // Shown on demand with a chosen range, as unlocking one by play would take many matches. Home
    // closes this panel before the next screen.
    ksUI::Open(panel);
    panel->SetScenery("Scenario02");
    d.Settle();
    return D::IsOpen(panel);
}

bool TournamentReward(D& d)
{
    if (!d.Home())
        return false;
    ksPnlPremiumTournamentReward* panel = d.Menu()->m_Pnl_PremiumTournamentReward.Get();
    if (!panel)
        return false;
    ksUI::Open(panel);
    // Made-up results, so no tournament has to be played and ended. As with the unlocked range,
    // Home closes the panel afterwards.
    panel->SetRewards("Weekly Iron Cup", 3, 120, 2500, 10);
    d.Settle();
    return D::IsOpen(panel);
}

bool AchievementPopup(D& d)
{
    if (!d.Home())
        return false;
    for (int i = 1; i <= 99; ++i)
    {
        // Numbers are padded to three digits: 7 gives "Ach007" and 42 gives "Ach042". The loop
        // ends at 99 because the prefixes only fit one or two digits.
        const std::string id = (i < 10 ? "Ach00" : "Ach0") + std::to_string(i);
        // Takes the first achievement that exists and is still locked. The unlocking changes the
        // player's data, so another visit picks a later one, and with none left locked the result
        // is false.
        if (Kestrune::AchievementUtils::GetTDAchievement(id) && Kestrune::AchievementUtils::GetAchievementState(id) == Kestrune::AchievementState::Locked)
        {
            ksAchievementUnlocker::UnlockMain(id);
            // Caught in the middle of its show.
            return d.StepUntil([&] { return D::IsOpen(D::StaticPanel(UIPanelId::s_PnlId_AchievementPopup)); }, 300) && (d.Step(30), true);
        }
    }
    return false;
}

// ---- A ranked match ---------------------------------------------------------------------

bool Ranges(D& d)
{
    if (!d.Home())
        return false;
    ksPnlCategorySelection* categories = d.Menu()->m_Pnl_CategorySelection.Get();
    if (!categories || !categories->m_IronButton || !D::Press(categories->m_IronButton->m_Button.Get()))
        return false;
    return Until(d, [&] { return d.MenuAt(MenuState::ScenerySelection); }, 300);
}

bool FindingOpponent(D& d)
{
    ksPnlScenerySelection* ranges = d.Menu() ? d.Menu()->m_Pnl_ScenerySelection.Get() : nullptr;
    ksUIScenery* card = ranges ? ranges->GetScenery(Kestrune::GameCategory::Iron, "Scenario01") : nullptr;
    if (!card || !D::Press(card->m_SelectionButton.Get()))
        return false;
    // The state alone is tested, not MenuAt, so the screen counts as reached while its entering
    // work still runs. Five frames let it draw; a full settle could run on into the next state.
    return d.StepUntil([&] { return d.Menu() && d.Menu()->currentState() == MenuState::FindingOpponent; }, 300) && (d.Step(5), true);
}

bool Versus(D& d)
{
    // A dialog also ends the wait, so a failed search is reported at once instead of after 3000
    // frames, and the check after it turns that case into false. One second of frames then
    // replaces the longer settle.
    return d.StepUntil([&] { return d.MenuAt(MenuState::Versus) || d.DialogOpen(); }, 3000) && !d.DialogOpen() && (d.Step(60), true);
}

bool MatchTurn(D& d)
{
    return Until(d, [&] {
        const ksMatchFSM* match = d.Match();
        return match && match->playing() && match->fsm().currentState() == ksMatchFSMState::PlayerTurn;
    }, 6000);
}

bool MatchPause(D& d)
{
    ksMatchFSM* match = d.Match();
    if (!match)
        return false;
    // There are two pause buttons, and the one that is shown and enabled takes the press. The
    // pause menu stays open for MatchHit to resume from.
    for (const WeakRef<ksPnlPauseButton>& pause : {match->m_Pnl_PauseButton1, match->m_Pnl_PauseButton2})
        if (pause && D::Press(pause->m_PauseButton.Get()))
            return Until(d, [&] { return Shown(match->m_Pnl_PauseMenu); }, 120);
    return false;
}

// The player's shot has landed: the plate shows the close view of the face and the score.
bool MatchHit(D& d)
{
    ksMatchFSM* match = d.Match();
    if (!match)
        return false;
    // The match must run on before a shot can be fired, so the pause left by MatchPause is ended
    // through the menu's own resume event.
    if (match->m_Pnl_PauseMenu)
        match->m_Pnl_PauseMenu->onResumeSelectedEvent().Raise();
    // Kept as a named condition because it is asked twice: to end the shooting, and again 30
    // frames later, when the close view might already have gone. It fetches the match each time,
    // so it gives false if the match has ended.
    const auto shown = [&] {
        const ksMatchFSM* playing = d.Match();
        const ksPnlPlayer* plate = playing ? playing->m_Pnl_Player.Get() : nullptr;
        const ksUITargetInspector* inspector = plate ? plate->m_TargetInspector.Get() : nullptr;
        return inspector && inspector->gameObject()->activeInHierarchy();
    };
    // Caught once its score has risen into place.
    return ShootUntil(d, shown, 6000) && (d.Step(30), true) && shown();
}

bool MatchOpponentTurn(D& d)
{
    ksMatchFSM* match = d.Match();
    if (!match)
        return false;
    // Resumes only while the pause menu is really up; after MatchHit the match is normally running
    // already.
    if (match->m_Pnl_PauseMenu && Shown(match->m_Pnl_PauseMenu))
        match->m_Pnl_PauseMenu->onResumeSelectedEvent().Raise();
    return ShootUntil(d, [&] { return d.Match() && d.Match()->fsm().currentState() == ksMatchFSMState::OpponentTurn; }, 6000) && (d.Step(60), true);
}

bool EndOfMatch(D& d)
{
    // Shoots through the remaining turns of the player, with the frames simply passing during the
    // opponent's. The limit of 30000 frames is 500 seconds of game time. Once the end scene is
    // live Match() is null, so ShootOnce does nothing while Idle is awaited.
    if (!ShootUntil(d, [&] { return d.EndMatch() && d.EndMatch()->fsm().currentState() == ksEndMatchFSMState::Idle; }, 30000))
        return false;
    d.Settle();
    return true;
}

// The level-up card and the newly-unlocked range over the result, shown as a match that
// brings them shows them: a single match seldom does.
bool EndLevelUp(D& d)
{
    ksEndMatchFSM* end = d.EndMatch();
    ksPnlLevelUp* panel = end ? end->m_Pnl_LevelUp.Get() : nullptr;
    if (!panel)
        return false;
    // Filled by hand with a level and experience values after opening. The card is left up, so
    // EndRangeUnlocked has to close it.
    ksUI::Open(panel);
    panel->SetLevel(2, false);
    panel->SetXp(0, 220);
    panel->SetProceedButtonVisible(true);
    d.Settle();
    return D::IsOpen(panel);
}

bool EndRangeUnlocked(D& d)
{
    ksEndMatchFSM* end = d.EndMatch();
    if (!end || !end->m_Pnl_SceneryUnlocked)
        return false;
    // The level-up card from the previous screen goes first, so the two panels don't lie over each
    // other in the picture.
    ksUI::Close(end->m_Pnl_LevelUp.Get());
    ksUI::Open(end->m_Pnl_SceneryUnlocked.Get());
    end->m_Pnl_SceneryUnlocked->SetScenery("Scenario02");
    d.Settle();
    return D::IsOpen(end->m_Pnl_SceneryUnlocked.Get());
}
}

const std::vector<ksGalleryScreen>& ksGalleryScreens::List()
{
    // Each entry holds a name, the screen it carries on from or null, and the function that gets
    // there. An entry that names another stands directly after it, since any screen in between
    // would change the state it needs. Keep this when adding one, and place screens that spend
    // coins with care. The list is built once, on the first call.
    static const std::vector<ksGalleryScreen> s_List = {
        // A new player's first launch, to the home screen.
        {"privacy", nullptr, &Privacy},
        {"privacy_page", "privacy", &PrivacyPage},
        {"splash", "privacy_page", &Splash},
        {"login", "splash", &Login},
        {"login_quit", "login", &LoginQuit},
        {"login_guest_alert", "login_quit", &LoginGuestAlert},
        {"login_loading", "login_guest_alert", &LoginLoading},
        {"tutorial_home", "login_loading", &TutorialHome},
        {"tutorial_card", "tutorial_home", &TutorialCard},
        {"tutorial_turn", "tutorial_card", &TutorialTurn},
        {"tutorial_end", "tutorial_turn", &TutorialEnd},
        {"asset_download", "tutorial_end", &AssetDownload},
        {"wheel", "asset_download", &Wheel},
        {"wheel_weapon", "wheel", &WheelWeapon},
        {"wheel_reward", "wheel_weapon", &WheelReward},
        {"home_instructions", "wheel_reward", &HomeInstructions},
        {"home_first", "home_instructions", &NewPlayersHome},
        // The returning player's menu: each screen from home.
        {"home", nullptr, [](D& d) { return d.Home(); }},
        {"home_quit", nullptr, &QuitDialog},
        {"free_coins", nullptr, &FreeCoins},
        {"free_coins_popup", "free_coins", &FreeCoinsPopup},
        {"options", nullptr, [](D& d) { return MenuScreen(d, MenuState::Options); }},
        {"profile", nullptr, [](D& d) { return MenuScreen(d, MenuState::PlayerProfile); }},
        {"achievements", nullptr, [](D& d) { return MenuScreen(d, MenuState::Achievements); }},
        {"leaderboard", nullptr, &Leaderboard},
        {"events", nullptr, &Events},
        {"tournament", nullptr, &Tournament},
        {"shop", nullptr, [](D& d) { return MenuScreen(d, MenuState::Shop); }},
        // With the free coins, before anything else spends the new player's first coins.
        {"crate_opening", nullptr, &CrateOpening},
        {"crate_result", "crate_opening", &CrateResult},
        {"store_coins", nullptr, [](D& d) { return MenuScreen(d, MenuState::StoreCoins); }},
        {"store_bucks", nullptr, [](D& d) { return MenuScreen(d, MenuState::StoreBucks); }},
        {"training", nullptr, [](D& d) { return MenuScreen(d, MenuState::Training); }},
        {"inventory", nullptr, [](D& d) { return MenuScreen(d, MenuState::Inventory); }},
        {"player_inspector", nullptr, &PlayerInspector},
        {"range_unlocked", nullptr, &RangeUnlocked},
        {"tournament_reward", nullptr, &TournamentReward},
        {"achievement_popup", nullptr, &AchievementPopup},
        // The shared dialogs over the screens where they show.
        {"dialog_rate", nullptr, &RateQuestion},
        {"dialog_rate_second", "dialog_rate", &RateQuestionSecond},
        {"dialog_notifications", nullptr, &NotificationQuestion},
        {"dialog_no_weapon", nullptr, &NoWeaponDialog},
        {"dialog_no_coins", nullptr, [](D& d) { return MenuDialog(d, [](ksMainMenuFSM& m) { m.NotEnoughCurrencyDialog("01"); }); }},
        {"dialog_no_bucks", nullptr, [](D& d) { return MenuDialog(d, [](ksMainMenuFSM& m) { m.NotEnoughCurrencyDialog("02"); }); }},
        {"dialog_retry", nullptr, [](D& d) { return MenuDialog(d, [](ksMainMenuFSM& m) { m.ConnectionErrorDialog({}, {}); }); }},
        {"dialog_data_error", nullptr, [](D& d) { return MenuDialog(d, [](ksMainMenuFSM& m) { m.DataErrorDialog({}); }); }},
        {"dialog_not_authenticated", nullptr, [](D& d) { return MenuDialog(d, [](ksMainMenuFSM& m) { m.NotAuthenticatedDialog(); }); }},
        {"dialog_unlink", nullptr, &UnlinkDialog},
        {"loading", nullptr, [](D& d) { return Overlay(d, UIPanelId::s_PnlId_Loading); }},
        {"loading_menu", nullptr, [](D& d) { return Overlay(d, UIPanelId::s_PnlId_LoadingMenu); }},
        {"loading_match", nullptr, [](D& d) { return Overlay(d, UIPanelId::s_PnlId_LoadingMatch); }},
        // A ranked match on the first iron range, to its end.
        {"ranges", nullptr, &Ranges},
        {"finding_opponent", "ranges", &FindingOpponent},
        {"versus", "finding_opponent", &Versus},
        {"match_turn", "versus", &MatchTurn},
        {"match_pause", "match_turn", &MatchPause},
        {"match_hit", "match_pause", &MatchHit},
        {"match_opponent_turn", "match_hit", &MatchOpponentTurn},
        {"end_match", "match_opponent_turn", &EndOfMatch},
        {"end_level_up", "end_match", &EndLevelUp},
        {"end_range_unlocked", "end_level_up", &EndRangeUnlocked},
        // Last: the buy-in spends what is left.
        {"event_details", nullptr, &EventDetails},
        {"event_registration", "event_details", &EventRegistration},
    };
    // The list lives until the program ends, so references to it and pointers into it stay valid.
    return s_List;
}

// Matches the whole name, case included, and gives null for an unknown one. The pointer leads into
// the static list, so the caller must not delete it.
const ksGalleryScreen* ksGalleryScreens::Find(const std::string& i_Name)
{
    for (const ksGalleryScreen& screen : List())
        if (i_Name == screen.name)
            return &screen;
    return nullptr;
}
