#pragma once
#include "game/presentation/effects/Effect.h"

#include <string>

// Effects refer to effects below them; copying an object must point those references at the
// copied children. A reference is carried across a copy as the path from the referring
// object ("" for itself, "a/b" below it, "#2" the third effect on that object).
namespace EffectReference
{
// "" when the effect is missing or not in the owner's hierarchy ("?" is then kept).
std::string PathOf(const SceneObject& i_Owner, const Effect* i_Effect);
Effect* Resolve(const SceneObject& i_Owner, const std::string& i_Path);
}
