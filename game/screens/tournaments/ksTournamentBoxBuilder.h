#pragma once

class SceneObject;
class ksPnlPremiumTournamentInfo;

// Builds the premium-tournament box of the home screens: an inactive panel object with its
// loading and content roots and the four layouts, all hidden until the box is set up.
class ksTournamentBoxBuilder
{
public:
    static ksPnlPremiumTournamentInfo* BuildPremiumTournamentInfo(SceneObject* i_Parent = nullptr);
};
