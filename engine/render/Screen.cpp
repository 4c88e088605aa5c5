/*
 * Holds one set of screen values per engine run, which the accessors reach through State().
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"

namespace
{
struct ScreenState
{
    uint64_t runId = 0;
    int width = 1920;
    int height = 1080;
    bool fullScreen = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State()
{
    static ScreenState state;
    // A new run id resets every value to its default; storing the id lets later changes last until
    // the next run.
    if (state.runId != Engine::runId())
        state = ScreenState{Engine::runId()};
    return state;
}
}

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetResolution(int i_Width, int i_Height, bool i_FullScreen)
{
    ScreenState& s = State();
    // Sizes below 1 become 1: 0 by -5 is kept as 1 by 1.
    s.width = i_Width > 0 ? i_Width : 1;
    s.height = i_Height > 0 ? i_Height : 1;
    s.fullScreen = i_FullScreen;
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int i_Timeout) { State().sleepTimeout = i_Timeout; }
