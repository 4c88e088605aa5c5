#pragma once
#include "engine/core/Math.h"

#include <string>

class TextElement;

// Text and colour of the engine's text element on demand. A missing element is ignored.
class TextUtils
{
public:
    // The main-language text of the id, "" when absent.
    static void SetText(TextElement* i_Text, const std::string& i_TextId);
    static void SetText(TextElement* i_Text, const std::string& i_LanguageCode, const std::string& i_TextId);
    // Red, green and blue change; the element's alpha stays (a colour's alpha is ignored).
    static void SetColorWithoutAlpha(TextElement* i_Text, float i_R, float i_G, float i_B);
    static void SetColorWithoutAlpha(TextElement* i_Text, const Color& i_Color);
    static void SetColorAlpha(TextElement* i_Text, float i_Alpha);
};
