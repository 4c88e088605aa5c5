/*
 * Feeds made-up SDL events through SdlEventPump and checks what reaches the engine: touches, the
 * back key, pause callbacks and quit requests. A test pushes events into SDL's own queue, then
 * runs a frame, which pumps the queue and steps the engine once; results are read after that. The
 * queue is shared by the process, so the fixture starts SDL's video and event subsystems before a
 * test and shuts them down after it.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlEventPump.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace
{
// What every component hears of the application's pause.
class PauseListener : public Component
{
public:
    // The whole history in call order, so a repeated pause shows up as an extra entry.
    std::vector<bool> heard;

protected:
    void OnApplicationPause(bool i_Paused) override { heard.push_back(i_Paused); }
};

class SdlEventPumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the subsystem starts, since SDL picks its video driver at initialisation.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The height matters for touches: window y is turned round against these 720 rows.
        Screen::SetSize(1280, 720);
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
    // value on error. A failed ASSERT leaves this helper, not the calling test.
    static void Push(SDL_Event i_Event) { ASSERT_EQ(SDL_PushEvent(&i_Event), 1) << SDL_GetError(); }
    static SDL_Event Button(Uint32 i_Type, Uint8 i_Button, int i_X, int i_Y)
    {
        SDL_Event e{};
        e.type = i_Type;
        e.button.button = i_Button;
        e.button.x = i_X;
        e.button.y = i_Y;
        return e;
    }
    static SDL_Event Key(Uint32 i_Type, SDL_Keycode i_Key)
    {
        SDL_Event e{};
        e.type = i_Type;
        e.key.keysym.sym = i_Key;
        return e;
    }

    static SDL_Event Window(SDL_WindowEventID i_Event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(i_Event);
        return e;
    }

    // The frame loop's order: the window's events, then the frame.
    void Frame()
    {
        SdlEventPump::Pump();
        engine.Step(1.0f / 60.0f);
    }

    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the clock outlives the engine.
    ManualClock clock;
    Engine engine{Engine::Config{&clock}};
};

TEST_F(SdlEventPumpTest, LeftButtonPressDragReleaseIsOneTouchInScreenPixelsFromTheBottom)
{
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 700));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL counts y from the top, touches from the bottom: 720 - 1 - 700 = 19.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 19}));

    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    // SDL reports the buttons held during a motion in this mask; here the left one, as in a real
    // drag.
    drag.motion.state = SDL_BUTTON_LMASK;
    drag.motion.x = 140;
    drag.motion.y = 690;
    Push(drag);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{140, 29}));

    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 690));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // With no new events the ended touch is gone, so Ended is seen for a single frame.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlEventPumpTest, EscapeIsTheBackKeyAndClosingTheWindowAsksToQuit)
{
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(Input::backKeyDown());
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    // Keys the game has no use for are let pass.
    Push(Key(SDL_KEYDOWN, SDLK_F7));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(engine.quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlEventPumpTest, MinimisingOrLeavingTheWindowPausesTheApplicationUntilItIsBack)
{
    auto* listener = SceneObject::Create("listener")->AddComponent<PauseListener>();
    struct Step
    {
        SDL_WindowEventID event;
        // Cumulative, so each row extends the one before it and the rows depend on their order.
        std::vector<bool> heard; // what the application has heard so far
    };
    // Minimising and then losing focus is one absence, ended by the focus coming back. After the
    // later minimise, maximising alone ends it, and a move changes nothing.
    const Step steps[] = {
        {SDL_WINDOWEVENT_MINIMIZED, {true}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {true}}, // still away: no second pause
        {SDL_WINDOWEVENT_RESTORED, {true}},   // restored but not in front yet
        {SDL_WINDOWEVENT_FOCUS_GAINED, {true, false}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {true, false, true}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {true, false, true, false}},
        {SDL_WINDOWEVENT_MINIMIZED, {true, false, true, false, true}},
        {SDL_WINDOWEVENT_MAXIMIZED, {true, false, true, false, true, false}},
        {SDL_WINDOWEVENT_MOVED, {true, false, true, false, true, false}},
    };
    for (const Step& step : steps)
    {
        Push(Window(step.event));
        Frame();
        EXPECT_EQ(listener->heard, step.heard) << "after window event " << static_cast<int>(step.event);
    }
    EXPECT_FALSE(SdlEventPump::away());
    EXPECT_FALSE(engine.quitRequested());

    // Closing the window quits even when SDL does not see it as the last one.
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    Frame();
    EXPECT_TRUE(engine.quitRequested());
}
}
