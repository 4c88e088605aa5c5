#pragma once
#include "engine/render/Texture.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

// A whole picture (a downloaded image, a range's picture): a loaded texture, or one named by
// its resource or address.
class UITexture : public UIWidget
{
public:
    KS_CLONEABLE(UITexture)
    std::string_view uiKind() const override { return "Texture"; }
    void DumpFields(std::string& o_Out) const override
    {
        o_Out += " texture=\"" + (mainTexture ? mainTexture->name : textureName) + "\"";
    }

    std::string textureName;
    std::shared_ptr<Texture> mainTexture;
    bool hasTexture() const { return mainTexture || !textureName.empty(); }
};
