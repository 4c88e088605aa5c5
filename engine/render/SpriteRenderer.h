#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <memory>

// Draws one picture on its object (effects' animated sprites).
class SpriteRenderer : public Renderer
{
public:
    KS_CLONEABLE(SpriteRenderer)

    std::shared_ptr<Texture> sprite;
};
