#pragma once
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "game/devtools/gallery/ksGallery.h"
#include "game/menu/fsm/ksMainMenuFSMState.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Engine;
class SdlRenderer;
class UIButton;
class ksEndMatchFSM;
class ksMainMenuFSM;
class ksMatchFSM;
class ksNewLoginFSM;
class ksPnlDialog;
class ksUIPanel;

// The gallery's hands on one run of the game at one screen size: it starts the game from its
// launch over a folder of its own (its saves, its service's database), steps frames with a fixed
// step, and reaches into the flows where a screen is quicker reached so. The game's time follows
// the frames; the service answers from threads of its own, so a waiting frame leaves it a little
// wall time.
class ksGalleryDriver
{
public:
    static constexpr float s_Frame = 1.0f / 60.0f;

    ksGalleryDriver(const ksGallery::Host& i_Host, const ksGallery::Options& i_Options, ksGallery::Size i_Size, std::filesystem::path i_Folder);
    ~ksGalleryDriver();
    ksGalleryDriver(const ksGalleryDriver&) = delete;
    ksGalleryDriver& operator=(const ksGalleryDriver&) = delete;

    // A new run from the launch, over the saves and database the last run of this folder left
    // (none at first: a first launch). False with the reason in o_Error when the window or the
    // service cannot start.
    bool Start(std::string* o_Error = nullptr);
    void Stop();
    bool running() const { return static_cast<bool>(m_Engine); }
    // How many runs were started.
    int runs() const { return m_Runs; }

    Engine& engine() { return *m_Engine; }
    SdlRenderer& renderer() { return *m_Renderer; }
    const ksGallery::Size& size() const { return m_Size; }

    void Step(int i_Frames = 1);
    bool StepUntil(const std::function<bool()>& i_Done, int i_MaxFrames = 3000);
    // Lets fades, slides and count-ups end: a second and a half.
    void Settle() { Step(90); }

    bool ActiveIs(const std::string& i_Scene) const;
    // The live component of this type in the active scene, or none.
    template <typename T>
    T* Live() const;
    // The same for any engine: what a player's run sees of a flow (the window road uses it too).
    template <typename T>
    static T* LiveIn(Engine& i_Engine);
    ksNewLoginFSM* Login() const;
    ksMainMenuFSM* Menu() const;
    ksMatchFSM* Match() const;
    ksEndMatchFSM* EndMatch() const;
    // The menu stands in this state with its entering work done.
    bool MenuAt(ksMainMenuFSMState i_State) const;
    // Goes from home to a menu screen as its button would: pushed, so its back leads home.
    bool OpenMenuScreen(ksMainMenuFSMState i_State);

    ksPnlDialog* Dialog() const;
    bool DialogOpen() const;
    // Hides the dialog, as its callbacks do first.
    void CloseDialog();
    // Answers the dialog as a player who wants it gone: its close button, else its last entry.
    void AnswerDialog();
    // A persistent panel by id.
    static ksUIPanel* StaticPanel(const std::string& i_Id);
    static bool IsOpen(const ksUIPanel* i_Panel);

    // Runs a shown, enabled button's click list; false when it is not there to press.
    static bool Press(UIButton* i_Button);
    // A key pressed and released over two frames.
    void PressKey(KeyCode i_Key);
    // In the player's turn, a steady shot at the active target's centre.
    void ShootOnce();

    // The returning player's home screen: the menu at home with no dialog or overlay over it;
    // when the menu is not running, a new run gets there from the launch.
    bool Home();

    // The gallery's player is named as the widest guest name comes out ("Guest-" and the account
    // id's 16 hex digits, all of the widest glyph): a name box that holds it holds every guest's,
    // and the screens look the same in every run. Done once the account exists.
    static inline const std::string s_PlayerName = "Guest-DDDDDDDDDDDDDDDD";
    bool NamePlayer();
    // The player data's copy alone, which a sign-in or a match's end loads anew.
    static void NameInPlayerData();

private:
    // From the launch to the menu: accepts the notice, signs in as a guest and plays past the
    // tutorial and the daily wheel by the flows' own steps.
    bool RunToHome();

    ksGallery::Host m_Host;
    ksGallery::Options m_Options;
    ksGallery::Size m_Size;
    std::filesystem::path m_Folder;
    std::unique_ptr<ManualClock> m_Clock;
    std::shared_ptr<void> m_Backend;
    std::unique_ptr<Engine> m_Engine;
    std::unique_ptr<SdlRenderer> m_Renderer;
    int m_Runs = 0;
};

#include "engine/core/Engine.h"

template <typename T>
T* ksGalleryDriver::Live() const
{
    return m_Engine ? LiveIn<T>(*m_Engine) : nullptr;
}

template <typename T>
T* ksGalleryDriver::LiveIn(Engine& i_Engine)
{
    for (T* candidate : i_Engine.FindObjectsOfType<T>())
        if (!candidate->IsPendingDestroy() && candidate->gameObject()->scene() == i_Engine.activeScene())
            return candidate;
    return nullptr;
}
