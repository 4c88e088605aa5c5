#pragma once
#include "engine/core/Math.h"

#include <functional>

// Where the pointer (mouse or first touch) is on the screen, in pixels from the bottom
// left, and whether it is over an interface widget. Whoever owns input sets the provider;
// without one the pointer is at the origin, over nothing, with no interface event system.
struct PointerState
{
    Vector3 screenPosition = {};
    bool hasEventSystem = false;
    bool overInterface = false;
};

class PointerSource
{
public:
    using Provider = std::function<PointerState()>;

    static PointerState Current() { return Slot() ? Slot()() : PointerState{}; }
    static void SetProvider(Provider i_Provider) { Slot() = std::move(i_Provider); }

private:
    static Provider& Slot()
    {
        static Provider provider;
        return provider;
    }
};
