#pragma once
#include "engine/ui/UIWidget.h"

#include <string>

// A whole picture (a downloaded image, a range's picture) named by its resource or address.
class UITexture : public UIWidget
{
public:
    KS_CLONEABLE(UITexture)
    std::string_view uiKind() const override { return "Texture"; }
    void DumpFields(std::string& o_Out) const override { o_Out += " texture=\"" + textureName + "\""; }

    std::string textureName;
    bool hasTexture() const { return !textureName.empty(); }
};
