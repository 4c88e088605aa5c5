#include "game/devtools/gallery/ksGalleryDriver.h"

#include "engine/core/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "game/backend/cloud/ksPlayFabManager.h"
#include "game/gamedata/UIPanelId.h"
#include "game/gamedata/ksPlayFabPlayerData.h"
#include "game/match/endmatch/ksEndMatchFSM.h"
#include "game/match/endmatch/ksPnlLevelUp.h"
#include "game/match/endmatch/ksPnlMatchResultNavbar.h"
#include "game/match/endmatch/ksPnlSceneryUnlocked.h"
#include "game/match/flow/ksMatchFSM.h"
#include "game/match/hud/panels/ksPnlInput.h"
#include "game/match/hud/panels/ksPnlTutorial.h"
#include "game/match/hud/panels/ksPnlTutorialEnd.h"
#include "game/match/rig/ksPlayer.h"
#include "game/match/shooting/ksTargetObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/presentation/ui/ksDialogEntry.h"
#include "game/presentation/ui/ksPnlDialog.h"
#include "game/presentation/ui/ksPnlInstructions.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUI.h"
#include "game/screens/events/ksPnlGameEvents.h"
#include "game/screens/freecoins/ksPnlFreeCoins.h"
#include "game/screens/leaderboard/ksPnlPlayerInspector.h"
#include "game/screens/ranges/ksPnlCategorySelection.h"
#include "game/screens/tournamentreward/ksPnlPremiumTournamentReward.h"
#include "game/screens/ranges/ksUICategoryButton.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "game/screens/wheel/ksUIFortuneWheelOverlay.h"
#include "game/screens/wheel/ksUIFortuneWheelWeapon.h"
#include "game/session/launch/ksVogPrivacy.h"
#include "game/session/login/ksNewLoginFSM.h"
#include "game/session/panels/ksPnlLoginButtons.h"
#include "platform/ads/MobileAds.h"
#include "platform/webview/WebViewObject.h"

#include <chrono>
#include <cstdlib>
#include <thread>

ksGalleryDriver::ksGalleryDriver(const ksGallery::Host& i_Host, const ksGallery::Options& i_Options, ksGallery::Size i_Size, std::filesystem::path i_Folder)
    : m_Host(i_Host), m_Options(i_Options), m_Size(i_Size), m_Folder(std::move(i_Folder))
{
}

ksGalleryDriver::~ksGalleryDriver() { Stop(); }

bool ksGalleryDriver::Start(std::string* o_Error)
{
    Stop();
    ++m_Runs;
    std::filesystem::create_directories(m_Folder);
    // The made-up player's saves, logs and downloads stay in the folder, never the player's own.
    for (const char* name : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        ::setenv(name, m_Folder.c_str(), 1);
    KeyValueStore::UseSharedFile((m_Folder / "prefs.json").string());
    // Nothing leaves the machine: the privacy page's link opens no browser, and no advert
    // comes up at a moment of its own choosing over a screen.
    WebViewObject::SetLauncher([](const std::string&) { return true; });
    MobileAds::Get().Reset();
    MobileAds::Script ads;
    ads.answerLoads = false;
    MobileAds::Get().SetScript(ads);
    ksVogPrivacy::s_NoticeCanShow = true;
    Screen::SetSize(m_Size.width, m_Size.height);
    Screen::SetFullScreen(false);

    m_Backend = m_Host.startBackend(m_Folder);
    // The service checks the tokens the game signs with the game's clock against the real one.
    m_Clock = std::make_unique<ManualClock>(DateTime::FromUnixMilliseconds(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
    Engine::Config config;
    config.clock = m_Clock.get();
    config.dataDir = m_Options.dataDir;
    m_Engine = std::make_unique<Engine>(config);
    m_Host.registerScenes(*m_Engine);

    SdlRenderer::Config window;
    window.title = "Kestrune gallery";
    window.width = m_Size.width;
    window.height = m_Size.height;
    window.vsync = false;
    window.hidden = true;
    std::string error;
    m_Renderer = SdlRenderer::Create(window, &error);
    if (!m_Renderer)
    {
        if (o_Error)
            *o_Error = "cannot open the window: " + error;
        Stop();
        return false;
    }
    m_Engine->LoadScene("Launch");
    return true;
}

void ksGalleryDriver::Stop()
{
    m_Renderer.reset();
    m_Engine.reset();
    m_Backend.reset();
    m_Clock.reset();
}

void ksGalleryDriver::Step(int i_Frames)
{
    for (int i = 0; i < i_Frames && m_Engine; ++i)
        m_Engine->Step(s_Frame);
}

bool ksGalleryDriver::StepUntil(const std::function<bool()>& i_Done, int i_MaxFrames)
{
    if (!m_Engine)
        return false;
    return m_Engine->StepUntil(
        [&] {
            if (i_Done())
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            return false;
        },
        i_MaxFrames, s_Frame);
}

bool ksGalleryDriver::ActiveIs(const std::string& i_Scene) const
{
    return m_Engine && m_Engine->activeScene() && m_Engine->activeScene()->name() == i_Scene;
}

ksNewLoginFSM* ksGalleryDriver::Login() const { return Live<ksNewLoginFSM>(); }
ksMainMenuFSM* ksGalleryDriver::Menu() const { return Live<ksMainMenuFSM>(); }
ksMatchFSM* ksGalleryDriver::Match() const { return Live<ksMatchFSM>(); }
ksEndMatchFSM* ksGalleryDriver::EndMatch() const { return Live<ksEndMatchFSM>(); }

bool ksGalleryDriver::MenuAt(ksMainMenuFSMState i_State) const
{
    const ksMainMenuFSM* menu = Menu();
    return menu && menu->currentState() == i_State && !menu->fsm().isInTransition();
}

bool ksGalleryDriver::OpenMenuScreen(ksMainMenuFSMState i_State)
{
    ksMainMenuFSM* menu = Menu();
    if (!menu)
        return false;
    menu->Push(i_State);
    return StepUntil([&] { return MenuAt(i_State); }, 600);
}

ksUIPanel* ksGalleryDriver::StaticPanel(const std::string& i_Id) { return ksStaticUI::GetPanelMain<ksUIPanel>(i_Id); }

bool ksGalleryDriver::IsOpen(const ksUIPanel* i_Panel) { return i_Panel && i_Panel->gameObject()->activeInHierarchy(); }

ksPnlDialog* ksGalleryDriver::Dialog() const { return ksStaticUI::GetPanelMain<ksPnlDialog>(Kestrune::UIPanelId::s_PnlId_Dialog); }

bool ksGalleryDriver::DialogOpen() const { return IsOpen(Dialog()); }

void ksGalleryDriver::CloseDialog()
{
    if (ksPnlDialog* dialog = Dialog())
        ksUI::Close(dialog);
}

void ksGalleryDriver::AnswerDialog()
{
    ksPnlDialog* dialog = Dialog();
    if (!IsOpen(dialog))
        return;
    // A flow may wait for the answer: the close button, else the last entry (the "no", the
    // "later"), as a player gets rid of it; then it goes whatever the answer did.
    // A copy: the callback hides the dialog, which drops its own.
    if (const std::function<void()> close = dialog->closeCallback())
        close();
    else if (dialog->entryCount() > 0)
    {
        ksDialogEntry* last = dialog->GetEntry(dialog->entryCount() - 1);
        last->onEntrySelectedEvent().Raise(last);
    }
    CloseDialog();
}

bool ksGalleryDriver::Press(UIButton* i_Button)
{
    if (!i_Button || !i_Button->gameObject()->activeInHierarchy() || !i_Button->isEnabled())
        return false;
    i_Button->OnClick();
    return true;
}

void ksGalleryDriver::PressKey(KeyCode i_Key)
{
    Input::InjectKey(i_Key, true);
    Step();
    Input::InjectKey(i_Key, false);
    Step();
}

bool ksGalleryDriver::Home()
{
    if (ksMainMenuFSM* menu = Menu(); menu && running())
    {
        // Whatever the last screen left over the menu goes (what a player would have pressed
        // away), then the menu goes home.
        AnswerDialog();
        // (An achievement's popup plays out on its own: closing it would hold the later ones.)
        for (const std::string& id : {Kestrune::UIPanelId::s_PnlId_Loading, Kestrune::UIPanelId::s_PnlId_LoadingMenu, Kestrune::UIPanelId::s_PnlId_LoadingMatch})
            ksUI::Close(StaticPanel(id));
        for (ksUIPanel* panel : {menu->m_Pnl_InstructionsTraining.panel(), menu->m_Pnl_PlayerInspector.panel(), menu->m_Pnl_SceneryUnlocked.panel(),
                                 menu->m_Pnl_PremiumTournamentReward.panel()})
            ksUI::Close(panel);
        if (ksPnlFreeCoins* coins = menu->m_Pnl_FreeCoins.Get())
        {
            if (coins->popUpOpened())
                coins->ClosePopUp();
            if (coins->panelOpened())
                coins->ClosePanel();
        }
        if (ksPnlGameEvents* events = menu->m_Pnl_GameEvents.Get(); events && events->isDetailsPopupOpened())
            events->CloseDetailsPopup();
        // What the answer did (a restart of the session, say) takes effect.
        Step(2);
    }
    if (ksMainMenuFSM* menu = Menu(); menu && running())
    {
        if (!MenuAt(ksMainMenuFSMState::MainMenu))
        {
            menu->m_StateStack.Clear();
            menu->ChangeTo(ksMainMenuFSMState::MainMenu);
        }
        if (StepUntil([&] { return MenuAt(ksMainMenuFSMState::MainMenu); }, 600))
        {
            Settle();
            if (MenuAt(ksMainMenuFSMState::MainMenu) && !DialogOpen())
                return true;
        }
    }
    // From wherever the last screen left the game (a match, its end), on to the menu as a player
    // goes; a new run when that does not get there.
    if (running() && RunToHome())
        return true;
    if (!Start())
        return false;
    return RunToHome();
}

void ksGalleryDriver::ShootOnce()
{
    ksMatchFSM* match = Match();
    if (!match || !match->playing() || match->fsm().currentState() != ksMatchFSMState::PlayerTurn || !match->activeTarget())
        return;
    if (ksPlayer* player = m_Engine->FindObjectOfType<ksPlayer>())
        player->LookAt(match->activeTarget()->transform().position());
    if (ksPnlInput* input = match->m_Pnl_Input.Get(); input && input->m_ShotTrigger)
    {
        input->m_ShotTrigger->OnPress(true);
        input->m_ShotTrigger->OnPress(false);
    }
}

void ksGalleryDriver::NameInPlayerData()
{
    // The player card shows the player data's name (a local copy); rankings show the account's.
    if (ksPlayFabPlayerData* data = ksPlayFabManager::playerDataMain(); data && data->playerName().playerName() != s_PlayerName)
        data->playerName().SetPlayerName(s_PlayerName);
}

bool ksGalleryDriver::NamePlayer()
{
    NameInPlayerData();
    if (ksPlayFabManager::userDisplayNameMain() == s_PlayerName)
        return true;
    bool done = false;
    bool named = false;
    ksPlayFabManager::SetUserDisplayNameMain(
        s_PlayerName,
        [&] {
            named = true;
            done = true;
        },
        [&](const BackendError*) { done = true; });
    return StepUntil([&] { return done; }, 600) && named;
}

bool ksGalleryDriver::RunToHome()
{
    // Each frame, the step a player would take on what shows; the menu's home ends it.
    const bool home = StepUntil(
        [&] {
            if (DialogOpen())
            {
                // The guest alert is answered as a guest; any other dialog on the way is got
                // rid of.
                ksPnlDialog* dialog = Dialog();
                if (ksDialogEntry* entry = dialog->GetEntry(0); entry && entry->gameObject()->name() == "lbl_guest_alert_btn_guest")
                    entry->onEntrySelectedEvent().Raise(entry);
                else
                    AnswerDialog();
                return false;
            }
            if (ksVogPrivacy* privacy = Live<ksVogPrivacy>())
            {
                if (privacy->m_Content && privacy->m_Content->activeInHierarchy())
                    Press(privacy->m_AcceptButton.Get());
                return false;
            }
            if (ksNewLoginFSM* login = Login())
            {
                if (login->fsm().currentState() == ksNewLoginFSMState::Idle && login->m_Pnl_LoginButtons)
                    login->m_Pnl_LoginButtons->onGuestLoginRequestedEvent().Raise();
                return false;
            }
            if (ksMatchFSM* match = Match())
            {
                if (IsOpen(match->m_Pnl_Tutorial.Get()))
                    Input::InjectClick({4.0f, 4.0f});
                else if (match->m_Pnl_TutorialEnd && IsOpen(match->m_Pnl_TutorialEnd.Get()))
                    Press(match->m_Pnl_TutorialEnd->m_ProceedButton.Get());
                else
                    ShootOnce();
                return false;
            }
            if (ksEndMatchFSM* end = EndMatch())
            {
                if (end->m_Pnl_LevelUp && !Press(end->m_Pnl_LevelUp->m_ProceedButton.Get()) && end->m_Pnl_SceneryUnlocked &&
                    !Press(end->m_Pnl_SceneryUnlocked->m_ProceedButton.Get()) && end->fsm().currentState() == ksEndMatchFSMState::Idle &&
                    end->m_Pnl_MatchResultNavbar)
                    for (const WeakRef<UIButton>& button : end->m_Pnl_MatchResultNavbar->m_ProceedButtons)
                        if (Press(button.Get()))
                            break;
                return false;
            }
            ksMainMenuFSM* menu = Menu();
            if (!menu)
                return false;
            // Before the player card shows: the data a match's end or a sign-in loaded name the
            // player again.
            NameInPlayerData();
            // The home screen's first visit waits, in its entering, for its card to go.
            if (ksPnlInstructions* card = menu->m_Pnl_InstructionsMainMenu.Get(); card && IsOpen(card))
            {
                Press(card->m_MainButton.Get());
                return false;
            }
            if (menu->fsm().isInTransition())
                return false;
            switch (menu->currentState())
            {
            case ksMainMenuFSMState::Tutorial:
                if (menu->m_Pnl_CategorySelectionTutorial && menu->m_Pnl_CategorySelectionTutorial->m_IronButton)
                    Press(menu->m_Pnl_CategorySelectionTutorial->m_IronButton->m_Button.Get());
                return false;
            case ksMainMenuFSMState::FortuneWheel:
                // The wheel's spins were booked by the service; the gallery leaves them unplayed.
                menu->ChangeTo(ksMainMenuFSMState::MainMenu);
                return false;
            case ksMainMenuFSMState::MainMenu:
                return true;
            default:
                return false;
            }
        },
        30000);
    if (!home || !NamePlayer())
        return false;
    Settle();
    return MenuAt(ksMainMenuFSMState::MainMenu);
}
