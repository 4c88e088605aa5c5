#pragma once
#include <string>

class Scene;
class Engine;

// The game scene ("Game"): the match's HUD panels under one UI root, the target template,
// the shot simulator's flow and the match flow wired to them. The range's own scene is loaded
// beside it by the flow.
class ksGameScene
{
public:
    static inline const std::string s_SceneName = "Game";
    // The heartbeat's clip among the match's sounds.
    static inline const std::string s_HeartbeatPack = "targets_audio";
    static inline const std::string s_HeartbeatClip = "heartbeat";

    static void Build(Scene& io_Scene);
    static void Register(Engine& io_Engine);
};
