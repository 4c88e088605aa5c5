#pragma once

class SceneObject;
class ksPnlPremiumTournament;
class ksUIPremiumTournamentRewards;

// Builds the premium-tournament ranking with its prize bands, prize button and cards: an
// inactive panel object laid out around its origin, which the scene puts at the screen's centre.
class ksPremiumTournamentScreenBuilder
{
public:
    static ksPnlPremiumTournament* BuildPremiumTournament(SceneObject* i_Parent = nullptr);
    static ksUIPremiumTournamentRewards* BuildRewards(SceneObject* i_Parent);
};
