/*
 * Subscribes a logging handler to one layer's hover events while the component is enabled, and
 * removes it on disable with the token kept in between.
 */
#include "game/presentation/scene/MouseRaycasterTest.h"

#include "base/Invariant.h"
#include "engine/core/Log.h"
#include "engine/scene/LayerNames.h"
#include "game/presentation/scene/MouseRaycaster.h"

void MouseRaycasterTest::OnEnable()
{
    // The handler is static, so the subscription holds no pointer to this component.
    m_Token = MouseRaycaster::AddListenerMain(LayerNames::NameToLayer("Items 2"), &MouseRaycasterTest::OnMouseEvent);
}

void MouseRaycasterTest::OnDisable()
{
    MouseRaycaster::RemoveListenerMain(LayerNames::NameToLayer("Items 2"), m_Token);
    m_Token = {};
}

void MouseRaycasterTest::OnMouseEvent(const MouseRaycasterEventParams& i_Params)
{
    const Vector2 p = i_Params.position();
    // The event refers to its object weakly, so the target may be null; the log line then ends
    // without a name.
    const SceneObject* target = i_Params.targetObject();
    Log::Info(std::string(i_Params.eventType() == MouseRaycasterEventType::OnEnterEvent ? "ON ENTER : " : "ON EXIT : ") + "("
              + Invariant::FormatFixed(p.x, 2) + ", " + Invariant::FormatFixed(p.y, 2) + ") " + (target ? target->name() : ""));
}
