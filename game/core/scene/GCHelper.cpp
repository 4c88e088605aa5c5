/*
 * Calls RequestCollection on frames whose number divides evenly by frameInterval; under glibc that
 * trims the heap, elsewhere it does nothing.
 */
#include "game/core/scene/GCHelper.h"

#include "engine/core/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void GCHelper::Update()
{
    // An interval of 0 (or below) never asks.
    if (frameInterval <= 0)
        return;
    if (Engine::Get().frameCount() % static_cast<uint64_t>(frameInterval) == 0)
        RequestCollection();
}

void GCHelper::RequestCollection()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
