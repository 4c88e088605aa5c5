/*
 * Builds sprites that share ownership of their texture; the whole-texture overload works out its
 * rectangle, then calls the full one.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

#include <algorithm>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> i_Texture, Rect i_Rect, Vector2 i_Pivot, float i_PixelsPerUnit)
{
    if (!i_Texture)
        return nullptr;
    const float w = static_cast<float>(i_Texture->width());
    const float h = static_cast<float>(i_Texture->height());
    auto sprite = std::make_shared<Sprite>();
    const float x0 = std::clamp(i_Rect.x, 0.0f, w), y0 = std::clamp(i_Rect.y, 0.0f, h);
    // Clamping from x0 and y0 keeps sizes from going negative: on a texture 100 wide, x 80 with
    // width 50 ends at 100, leaving width 20.
    const float x1 = std::clamp(i_Rect.x + i_Rect.width, x0, w), y1 = std::clamp(i_Rect.y + i_Rect.height, y0, h);
    sprite->m_Rect = {x0, y0, x1 - x0, y1 - y0};
    sprite->m_Pivot = i_Pivot;
    sprite->m_PixelsPerUnit = i_PixelsPerUnit > 0.0f ? i_PixelsPerUnit : 100.0f;
    sprite->name = i_Texture->name;
    sprite->m_Texture = std::move(i_Texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> i_Texture)
{
    if (!i_Texture)
        return nullptr;
    // Measured before the call, since the move there may empty the pointer.
    const Rect whole{0.0f, 0.0f, static_cast<float>(i_Texture->width()), static_cast<float>(i_Texture->height())};
    return Create(std::move(i_Texture), whole, {0.5f, 0.5f});
}
