#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/screens/events/ksGameEventsScreenBuilder.h"
#include "game/screens/events/ksPnlGameEvents.h"

// The premium-tournament events in the middle of the screen, under the top strip.
void ksBuildPnlGameEvents(ksMainMenuSceneContext& io_Context)
{
    ksPnlGameEvents* events = ksGameEventsScreenBuilder::BuildGameEvents(io_Context.uiRoot);
    events->GetComponent<UIPanel>()->depth = 10;
    events->gameObject()->AddComponent<UIScreenAnchor>()->Set({0.5f, 0.5f}, {0.0f, -60.0f});
    io_Context.menu->m_Pnl_GameEvents = events;
}
