#pragma once

class SceneObject;
class ksPnlPlayerInfo;
class ksPnlPlayerProfile;
class ksUIPlayer;

// Builds the player card and the profile page of the menu scenes: each an inactive panel
// object, shown by the flow that owns it.
class ksProfileScreenBuilder
{
public:
    static constexpr int s_LastAchievementSlots = 5;

    // A plate (name, picture, experience bar) under the parent.
    static ksUIPlayer* BuildPlayerPlate(SceneObject* i_Parent);
    static ksPnlPlayerInfo* BuildPlayerInfo(SceneObject* i_Parent = nullptr);
    static ksPnlPlayerProfile* BuildPlayerProfile(SceneObject* i_Parent = nullptr);
};
