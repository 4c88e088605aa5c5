#pragma once

class SceneObject;
class ksPnlSceneryUnlocked;

// Builds the newly-reachable-range panel, closed, under a UI root: a card in the middle of the
// screen with its title, the range's card and the proceed button. The end of match and the
// main menu (after a crate's new weapon) show the same panel.
class ksSceneryUnlockedBuilder
{
public:
    static ksPnlSceneryUnlocked* Build(SceneObject* i_Root, int i_Depth);
};
