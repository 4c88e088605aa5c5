#pragma once
#include "engine/core/Math.h"

class UIWidget;

// Colour changes of an interface picture that keep one part of its colour; a missing
// picture is ignored.
class ImageUtils
{
public:
    static void SetColorWithoutAlpha(UIWidget* i_Image, float i_R, float i_G, float i_B);
    static void SetColorWithoutAlpha(UIWidget* i_Image, Color i_Color);
    static void SetColorAlpha(UIWidget* i_Image, float i_Alpha);
};
