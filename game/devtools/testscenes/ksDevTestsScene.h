#pragma once
#include <string>

class Engine;

// The developers' test scene ("DevTests"): the Sign in with Apple test screen with its four
// buttons and its list of answers, the resource-path, object-pool and replay test behaviours.
// No flow of the game opens it; a developer loads it by name to exercise those services alone.
class ksDevTestsScene
{
public:
    static inline const std::string s_SceneName = "DevTests";
    // The resource whose path the path test logs.
    static inline const std::string s_ObjectPath = "Data/Text/LocalizedStrings";

    static void Register(Engine& io_Engine);
};
