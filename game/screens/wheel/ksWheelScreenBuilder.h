#pragma once

class SceneObject;
class ksPnlFortuneWheel;

// Builds the fortune-wheel panel with its wheel, rifle, overlay, mask, claim button and coin
// and buck flights, as an inactive panel object for a menu scene.
class ksWheelScreenBuilder
{
public:
    static constexpr int s_SliceCount = 8;

    static ksPnlFortuneWheel* BuildFortuneWheel(SceneObject* i_Parent = nullptr);
};
