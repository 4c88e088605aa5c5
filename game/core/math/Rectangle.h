/*
 * Stores one corner and the size, and derives the other edges, the centre and the containment
 * tests from them on each call. Nothing changes after construction except by assigning a whole
 * rectangle.
 */
#pragma once
#include "engine/core/Math.h"

// Axis-aligned rectangle with y growing upwards, given by its top-left corner.
class Rectangle
{
public:
    // The top comes before the left here, the reverse of the usual x, y order. Sizes are taken
    // unchecked.
    Rectangle(float i_Top, float i_Left, float i_Width, float i_Height)
        : m_Top(i_Top), m_Left(i_Left), m_Width(i_Width), m_Height(i_Height) {}

    float top() const { return m_Top; }
    float left() const { return m_Left; }
    float width() const { return m_Width; }
    float height() const { return m_Height; }
    float right() const { return m_Left + m_Width; }
    // Subtracts because y grows upwards: top 10 and height 4 give bottom 6.
    float bottom() const { return m_Top - m_Height; }
    float area() const { return m_Width * m_Height; }
    Vector2 center() const { return {m_Left + m_Width * 0.5f, m_Top - m_Height * 0.5f}; }

    // Edges included.
    bool Contains(Vector2 i_Point) const
    {
        return left() <= i_Point.x && i_Point.x <= right() && bottom() <= i_Point.y && i_Point.y <= top();
    }
    // All four corners of the other inside this one.
    bool Contains(const Rectangle& i_Rectangle) const
    {
        // Testing corners is enough because both rectangles are axis-aligned.
        return Contains(Vector2{i_Rectangle.left(), i_Rectangle.top()}) && Contains(Vector2{i_Rectangle.right(), i_Rectangle.top()})
            && Contains(Vector2{i_Rectangle.left(), i_Rectangle.bottom()}) && Contains(Vector2{i_Rectangle.right(), i_Rectangle.bottom()});
    }

private:
    float m_Top;
    float m_Left;
    float m_Width;
    float m_Height;
};
