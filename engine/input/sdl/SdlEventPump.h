#pragma once

union SDL_Event;

// Takes the window's events into the engine's input. The mouse stands for the touch screen
// (press, drag, release); Escape is the back key; closing the window asks the engine to quit,
// so the run ends through its ordinary shutdown. Positions arrive in the interface's layout
// (the renderer's logical size), origin bottom left.
//
// Pumped by the frame loop before each Step: the input takes in what was injected at the very
// start of the frame, so a press reaches the frame that follows it.
namespace SdlEventPump
{
// Every waiting event.
void Pump();
// One event.
void Translate(const SDL_Event& i_Event);
}
