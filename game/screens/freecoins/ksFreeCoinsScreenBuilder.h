#pragma once

class SceneObject;
class ksPnlFreeCoins;

// Builds the free-coins screen of the home screens: an inactive panel object with its button,
// badge, sub-panel, reward pop-up, loading cover, two timer labels and the video-button panel.
class ksFreeCoinsScreenBuilder
{
public:
    static ksPnlFreeCoins* BuildFreeCoins(SceneObject* i_Parent = nullptr);
};
