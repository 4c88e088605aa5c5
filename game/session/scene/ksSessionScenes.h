#pragma once
#include <string>

class Engine;
class SceneObject;

// The scenes of the game's start and sign-in, built in code and registered by name:
// "Launch" (the start-up runner and its steps), "Bootstrap" (the persistent services and the
// splash) and "Login"; "MainMenu" stands as an empty scene until its own flow registers it.
class ksSessionScenes
{
public:
    static inline const std::string s_LaunchScene = "Launch";
    // The object of the login scene that holds its flow (ksNewLoginFSM).
    static inline const std::string s_LoginFlowName = "LoginFSM";
    // The login's skip-menu switch for the scenes built from now on: after the sign-in the
    // developers' scene opens instead of the main menu (the game's --match).
    static inline bool s_SkipMenu = false;
    // The names of the buttons the back key presses (see Register).
    static constexpr const char* s_BackButtonName = "btn_back";
    static constexpr const char* s_CloseButtonName = "btn_close";
    // The bootstrap's audio and analytics values.
    static constexpr const char* s_MusicGroup = "Music";
    static constexpr const char* s_SoundGroup = "Sounds";
    static constexpr const char* s_DefaultSnapshot = "Default";
    static constexpr const char* s_AnalyticsObjectName = "GameAnalytics";

    static void Register(Engine& io_Engine);
    static void BuildLaunch();
    static void BuildBootstrap();
    static void BuildLogin();
    // A range in the morning light behind the game's name, under the scene's own panels: the
    // login and the download that follows the tutorial.
    static void BuildTitleBackdrop(SceneObject* i_UiRoot);
};
