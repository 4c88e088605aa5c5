#pragma once
#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEventSystem.h"

// The interface's event camera: how presses reach the widgets its camera draws. The desktop's
// mouse stands in for the phone's touches, so the device switches stay the settings the
// camera was given; whether a second finger may press while another holds is applied to the
// engine's UI events when the camera starts.
class UICamera : public Component
{
public:
    KS_CLONEABLE(UICamera)
    enum class EventType
    {
        World3D,
        UI3D,
        World2D,
        UI2D,
    };
    enum class ProcessEventsIn
    {
        Update,
        LateUpdate,
    };

    EventType eventType = EventType::UI3D;
    bool eventsGoToColliders = false;
    ProcessEventsIn processEventsIn = ProcessEventsIn::Update;
    int eventReceiverMask = -1;
    bool debug = false;
    bool useMouse = true;
    bool useTouch = true;
    bool allowMultiTouch = true;
    bool useKeyboard = true;
    bool useController = true;
    float tooltipDelay = 1.0f;
    bool stickyTooltip = true;
    bool longPressTooltip = false;
    bool commandClick = true;
    bool autoHideCursor = true;
    // How far events reach; below 0 without limit.
    float rangeDistance = -1.0f;

protected:
    void Start() override { Engine::Get().uiEvents().SetMultiTouchEnabled(allowMultiTouch); }
};
