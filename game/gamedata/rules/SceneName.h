#pragma once
#include "game/gamedata/rules/GameScene.h"

#include <string>

namespace Kestrune
{
// The names scenes are registered and loaded under.
class SceneName
{
public:
    // "" for a value that names no scene.
    static std::string GetSceneName(GameScene i_Scene)
    {
        switch (i_Scene)
        {
        case GameScene::PreWarm: return "PreWarm";
        case GameScene::Bootstrap: return "Bootstrap";
        case GameScene::Login: return "Login";
        case GameScene::MainMenu: return "MainMenu";
        case GameScene::TestMenu: return "TestMenu";
        case GameScene::Game: return "Game";
        case GameScene::EndMatch: return "EndMatch";
        case GameScene::AssetDownload: return "AssetDownload";
        }
        return "";
    }
};
}
