#pragma once

union SDL_Event;

// Takes the window's events into the engine's input. The mouse stands for the touch screen
// (press, drag, release); Escape is the back key; closing the window asks the engine to quit,
// so the run ends through its ordinary shutdown; minimising the window or moving the focus
// elsewhere pauses the application (Engine::SetApplicationPaused) until it is back. Positions arrive in the interface's layout
// (the renderer's logical size), origin bottom left.
//
// Pumped by the frame loop before each Step: the input takes in what was injected at the very
// start of the frame, so a press reaches the frame that follows it.
namespace SdlEventPump
{
// Every waiting event.
void Pump();
// Whether the window is away (minimised or out of focus): the application is paused.
bool away();
// One event.
void Translate(const SDL_Event& i_Event);
}
