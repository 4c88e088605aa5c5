#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/screens/ksScreenKit.h"

// The menu's panel builders compose their panels with the screens' kit (Panel<T>, Node,
// Label, Sprite, Button in pixels from the bottom left, and nodes held at points of the
// screen); this name and its includes stay for the builders written against it.
class ksMenuSceneKit : public ksScreenKit
{
};
