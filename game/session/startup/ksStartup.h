#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/gamedata/constants/GameScene.h"

#include <vector>

class ksStartupBehavior;

// The launch scene's runner: when the scene starts it runs the start-up steps carried by its
// direct children, one after another, then loads the next scene.
//
// Order: children in child order; on one child, its steps sorted by group priority (lower
// first). Priority never reorders steps of different children.
class ksStartup : public Component
{
public:
    Kestrune::GameScene sceneToLoad() const { return m_SceneToLoad; }
    void SetSceneToLoad(Kestrune::GameScene i_Scene) { m_SceneToLoad = i_Scene; }

    void BeginStartupRoutine();
    void EndStartupRoutine();
    void OnStartupCompleted();

    // The steps in the order the runner takes them.
    std::vector<ksStartupBehavior*> CollectSteps() const;
    // The exchange sort of one child's steps by ascending priority (a missing step sorts last).
    static void SortByPriority(std::vector<ksStartupBehavior*>& io_Steps);

protected:
    void Start() override { BeginStartupRoutine(); }
    void OnDisable() override { EndStartupRoutine(); }

private:
    Coroutine StartupRoutine();

    Kestrune::GameScene m_SceneToLoad = Kestrune::GameScene::Bootstrap;
    CoroutineHandle m_StartupRoutine;
};
