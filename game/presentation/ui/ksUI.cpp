/*
 * Shows and hides panels by switching their objects' active state, which is what runs the panels'
 * own show and hide hooks. Restart applies this to the persistent panels looked up in ksStaticUI.
 * The safe-area half turns the platform's rectangle into corners: the pixel version does the
 * adjusting, and the normalized and size versions build on its result.
 */
#include "game/presentation/ui/ksUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "game/gamedata/UIPanelId.h"
#include "game/presentation/ui/ksStaticUI.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <algorithm>

void ksUI::Open(ksUIPanel* i_Panel)
{
    if (i_Panel)
        i_Panel->gameObject()->SetActive(true);
}

void ksUI::Close(ksUIPanel* i_Panel)
{
    if (i_Panel)
        i_Panel->gameObject()->SetActive(false);
}

// Null counts as not opened, so IsClosed is true for it.
bool ksUI::IsOpened(const ksUIPanel* i_Panel) { return i_Panel && i_Panel->gameObject()->activeSelf(); }

void ksUI::Restart()
{
    using Kestrune::UIPanelId;
    // A panel that isn't registered comes back null, and Open and Close skip null, so each step
    // here is optional.
    Close(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Loading));
    // Opening and closing the popup once runs its show and hide steps, which reset it.
    Open(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_AchievementPopup));
    // Hiding the dialog also drops its entries and callbacks while its auto-clear flag is set.
    Close(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Dialog));
    Open(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_Effects));
    Close(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_LoadingMatch));
    Close(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_LoadingMenu));
    Close(ksStaticUI::GetPanelMain<ksUIPanel>(UIPanelId::s_PnlId_AchievementPopup));
}

void ksUI::SafeArea::ComputeScreenSafeArea(Vector2& o_Min, Vector2& o_Max)
{
    const Rect area = Screen::safeArea();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A safe area as large as the screen is returned untouched, without the side tolerance.
    if (area.width == w && area.height == h)
    {
        o_Min = {area.x, area.y};
        o_Max = {area.x + area.width, area.y + area.height};
        return;
    }
    // On a 2000 by 1000 screen the tolerance is 35 pixels. An area from x 100 to 2000, 960 high,
    // keeps its left at 100, moves its right to 1965 and, with the height ignored, runs from 0 to
    // 1000.
    const float t = s_WidthSafeAreaTolerance * w;
    float left = area.x;
    float right = area.x + area.width;
    if (area.x == 0.0f)
        left = area.x + t;
    if (area.x + area.width == w)
        right = area.x + area.width - t;
    float bottom = area.y;
    float top = area.y + area.height;
    if (s_bIgnoreSafeAreaHeight)
    {
        bottom = 0.0f;
        top = h;
    }
    o_Min = {left, bottom};
    o_Max = {right, top};
}

void ksUI::SafeArea::ComputeScreenSafeAreaNormalized(Vector2& o_Min, Vector2& o_Max)
{
    ComputeScreenSafeArea(o_Min, o_Max);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A screen without width or height gives 0 here instead of a division by zero.
    auto norm = [&](Vector2 v) {
        return Vector2{w > 0 ? std::clamp(v.x / w, 0.0f, 1.0f) : 0.0f, h > 0 ? std::clamp(v.y / h, 0.0f, 1.0f) : 0.0f};
    };
    o_Min = norm(o_Min);
    o_Max = norm(o_Max);
}

Vector2 ksUI::SafeArea::GetScreenSafeAreaSize()
{
    Vector2 min, max;
    ComputeScreenSafeArea(min, max);
    return max - min;
}

Vector2 ksUI::SafeArea::GetScreenSafeAreaSizeNormalized()
{
    Vector2 min, max;
    ComputeScreenSafeAreaNormalized(min, max);
    return max - min;
}
