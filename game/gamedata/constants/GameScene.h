#pragma once

namespace Kestrune
{
// The scenes of the game by build index.
enum class GameScene
{
    PreWarm = 0,
    Bootstrap = 1,
    Login = 2,
    MainMenu = 3,
    TestMenu = 4,
    Game = 5,
    EndMatch = 6,
    AssetDownload = 7,
};
}
