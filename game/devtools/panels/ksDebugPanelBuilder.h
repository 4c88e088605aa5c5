#pragma once
#include "engine/scene/SceneObject.h"

class ksNewLoginFSM;
class ksPnlDebugEndMatch;
class ksPnlDebugLogin;
class ksPnlDebugMainMenu;

// Builds the login, main-menu and end-of-match debug panels into their scenes: a small "DEBUG" button at
// the bottom left opens a column of the panel's controls. The login scene binds its panel's
// events to the login flow's developer switches.
class ksDebugPanelBuilder
{
public:
    static ksPnlDebugLogin* BuildLogin(SceneObject* i_UiRoot);
    // Each event calls the flow's matching handler while the flow exists.
    static void BindLogin(ksPnlDebugLogin& io_Panel, ksNewLoginFSM& i_Flow);
    static ksPnlDebugMainMenu* BuildMainMenu(SceneObject* i_UiRoot);
    static ksPnlDebugEndMatch* BuildEndMatch(SceneObject* i_UiRoot);
};
