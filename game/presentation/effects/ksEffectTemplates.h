#pragma once
#include <string>

class Effect;
class SceneObject;
class ksCurrencyMovementEffect;

// Effect templates the scenes share: made once under a scene's interface, kept switched off,
// and copied each time a flow plays them.
class ksEffectTemplates
{
public:
    // A burst at a point: a picture that pops out and fades while its sound plays (the coins or
    // bucks landing on a balance or a prize).
    static Effect* Burst(SceneObject* i_Parent, const std::string& i_Name, const std::string& i_Sprite, const std::string& i_Sound,
                         int i_Size = 160);
    // A coin that flies from one place to another in 0.6 s (into a prize, or from it to the
    // winner); each flight is a copy of it.
    static ksCurrencyMovementEffect* CoinFlight(SceneObject* i_Parent, const std::string& i_Name);
};
