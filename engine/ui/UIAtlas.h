#pragma once
#include <memory>
#include <string>

class Sprite;

// The interface's pictures by sprite name. A picture set in code wins; otherwise the file
// "UI/Atlas/<name>.png" below the data folder; otherwise a plain placeholder drawn from the
// name's kind (a button, a bar, an icon, a background), so every screen stays readable while
// its artwork is missing. Each name is looked up once.
namespace UIAtlas
{
void Set(const std::string& i_Name, std::shared_ptr<Sprite> i_Sprite);
// Nothing for an empty name or one that is not a plain file name.
std::shared_ptr<Sprite> Find(const std::string& i_Name);
// Whether a picture is the stand-in drawn from its name's kind, not artwork.
bool IsPlaceholder(const Sprite* i_Sprite);
// Forgets every picture (a test, or a change of data folder).
void Clear();
}
