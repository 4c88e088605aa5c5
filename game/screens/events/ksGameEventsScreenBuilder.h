#pragma once

class SceneObject;
class ksPnlGameEvents;
class ksUIEvent;
class ksUIEventDetails;

// Builds the premium-tournament events screen, its card template and its details popup:
// inactive objects laid out around their origin, which the scene puts at the screen's centre.
class ksGameEventsScreenBuilder
{
public:
    // An inactive card to copy the cards from.
    static ksUIEvent* BuildEventCard(const char* i_Name, SceneObject* i_Parent);
    // The popup, hidden.
    static ksUIEventDetails* BuildEventDetails(SceneObject* i_Parent);
    static ksPnlGameEvents* BuildGameEvents(SceneObject* i_Parent = nullptr);
};
