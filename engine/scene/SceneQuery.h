#pragma once
#include <string_view>

class SceneObject;

// Lookups over the objects of the loaded scenes that the scene object class does not offer.
namespace SceneQuery
{
// The first active object with that tag, depth first through each loaded scene's roots.
SceneObject* FindWithTag(std::string_view i_Tag);
}
