#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneObject.h"
#include "game/core/runtime/Singleton.h"
#include "game/presentation/scene/MouseRaycasterEventParams.h"

#include <array>
#include <functional>

// Hover detection over 2D colliders, one watcher per physics layer: each frame the pointer's
// world point is tested against the colliders of each watched layer, and handlers hear when
// the object under the pointer changes.
class MouseRaycaster : public Singleton<MouseRaycaster>
{
public:
    using Handler = std::function<void(const MouseRaycasterEventParams&)>;
    static constexpr float kPointerRadius = 0.05f;

    class Raycaster
    {
    public:
        int m_LayerMask = 0;
        WeakRef<SceneObject> m_PrevSelectedObject;
        Event<const MouseRaycasterEventParams&> onEvent;

        void Clear() { m_PrevSelectedObject.Reset(); }
    };

    MouseRaycaster();

    // A layer outside 0..31 or a missing handler is ignored (an invalid token comes back).
    EventToken AddListener(int i_LayerIndex, Handler i_Handler);
    void RemoveListener(int i_LayerIndex, EventToken i_Token);
    const Raycaster& raycaster(int i_LayerIndex) const { return m_Raycasters[static_cast<size_t>(i_LayerIndex)]; }

    static EventToken AddListenerMain(int i_LayerIndex, Handler i_Handler)
    {
        MouseRaycaster* instance = Instance();
        return instance ? instance->AddListener(i_LayerIndex, std::move(i_Handler)) : EventToken{};
    }
    // Removing from a service that does not exist has nothing to do, so none is made.
    static void RemoveListenerMain(int i_LayerIndex, EventToken i_Token)
    {
        if (MouseRaycaster* instance = ExistingInstance())
            instance->RemoveListener(i_LayerIndex, i_Token);
    }
    static void InitializeMain() { Instance(); }

protected:
    void Update() override;

private:
    std::array<Raycaster, 32> m_Raycasters;
};
