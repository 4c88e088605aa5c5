#pragma once

// How often frames come, as the game asks for it (its bootstrap), applied by the frame loop
// and the window every frame. Kept with the running engine: a new run starts from the
// defaults (sync with every refresh, no target rate).
namespace FrameRate
{
// Display refreshes a frame waits for: 1 every refresh, 2 every second one, 0 no sync.
int vSyncCount();
void SetVSyncCount(int i_Count);
// Frames a second kept without sync; 0 or less: as fast as they go.
int targetFrameRate();
void SetTargetFrameRate(int i_Rate);
}
