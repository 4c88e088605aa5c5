/*
 * Turns the pointer position into enter and exit events per physics layer. Update looks for a
 * collider on each layer that has listeners and compares the hit object with the one remembered
 * from the last check. A change raises the exit for the old object before the enter for the new
 * one.
 */
#include "game/presentation/scene/MouseRaycaster.h"

#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIEventSystem.h"

MouseRaycaster::MouseRaycaster()
{
    // Slot i watches layer i alone, so slot 3 gets mask 8. The unsigned 1u keeps the shift by 31
    // well defined.
    for (size_t i = 0; i < m_Raycasters.size(); ++i)
        m_Raycasters[i].m_LayerMask = static_cast<int>(1u << i);
}

EventToken MouseRaycaster::AddListener(int i_LayerIndex, Handler i_Handler)
{
    if (i_LayerIndex < 0 || i_LayerIndex > 31 || !i_Handler)
        return {};
    return m_Raycasters[static_cast<size_t>(i_LayerIndex)].onEvent.Subscribe(std::move(i_Handler));
}

void MouseRaycaster::RemoveListener(int i_LayerIndex, EventToken i_Token)
{
    if (i_LayerIndex < 0 || i_LayerIndex > 31)
        return;
    m_Raycasters[static_cast<size_t>(i_LayerIndex)].onEvent.Unsubscribe(i_Token);
}

void MouseRaycaster::Update()
{
    Camera* camera = Camera::main();
    if (!camera)
        return;
    const Vector2 screen = Input::mousePosition();
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const Vector2 point{world.x, world.y};
    // Over an interface widget that takes presses the pointer hovers over nothing below it.
    const bool valid = UIEventSystem::Raycast(screen) == nullptr;
    for (Raycaster& raycaster : m_Raycasters)
    {
        // A layer without listeners costs no physics query, and its remembered object stays as it
        // was.
        if (raycaster.onEvent.empty())
            continue;
        // Stays null when a widget covers the pointer, so moving onto a widget raises the exit for
        // the object hovered before.
        SceneObject* hit = nullptr;
        if (valid)
            if (Collider2D* collider = Physics2D::OverlapCircle(point, kPointerRadius, raycaster.m_LayerMask))
                hit = collider->gameObject();
        SceneObject* previous = raycaster.m_PrevSelectedObject.Get();
        // This covers resting on one object and resting over nothing, where both pointers are
        // null.
        if (hit == previous)
            continue;
        if (previous)
            raycaster.onEvent.Raise(MouseRaycasterEventParams(MouseRaycasterEventType::OnExitEvent, point, previous));
        if (hit)
            raycaster.onEvent.Raise(MouseRaycasterEventParams(MouseRaycasterEventType::OnEnterEvent, point, hit));
        // Stored after both events, so a handler that reads raycaster() still finds the earlier
        // object.
        raycaster.m_PrevSelectedObject = hit;
    }
}
