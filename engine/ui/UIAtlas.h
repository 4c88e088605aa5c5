#pragma once
#include <memory>
#include <string>

class Sprite;

// The interface's pictures by sprite name. A picture set in code wins; otherwise the file
// "UI/Atlas/<name>.png" below the data folder; otherwise a plain placeholder drawn from the
// name's kind (a button, a bar, an icon, a background), so a screen stays readable while a
// picture is missing. Each name is looked up once.
namespace UIAtlas
{
// Pixels of a picture's edges that keep their size when it is drawn larger or smaller (its
// corners and frame); the middle stretches. All 0 for a picture that stretches whole.
struct Border
{
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

void Set(const std::string& i_Name, std::shared_ptr<Sprite> i_Sprite, Border i_Border = {});
// Nothing for an empty name or one that is not a plain file name.
std::shared_ptr<Sprite> Find(const std::string& i_Name);
// Whether the name has a real picture (set in code or a file), not the drawn placeholder.
bool HasPicture(const std::string& i_Name);
// The picture's border, from "UI/Atlas/borders.json" ({"name": [left, bottom, right, top]}).
Border BorderOf(const std::string& i_Name);
// Forgets every picture (a test, or a change of data folder).
void Clear();
}
