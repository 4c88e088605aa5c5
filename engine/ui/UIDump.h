#pragma once
#include <string>

class SceneObject;

// A text picture of what a screen shows: one line per toolkit component of every active
// object below the root (the root included), indented two spaces per level of printed
// objects, e.g. "  Label 'lbl_title' text="Hello"". Widgets faded out completely and
// anything on an inactive object or disabled are left out.
class UIDump
{
public:
    static std::string Visible(const SceneObject* i_Root);
};
