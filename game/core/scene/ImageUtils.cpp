/*
 * Changes part of a widget's colour: the RGB setters write the current alpha back, and the alpha
 * setter leaves RGB alone.
 */
#include "game/core/scene/ImageUtils.h"

#include "engine/ui/UIWidget.h"

void ImageUtils::SetColorWithoutAlpha(UIWidget* i_Image, float i_R, float i_G, float i_B)
{
    if (!i_Image)
        return;
    i_Image->color = Color{i_R, i_G, i_B, i_Image->color.a};
}

void ImageUtils::SetColorWithoutAlpha(UIWidget* i_Image, Color i_Color)
{
    // The null check is left to the overload called here.
    SetColorWithoutAlpha(i_Image, i_Color.r, i_Color.g, i_Color.b);
}

void ImageUtils::SetColorAlpha(UIWidget* i_Image, float i_Alpha)
{
    if (!i_Image)
        return;
    i_Image->color.a = i_Alpha;
}
