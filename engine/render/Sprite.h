#pragma once
#include "engine/core/Math.h"

#include <memory>
#include <string>

class Texture;

// A rectangle of a texture shown as a picture: pixel rectangle (origin bottom left, as the
// texture's rows), pivot as a fraction of the rectangle, and pixels per world unit.
class Sprite
{
public:
    // Nothing without a texture; the rectangle is clipped to the texture and the pixels per
    // unit must be above 0 (100 otherwise).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> i_Texture, Rect i_Rect, Vector2 i_Pivot,
                                          float i_PixelsPerUnit = 100.0f);
    // The whole texture, pivot at its centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> i_Texture);

    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    const Rect& rect() const { return m_Rect; }
    // The pivot in pixels from the rectangle's bottom left corner.
    Vector2 pivot() const { return {m_Pivot.x * m_Rect.width, m_Pivot.y * m_Rect.height}; }
    Vector2 normalizedPivot() const { return m_Pivot; }
    float pixelsPerUnit() const { return m_PixelsPerUnit; }
    // The picture's size in world units.
    Vector2 size() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }

    std::string name;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit = 100.0f;
};
