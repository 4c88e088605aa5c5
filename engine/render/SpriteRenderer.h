#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>

// Draws one picture on its object: a sprite, centred on the object at its pivot.
class SpriteRenderer : public Renderer
{
public:
    KS_CLONEABLE(SpriteRenderer)

    std::shared_ptr<Sprite> sprite;
};
