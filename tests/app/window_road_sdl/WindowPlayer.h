#pragma once
#include "engine/core/Engine.h"
#include "engine/input/sdl/SdlEventPump.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Screen.h"
#include "game/devtools/gallery/ksWidgetList.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

// A player at the window: sees what the SDL renderer draws (the drawn widget tree) and plays with
// the mouse and the Escape key through SDL's own event queue, which the frame loop pumps before
// each step as the game's loop does. Frames have a fixed step; the game's time follows them.
class WindowPlayer
{
public:
    static constexpr float s_Frame = 1.0f / 60.0f;

    WindowPlayer(Engine& io_Engine, SdlRenderer& io_Window) : m_Engine(io_Engine), m_Window(io_Window) {}

    // One frame as the game's loop runs it: the window's events into the input, then the step.
    void Frame(int i_Count = 1)
    {
        for (int i = 0; i < i_Count && !m_Engine.quitRequested(); ++i)
        {
            SdlEventPump::Pump();
            m_Engine.Step(s_Frame);
        }
    }
    // Frames until the condition holds; the service answers from threads of its own, so a
    // waiting frame leaves it a little wall time.
    bool FrameUntil(const std::function<bool()>& i_Done, int i_MaxFrames)
    {
        for (int i = 0; i < i_MaxFrames; ++i)
        {
            if (i_Done())
                return true;
            if (m_Engine.quitRequested())
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return i_Done();
    }

    // Frames until the condition holds, asking it only every few frames: for conditions that
    // look at the screen, which costs a drawn frame.
    bool LookUntil(const std::function<bool()>& i_Done, int i_MaxFrames)
    {
        for (int waited = 0;; waited += kLookEvery)
        {
            if (i_Done())
                return true;
            if (waited >= i_MaxFrames || m_Engine.quitRequested())
                return false;
            for (int i = 0; i < kLookEvery; ++i)
            {
                Frame();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }

    // What the window shows now: the frame drawn, and what is on it.
    const ksWidgetList& Look()
    {
        m_Window.DrawFrame();
        m_Seen = ksWidgetList::Collect(m_Window);
        return m_Seen;
    }
    const ksWidgetList& seen() const { return m_Seen; }

    // Looks every few frames until the finder sees its widget; the widget, or none.
    const ksWidgetRecord* WaitToSee(const std::function<const ksWidgetRecord*(const ksWidgetList&)>& i_Find, int i_MaxFrames)
    {
        for (int waited = 0;; waited += kLookEvery)
        {
            if (const ksWidgetRecord* found = i_Find(Look()))
                return found;
            if (waited >= i_MaxFrames || m_Engine.quitRequested())
                return nullptr;
            for (int i = 0; i < kLookEvery; ++i)
            {
                Frame();
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        }
    }
    // A button showing this text (its label, or one inside it).
    const ksWidgetRecord* WaitForButton(const std::string& i_Text, int i_MaxFrames = 600)
    {
        return WaitToSee([&](const ksWidgetList& i_Seen) { return i_Seen.FindPressable(i_Text); }, i_MaxFrames);
    }
    // The topmost seen pressable widget whose path ends with this (a glyph button by its
    // object's name).
    const ksWidgetRecord* WaitForNamed(const std::string& i_PathSuffix, int i_MaxFrames = 600)
    {
        return WaitToSee([&](const ksWidgetList& i_Seen) { return i_Seen.FindPressableNamed(i_PathSuffix); }, i_MaxFrames);
    }

    // Where a widget can be pressed: the middle of its part on the screen.
    static Vector2 CentreOf(const ksWidgetRecord& i_Widget)
    {
        const Rect& r = i_Widget.shown;
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Presses and releases the left button at the widget's centre.
    void Click(const ksWidgetRecord& i_Widget) { ClickAt(CentreOf(i_Widget)); }
    void ClickAt(Vector2 i_Point)
    {
        Button(SDL_MOUSEBUTTONDOWN, i_Point);
        Frame();
        Button(SDL_MOUSEBUTTONUP, i_Point);
        Frame();
    }
    // Presses at one point, moves to the other over the frames, and lets go there.
    void Drag(Vector2 i_From, Vector2 i_To, int i_Frames)
    {
        Button(SDL_MOUSEBUTTONDOWN, i_From);
        Frame();
        for (int i = 1; i <= i_Frames; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(i_Frames);
            Motion(i_From + (i_To - i_From) * t);
            Frame();
        }
        Button(SDL_MOUSEBUTTONUP, i_To);
        Frame();
    }
    void Key(SDL_Keycode i_Key)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(m_Window.window());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = i_Key;
        SDL_PushEvent(&event);
        Frame();
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        Frame();
    }

    // What the window showed last, for a failure's message: each pressable widget and its texts.
    std::string Describe() const
    {
        std::string text;
        for (const ksWidgetRecord& button : m_Seen.widgets())
        {
            if (!button.pressable || !button.active)
                continue;
            text += "  " + button.path + " at " + std::to_string(std::lround(button.shown.x)) + "," + std::to_string(std::lround(button.shown.y));
            for (const ksWidgetRecord& label : m_Seen.widgets())
                if (!label.text.empty() && label.active && ksWidgetList::IsBelow(label, button))
                    text += " \"" + label.text + "\"";
            text += "\n";
        }
        return text;
    }

private:
    static constexpr int kLookEvery = 10;

    // SDL's window rows run from the top, the interface's from the bottom.
    SDL_Point WindowPoint(Vector2 i_Point) const
    {
        return {static_cast<int>(std::lround(i_Point.x)), Screen::height() - 1 - static_cast<int>(std::lround(i_Point.y))};
    }
    void Button(Uint32 i_Type, Vector2 i_Point)
    {
        const SDL_Point at = WindowPoint(i_Point);
        SDL_Event event{};
        event.type = i_Type;
        event.button.windowID = SDL_GetWindowID(m_Window.window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = i_Type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
        SDL_PushEvent(&event);
        m_Mouse = at;
    }
    void Motion(Vector2 i_Point)
    {
        const SDL_Point at = WindowPoint(i_Point);
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(m_Window.window());
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = at.x;
        event.motion.y = at.y;
        event.motion.xrel = at.x - m_Mouse.x;
        event.motion.yrel = at.y - m_Mouse.y;
        SDL_PushEvent(&event);
        m_Mouse = at;
    }

    Engine& m_Engine;
    SdlRenderer& m_Window;
    ksWidgetList m_Seen;
    SDL_Point m_Mouse{0, 0};
};
