#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

// The engine's plain text element: a text and its colour on a scene object. A renderer
// draws it; tests read it.
class TextElement : public Component
{
public:
    KS_CLONEABLE(TextElement)

    const std::string& text() const { return m_Text; }
    void SetText(std::string i_Text) { m_Text = std::move(i_Text); }
    const Color& color() const { return m_Color; }
    void SetColor(const Color& i_Color) { m_Color = i_Color; }

private:
    std::string m_Text;
    Color m_Color = Color::white();
};
