#pragma once
#include "engine/core/Math.h"

class ksUIPanel;

// Opening and closing panels, and the screen's safe area as the panels fit to it.
class ksUI
{
public:
    static void Open(ksUIPanel* i_Panel);
    static void Close(ksUIPanel* i_Panel);
    static bool IsOpened(const ksUIPanel* i_Panel);
    static bool IsClosed(const ksUIPanel* i_Panel) { return !IsOpened(i_Panel); }
    // Puts the persistent panels back in their resting state on a session restart.
    static void Restart();

    // The platform's safe area is trusted for the cut-out side only: a side touching the screen
    // edge still moves in by a small tolerance, and the height is ignored by default.
    struct SafeArea
    {
        static inline float s_WidthSafeAreaTolerance = 0.0175f;
        static inline bool s_bIgnoreSafeAreaHeight = true;

        // Lower left and upper right corners in pixels.
        static void ComputeScreenSafeArea(Vector2& o_Min, Vector2& o_Max);
        // The same as fractions of the screen, clamped to 0..1.
        static void ComputeScreenSafeAreaNormalized(Vector2& o_Min, Vector2& o_Max);
        static Vector2 GetScreenSafeAreaSize();
        static Vector2 GetScreenSafeAreaSizeNormalized();
        static float safeAreaWidth() { return GetScreenSafeAreaSize().x; }
        static float safeAreaHeight() { return GetScreenSafeAreaSize().y; }
    };
};
