/*
 * Recomputes the camera's viewport rectangle when forced, or when the screen's width, height or
 * mode differs from the values stored at the last refresh.
 */
#include "game/core/scene/FixedAspectRatio.h"

#include "engine/ui/Screen.h"

void FixedAspectRatio::Refresh(bool i_Forced)
{
    Camera* camera = m_Camera.Get();
    if (!camera)
        return;
    const int width = Screen::width();
    const int height = Screen::height();
    const bool fullscreen = Screen::fullScreen();
    if (!i_Forced && width == m_Width && height == m_Height && fullscreen == m_Fullscreen)
        return;
    // Above 1 the screen is wider than the target: 1.25 gives width 0.8 and x 0.1, while 0.8 gives
    // height 0.8 and y 0.1.
    const float k = (static_cast<float>(width) / static_cast<float>(height)) / m_TargetAspectRatio;
    if (k >= 1.0f)
        camera->rect = {(1.0f - 1.0f / k) / 2.0f, 0.0f, 1.0f / k, 1.0f};
    else
        camera->rect = {0.0f, (1.0f - k) / 2.0f, 1.0f, k};
    m_Width = width;
    m_Height = height;
    m_Fullscreen = fullscreen;
}
