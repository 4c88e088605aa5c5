/*
 * Builds interface objects in code, each helper adding one layer to the one below. Node creates
 * and places an object, Label and Sprite add a sized widget to a node, and Button adds a button to
 * a sprite. Callers get the component back and set depth, colour or font size on it themselves.
 */
#include "game/presentation/ui/ksUIBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

SceneObject* ksUIBuilder::Node(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position)
{
    SceneObject* object = SceneObject::Create(i_Name, i_Parent);
    // The position is relative to the parent, so the same numbers land elsewhere under a moved
    // parent.
    object->transform().localPosition = i_Position;
    return object;
}

SceneObject* ksUIBuilder::PanelObject(const std::string& i_Name, SceneObject* i_Parent, int i_Depth)
{
    SceneObject* object = SceneObject::Create(i_Name, i_Parent);
    // Deactivated before components are added, so a panel's shown hook waits until the object is
    // activated.
    object->SetActive(false);
    object->AddComponent<UIPanel>()->depth = i_Depth;
    return object;
}

UILabel* ksUIBuilder::Label(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height)
{
    UILabel* label = Node(i_Name, i_Parent, i_Position)->AddComponent<UILabel>();
    label->SetDimensions(i_Width, i_Height);
    return label;
}

UISprite* ksUIBuilder::Sprite(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width,
                              int i_Height)
{
    UISprite* sprite = Node(i_Name, i_Parent, i_Position)->AddComponent<UISprite>();
    sprite->spriteName = i_Sprite;
    sprite->SetDimensions(i_Width, i_Height);
    return sprite;
}

UIButton* ksUIBuilder::Button(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width,
                              int i_Height)
{
    // Picture and button share one object, so a caller reaches the sprite through the button's
    // GetComponent.
    return Sprite(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height)->gameObject()->AddComponent<UIButton>();
}
