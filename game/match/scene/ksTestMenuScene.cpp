#include "game/match/scene/ksTestMenuScene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/gamedata/constants/SceneName.h"
#include "game/gamedata/modules/ksModuleFiller.h"

std::string ksTestMenuScene::sceneName() { return Kestrune::SceneName::GetSceneName(Kestrune::GameScene::TestMenu); }

void ksTestMenuScene::Register(Engine& io_Engine)
{
    // The filler's own settings: the first iron range with the first iron weapon.
    io_Engine.RegisterScene(sceneName(), [](Scene&) { SceneObject::Create("ModuleFiller")->AddComponent<ksModuleFiller>(); });
}
