#pragma once
#include "engine/core/Engine.h"

// Takes the window's events into the engine's input at the start of every frame. The mouse
// stands for the touch screen (press, drag, release); Escape is the back key; closing the
// window asks the engine to quit, so the run ends through its ordinary shutdown. Positions
// arrive in the interface's layout (the renderer's logical size), origin bottom left.
class SdlEventPump final : public EngineSystem
{
public:
    void OnBeginFrame() override;
    // The events of one SDL event, for tests that push their own.
    static void Translate(const union SDL_Event& i_Event);
};
