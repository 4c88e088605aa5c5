#pragma once
#include "game/menu/fsm/ksMainMenuFSMState.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Engine;
class Scene;
class SceneObject;
class ksMainMenuFSM;

// What a panel builder of the main menu works with: the menu's UI root and the menu, whose
// panel reference the builder sets.
struct ksMainMenuSceneContext
{
    Scene& scene;
    SceneObject* uiRoot = nullptr;
    ksMainMenuFSM* menu = nullptr;
};

using ksMainMenuPanelBuilder = void (*)(ksMainMenuSceneContext&);

// The "MainMenu" scene: its UI root, one builder per panel (listed in ksMainMenuScene.cpp,
// one line each) and the menu flow wired to them. The menu is created after every panel is
// built, so it hides them all and starts on its first frame.
class ksMainMenuScene
{
public:
    static inline const std::string s_SceneName = "MainMenu";

    struct Options
    {
        // The state the menu starts in instead of the one the modules give.
        std::optional<ksMainMenuFSMState> startingState;
        // Runs on the menu after the panels are wired and before it is created: tests add
        // groups of states or replace panels here.
        std::function<void(ksMainMenuSceneContext&)> configure;
    };

    static void Build(Scene& io_Scene) { Build(io_Scene, Options{}); }
    static void Build(Scene& io_Scene, const Options& i_Options);
    static void Register(Engine& io_Engine);
    static void Register(Engine& io_Engine, Options i_Options);

    // The registered builders, in list order.
    static const std::vector<ksMainMenuPanelBuilder>& panelBuilders();

    struct Registrar
    {
        explicit Registrar(ksMainMenuPanelBuilder i_Builder);
    };

private:
    static std::vector<ksMainMenuPanelBuilder>& List();
};

// In ksMainMenuScene.cpp only: one line per panel builder, defined in its own file with
// the signature void Builder(ksMainMenuSceneContext&).
#define KS_MAIN_MENU_PANEL(Builder)                                                                               \
    void Builder(::ksMainMenuSceneContext& io_Context);                                                           \
    static const ::ksMainMenuScene::Registrar s_MainMenuPanel_##Builder(&Builder)
