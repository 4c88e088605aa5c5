#include "engine/input/sdl/SdlEventPump.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

#include <SDL.h>

namespace
{
Vector2 ScreenPoint(int i_X, int i_Y) { return {static_cast<float>(i_X), static_cast<float>(Screen::height() - 1 - i_Y)}; }

KeyCode KeyOf(SDL_Keycode i_Key)
{
    switch (i_Key)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_t:
        return KeyCode::T;
    case SDLK_o:
        return KeyCode::O;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_f:
        return KeyCode::F;
    default:
        return KeyCode::None;
    }
}

int ButtonOf(Uint8 i_Button) { return i_Button == SDL_BUTTON_RIGHT ? 1 : 2; }

// The desktop's stand-in for the phone's background: a minimised window, or one that lost
// the focus to another, is the application paused until it is back in front.
struct WindowPresence
{
    bool minimised = false;
    bool unfocused = false;
    bool paused = false;
};

void OnWindowEvent(const SDL_WindowEvent& i_Event)
{
    Engine* engine = Engine::Current();
    if (!engine)
        return;
    WindowPresence& presence = engine->RunState<WindowPresence>();
    switch (i_Event.event)
    {
    case SDL_WINDOWEVENT_MINIMIZED:
        presence.minimised = true;
        break;
    // A minimised window comes back restored, maximised or simply shown, by the desktop.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        presence.minimised = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        presence.unfocused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        presence.unfocused = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // The game has one window: closing it is quitting, even while another window (a web
        // page the game opened) keeps SDL from seeing the last one close.
        engine->RequestQuit();
        return;
    default:
        return;
    }
    const bool paused = presence.minimised || presence.unfocused;
    if (paused != presence.paused)
    {
        presence.paused = paused;
        engine->SetApplicationPaused(paused);
    }
}
}

bool SdlEventPump::away()
{
    Engine* engine = Engine::Current();
    return engine && engine->RunState<WindowPresence>().paused;
}

void SdlEventPump::Pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event);
}

void SdlEventPump::Translate(const SDL_Event& i_Event)
{
    switch (i_Event.type)
    {
    case SDL_QUIT:
        if (Engine* engine = Engine::Current())
            engine->RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        OnWindowEvent(i_Event.window);
        break;
    // The left button is the one finger of the touch screen: the game reads touches for
    // presses, drags (aiming) and releases the same on every device.
    case SDL_MOUSEMOTION:
        if (i_Event.motion.state & SDL_BUTTON_LMASK)
            Input::InjectTouch(0, TouchPhase::Moved, ScreenPoint(i_Event.motion.x, i_Event.motion.y));
        else
            Input::InjectMouseMove(ScreenPoint(i_Event.motion.x, i_Event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (i_Event.button.button == SDL_BUTTON_LEFT)
            Input::InjectTouch(0, i_Event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                               ScreenPoint(i_Event.button.x, i_Event.button.y));
        else
            Input::InjectMouseButton(ButtonOf(i_Event.button.button), i_Event.type == SDL_MOUSEBUTTONDOWN,
                                 ScreenPoint(i_Event.button.x, i_Event.button.y));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (i_Event.key.repeat == 0)
            if (const KeyCode key = KeyOf(i_Event.key.keysym.sym); key != KeyCode::None)
                Input::InjectKey(key, i_Event.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        Input::InjectText(i_Event.text.text);
        break;
    default:
        break;
    }
}
