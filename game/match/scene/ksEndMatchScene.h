#pragma once
#include <string>

class Scene;
class Engine;

// The end-of-match scene ("EndMatch"): the result card and its buttons, the level-up and
// newly-reachable-range panels, the waiting overlay, the coin effects and the end-of-match
// flow wired to them.
class ksEndMatchScene
{
public:
    static inline const std::string s_SceneName = "EndMatch";

    static void Build(Scene& io_Scene);
    static void Register(Engine& io_Engine);
};
