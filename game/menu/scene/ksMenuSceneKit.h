#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <string>

// The small builders the menu's scene code composes its panels from: objects named as the
// widget tree shows them, so a dump of the screen reads like the screen.
class ksMenuSceneKit
{
public:
    // A panel object under the root, closed until a state opens it.
    template <typename T>
    static T* Panel(SceneObject* i_Root, const std::string& i_Name, int i_Depth)
    {
        SceneObject* object = SceneObject::Create(i_Name, i_Root);
        object->SetActive(false);
        object->AddComponent<UIPanel>()->depth = i_Depth;
        return object->AddComponent<T>();
    }

    static SceneObject* Node(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position = {})
    {
        SceneObject* object = SceneObject::Create(i_Name, i_Parent);
        object->transform().localPosition = i_Position;
        return object;
    }

    static UILabel* Label(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width = 300,
                          int i_Height = 40)
    {
        UILabel* label = Node(i_Name, i_Parent, i_Position)->AddComponent<UILabel>();
        label->SetDimensions(i_Width, i_Height);
        return label;
    }

    static UISprite* Sprite(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite,
                            int i_Width, int i_Height)
    {
        UISprite* sprite = Node(i_Name, i_Parent, i_Position)->AddComponent<UISprite>();
        sprite->spriteName = i_Sprite;
        sprite->SetDimensions(i_Width, i_Height);
        return sprite;
    }

    static UIButton* Button(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite,
                            int i_Width, int i_Height)
    {
        return Sprite(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height)->gameObject()->AddComponent<UIButton>();
    }
};
