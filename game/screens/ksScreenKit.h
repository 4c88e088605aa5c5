#pragma once
#include "engine/core/Math.h"
#include "game/presentation/ui/ksUIBuilder.h"

#include <string>

class UITexture;
class UIWidget;

// What the menu and end-of-match screens are built with, beside the shared builder. The screen
// is 720 pixels high and as wide as its aspect makes it (960 to 1560), so a screen keeps each
// group of widgets at the corner, edge or centre it belongs to: the group is laid out around a
// node held at that point. Labels show the table's text in the player's language.
class ksScreenKit : public ksUIBuilder
{
public:
    // Points of the screen, from its bottom left.
    static constexpr Vector2 s_TopLeft{0.0f, 1.0f};
    static constexpr Vector2 s_Top{0.5f, 1.0f};
    static constexpr Vector2 s_TopRight{1.0f, 1.0f};
    static constexpr Vector2 s_Left{0.0f, 0.5f};
    static constexpr Vector2 s_Middle{0.5f, 0.5f};
    static constexpr Vector2 s_Right{1.0f, 0.5f};
    static constexpr Vector2 s_BottomLeft{0.0f, 0.0f};
    static constexpr Vector2 s_Bottom{0.5f, 0.0f};
    static constexpr Vector2 s_BottomRight{1.0f, 0.0f};

    // The top strip of the menu screens, as offsets from the top left and top right corners: the
    // back button in the corner, the player card beside it, the currency bar at the right. The
    // three fit side by side on the narrowest screen.
    static constexpr Vector2 s_BackButtonAt{62.0f, -60.0f};
    static constexpr Vector2 s_PlayerCardAt{280.0f, -60.0f};
    static constexpr Vector2 s_CoinsAt{-410.0f, -60.0f};
    static constexpr Vector2 s_BucksAt{-170.0f, -60.0f};
    // Below the strip: where a screen's title goes.
    static constexpr float s_TitleY = -150.0f;
    // The home screen's middle row: the three sight categories left of the middle, the
    // tournament box at the right edge (340 wide); the free coins under the currency bar.
    static constexpr float s_HomeMiddleY = -10.0f;
    static constexpr float s_HomeCategoriesX = -180.0f;
    static constexpr float s_HomeBoxX = -190.0f;
    static constexpr Vector2 s_FreeCoinsAt{-75.0f, -170.0f};

    // A node kept at a point of the screen plus an offset in pixels.
    static SceneObject* Pinned(const std::string& i_Name, SceneObject* i_Parent, Vector2 i_ScreenPoint, Vector2 i_Offset = {});
    // The widget's edges on the screen's edges.
    static void FillScreen(UIWidget* i_Widget, SceneObject* i_Panel);
    // A sprite or a texture over the whole screen, behind the panel's other widgets unless drawn
    // deeper.
    static UISprite* ScreenSprite(const std::string& i_Name, SceneObject* i_Panel, const std::string& i_Sprite);
    static UITexture* ScreenTexture(const std::string& i_Name, SceneObject* i_Panel);
    // A darkened screen behind a pop-up or card, which takes the presses meant for what lies
    // under it. A plain rectangle: it needs no picture.
    static UISprite* Dim(SceneObject* i_Parent, float i_Alpha);
    // A label showing the text of the id.
    static UILabel* Text(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height,
                         const std::string& i_TextId);
    // A button with the text of the id on it, as its first label.
    static UIButton* TextButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite,
                                int i_Width, int i_Height, const std::string& i_TextId);
    // A button whose picture says what it does (back, close, plus, ...): it carries the text of
    // the id only while that picture is missing.
    static UIButton* GlyphButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite,
                                 int i_Width, int i_Height, const std::string& i_TextId);
    // A sub-screen's back button, in the top left corner.
    static UIButton* BackButton(SceneObject* i_Panel);
    // A glyph button the size of the back button, for the top left corner.
    static UIButton* CornerButton(const std::string& i_Name, SceneObject* i_Parent, const std::string& i_Sprite, const std::string& i_TextId);
    // A screen's title under the top strip.
    static UILabel* Title(SceneObject* i_Panel, const std::string& i_TextId = {});
};
