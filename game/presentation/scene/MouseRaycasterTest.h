#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/presentation/scene/MouseRaycasterEventParams.h"

// Developer aid: logs the pointer entering and leaving objects of the layer "Items 2".
class MouseRaycasterTest : public Component
{
public:
    static void OnMouseEvent(const MouseRaycasterEventParams& i_Params);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken m_Token;
};
