#pragma once
#include "engine/scene/Component.h"

// Every frameInterval frames, hands memory the allocator holds unused back to the system.
class GCHelper : public Component
{
public:
    KS_CLONEABLE(GCHelper)
    int frameInterval = 30;

protected:
    void Update() override;
    virtual void RequestCollection();
};
