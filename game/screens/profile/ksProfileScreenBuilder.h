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
    // Characters of a name a plate shows before it cuts it short.
    static constexpr int s_PlateNameLength = 16;

    // Whether a plate shows the experience points beside the level: plates of other players and
    // of the match screens know the level only.
    enum class PlateKind
    {
        WithExperience,
        LevelOnly,
    };
    // A plate (picture, name, level and experience bar) under the parent.
    static ksUIPlayer* BuildPlayerPlate(SceneObject* i_Parent, PlateKind i_Kind = PlateKind::WithExperience);
    static ksPnlPlayerInfo* BuildPlayerInfo(SceneObject* i_Parent = nullptr);
    static ksPnlPlayerProfile* BuildPlayerProfile(SceneObject* i_Parent = nullptr);
};
