#pragma once

class SceneObject;

// Gives every button below a root (shown or not) the game's click sound, once: a scene calls
// it after building its panels, so a button added to any screen clicks like the others.
class ksButtonSounds
{
public:
    static constexpr const char* s_ClickSound = "ui_click";
    static void AddTo(SceneObject* i_Root);
};
