#pragma once

class SceneObject;
class ksPnlAchievements;
class ksUIAchievement;

// Builds the achievements page and its card template as inactive objects with their widgets.
class ksAchievementsScreenBuilder
{
public:
    static ksUIAchievement* BuildCardTemplate(SceneObject* i_Parent);
    static ksPnlAchievements* BuildAchievements(SceneObject* i_Root, int i_Depth = 10);
};
