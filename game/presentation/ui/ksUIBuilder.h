#pragma once
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

#include <string>

class UIButton;
class UILabel;
class UISprite;
class UIPanel;

// The pieces the scenes' building code makes its screens from. The interface is laid out in
// the reference screen's pixels, origin at the bottom left; the window scales it to fit.
class ksUIBuilder
{
public:
    static constexpr float s_Width = 1280.0f;
    static constexpr float s_Height = 720.0f;
    static constexpr Vector3 s_Centre{s_Width * 0.5f, s_Height * 0.5f, 0.0f};

    // A plain object under the parent at a local position.
    static SceneObject* Node(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position = {});
    // A panel object, inactive until its flow opens it, drawn at the depth.
    static SceneObject* PanelObject(const std::string& i_Name, SceneObject* i_Parent, int i_Depth);
    template <typename T>
    static T* Panel(SceneObject* i_Parent, const std::string& i_Name, int i_Depth)
    {
        return PanelObject(i_Name, i_Parent, i_Depth)->template AddComponent<T>();
    }
    static UILabel* Label(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width = 300, int i_Height = 40);
    static UISprite* Sprite(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width,
                            int i_Height);
    static UIButton* Button(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width,
                            int i_Height);
};
