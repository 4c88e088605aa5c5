#pragma once
#include <string>

class Effect;
class SceneObject;

// Effect templates the scenes share: made once under a scene's interface, kept switched off,
// and copied each time a flow plays them.
class ksEffectTemplates
{
public:
    // A burst at a point: a picture that pops out and fades while its sound plays (the coins or
    // bucks landing on a balance or a prize).
    static Effect* Burst(SceneObject* i_Parent, const std::string& i_Name, const std::string& i_Sprite, const std::string& i_Sound,
                         int i_Size = 160);
};
