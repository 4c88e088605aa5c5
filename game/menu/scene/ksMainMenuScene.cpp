#include "game/menu/scene/ksMainMenuScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "game/menu/fsm/ksMainMenuFSM.h"

// The panels of the main menu: one line per builder, KS_MAIN_MENU_PANEL(Builder); the
// builder lives in a file of its own (game/menu/scene/panels/), builds its panel under
// io_Context.uiRoot and sets its reference on io_Context.menu. One builder may set several
// references (the two category selections, the two instruction cards, the two stores).
// Each panel has its slot below, with a line between two slots, so that panels added side by
// side on different branches merge without a conflict. A panel without a builder is missing,
// which every state allows for.

KS_MAIN_MENU_PANEL(ksBuildMenuBackdrop);

KS_MAIN_MENU_PANEL(ksBuildPnlMainMenuNavbar);

KS_MAIN_MENU_PANEL(ksBuildPnlWeaponNavbar);

KS_MAIN_MENU_PANEL(ksBuildPnlPremiumTournamentInfo);

KS_MAIN_MENU_PANEL(ksBuildPnlCategorySelection);

KS_MAIN_MENU_PANEL(ksBuildPnlCurrency);

KS_MAIN_MENU_PANEL(ksBuildPnlOptions);

KS_MAIN_MENU_PANEL(ksBuildPnlPlayerInfo);

KS_MAIN_MENU_PANEL(ksBuildPnlPlayerProfile);

KS_MAIN_MENU_PANEL(ksBuildPnlScenerySelection);

KS_MAIN_MENU_PANEL(ksBuildPnlScenerySelectionNavbar);

KS_MAIN_MENU_PANEL(ksBuildPnlGameEvents);

KS_MAIN_MENU_PANEL(ksBuildPnlStoreCoins);

KS_MAIN_MENU_PANEL(ksBuildPnlShop);

KS_MAIN_MENU_PANEL(ksBuildPnlFreeCoins);

KS_MAIN_MENU_PANEL(ksBuildPnlPremiumTournamentReward);

KS_MAIN_MENU_PANEL(ksBuildPnlPremiumTournament);

KS_MAIN_MENU_PANEL(ksBuildPnlLeaderboard);

KS_MAIN_MENU_PANEL(ksBuildPnlPlayerInspector);

KS_MAIN_MENU_PANEL(ksBuildPnlRankingNavbar);

KS_MAIN_MENU_PANEL(ksBuildPnlInventory);

KS_MAIN_MENU_PANEL(ksBuildPnlSceneryBackground);

KS_MAIN_MENU_PANEL(ksBuildPnlFindingOpponent);

KS_MAIN_MENU_PANEL(ksBuildPnlVersus);

KS_MAIN_MENU_PANEL(ksBuildPnlAchievements);

KS_MAIN_MENU_PANEL(ksBuildPnlOpeningCrate);

KS_MAIN_MENU_PANEL(ksBuildPnlCrateResult);

KS_MAIN_MENU_PANEL(ksBuildPnlFortuneWheel);

KS_MAIN_MENU_PANEL(ksBuildPnlInstructions);

KS_MAIN_MENU_PANEL(ksBuildPnlSceneryUnlocked);

KS_MAIN_MENU_PANEL(ksBuildPnlDebugMainMenu);

// Last: the sounds reach every panel built above.
KS_MAIN_MENU_PANEL(ksBuildMainMenuSounds);

void ksMainMenuScene::Build(Scene& io_Scene, const Options& i_Options)
{
    SceneObject* ui = SceneObject::Create("UI Root");
    ui->AddComponent<UIPanel>();

    SceneObject* flowObject = SceneObject::Create("MainMenuFSM");
    flowObject->SetActive(false); // wired first, then created
    ksMainMenuFSM* menu = flowObject->AddComponent<ksMainMenuFSM>();
    // The home screen asks the back end whether this client is still new enough to play.
    menu->m_DoVersionCheck = true;
    ksMainMenuSceneContext context{io_Scene, ui, menu};
    for (ksMainMenuPanelBuilder builder : panelBuilders())
        builder(context);
    menu->m_StartingStateOverride = i_Options.startingState;
    if (i_Options.configure)
        i_Options.configure(context);
    flowObject->SetActive(true);
}

void ksMainMenuScene::Register(Engine& io_Engine) { Register(io_Engine, Options{}); }

void ksMainMenuScene::Register(Engine& io_Engine, Options i_Options)
{
    io_Engine.RegisterScene(s_SceneName, [options = std::move(i_Options)](Scene& io_Scene) { Build(io_Scene, options); });
}

std::vector<ksMainMenuPanelBuilder>& ksMainMenuScene::List()
{
    static std::vector<ksMainMenuPanelBuilder> s_List;
    return s_List;
}

const std::vector<ksMainMenuPanelBuilder>& ksMainMenuScene::panelBuilders() { return List(); }

ksMainMenuScene::Registrar::Registrar(ksMainMenuPanelBuilder i_Builder)
{
    if (i_Builder)
        List().push_back(i_Builder);
}
