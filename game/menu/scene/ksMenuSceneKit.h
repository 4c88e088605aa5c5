#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/presentation/ui/ksUIBuilder.h"

// The menu's panel builders compose their panels with the scenes' shared builder
// (Panel<T>, Node, Label, Sprite, Button, in reference-screen pixels from the bottom left);
// this name and its includes stay for the builders written against it.
class ksMenuSceneKit : public ksUIBuilder
{
};
