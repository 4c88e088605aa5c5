/*
 * Builds the pieces that screens share from the base builder's nodes, sprites, labels and buttons.
 * Placement works in two ways: a node can be tied to a point of the screen, with widgets laid out
 * around it, or a widget can have its edges anchored to a panel's edges. The helpers stack on each
 * other, so a back button is a pinned node carrying a corner button, which is a glyph button of
 * fixed size. Nothing is remembered between calls; the returned pointer lets the caller adjust the
 * result.
 */
#include "game/screens/ksScreenKit.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScreenAnchor.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/core/text/TextManager.h"

SceneObject* ksScreenKit::Pinned(const std::string& i_Name, SceneObject* i_Parent, Vector2 i_ScreenPoint, Vector2 i_Offset)
{
    // The node gets no position of its own, as the anchor component sets it from the screen point
    // and offset. Children use the node as their origin.
    SceneObject* node = Node(i_Name, i_Parent);
    node->AddComponent<UIScreenAnchor>()->Set(i_ScreenPoint, i_Offset);
    return node;
}

void ksScreenKit::FillScreen(UIWidget* i_Widget, SceneObject* i_Panel)
{
    // The panel's own rectangle is the screen: it does not clip.
    i_Widget->SetAnchor(i_Panel, 0.0f, 0.0f, 1.0f, 1.0f);
}

UISprite* ksScreenKit::ScreenSprite(const std::string& i_Name, SceneObject* i_Panel, const std::string& i_Sprite)
{
    // The nominal size is only a starting value; the anchors set next tie the sprite to the
    // panel's real edges.
    UISprite* sprite = Sprite(i_Name, i_Panel, s_Centre, i_Sprite, static_cast<int>(s_Width), static_cast<int>(s_Height));
    FillScreen(sprite, i_Panel);
    return sprite;
}

UITexture* ksScreenKit::ScreenTexture(const std::string& i_Name, SceneObject* i_Panel)
{
    UITexture* picture = Node(i_Name, i_Panel, s_Centre)->AddComponent<UITexture>();
    picture->SetDimensions(static_cast<int>(s_Width), static_cast<int>(s_Height));
    FillScreen(picture, i_Panel);
    return picture;
}

UISprite* ksScreenKit::Dim(SceneObject* i_Parent, float i_Alpha)
{
    UISprite* dim = Sprite("spr_dim", i_Parent, s_Centre, "", static_cast<int>(s_Width), static_cast<int>(s_Height));
    dim->color = Color::black();
    dim->alpha = i_Alpha;
    // Without this, presses would reach the widgets behind the darkened area.
    dim->blocksInput = true;
    // The parent may be a small node inside a panel, so the edges go to the enclosing panel's
    // object. The parent itself serves only when no panel is found.
    const UIPanel* panel = i_Parent->GetComponentInParent<UIPanel>();
    FillScreen(dim, panel ? panel->gameObject() : i_Parent);
    return dim;
}

UILabel* ksScreenKit::Text(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, int i_Width, int i_Height,
                           const std::string& i_TextId)
{
    UILabel* label = Label(i_Name, i_Parent, i_Position, i_Width, i_Height);
    // The id is resolved to text here, once, as the label is built.
    label->SetText(TextManager::GetLocalizedTextMain(i_TextId));
    return label;
}

UIButton* ksScreenKit::TextButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite,
                                  int i_Width, int i_Height, const std::string& i_TextId)
{
    UIButton* button = Button(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height);
    // The label is a child of the button and leaves a 5 pixel margin on each side: an 80 by 80
    // button gets a 70 by 70 label.
    Text("lbl", button->gameObject(), {}, i_Width - 10, i_Height - 10, i_TextId);
    return button;
}

UIButton* ksScreenKit::BackButton(SceneObject* i_Panel)
{
    SceneObject* corner = Pinned("top_left", i_Panel, s_TopLeft, s_BackButtonAt);
    return CornerButton("btn_back", corner, "btn_back", "lbl_common_back");
}

UIButton* ksScreenKit::GlyphButton(const std::string& i_Name, SceneObject* i_Parent, Vector3 i_Position, const std::string& i_Sprite, int i_Width,
                                   int i_Height, const std::string& i_TextId)
{
    // With the picture in the atlas the button has no label at all, so callers must not count on
    // finding one.
    if (UIAtlas::HasPicture(i_Sprite))
        return Button(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height);
    UIButton* button = TextButton(i_Name, i_Parent, i_Position, i_Sprite, i_Width, i_Height, i_TextId);
    // TextButton has just added the label, so the lookup finds it. The smaller font helps a word
    // fit on a button sized for a picture.
    button->gameObject()->GetComponentInChildren<UILabel>(true)->fontSize = 18;
    return button;
}

UIButton* ksScreenKit::CornerButton(const std::string& i_Name, SceneObject* i_Parent, const std::string& i_Sprite, const std::string& i_TextId)
{
    return GlyphButton(i_Name, i_Parent, {}, i_Sprite, 80, 80, i_TextId);
}

UILabel* ksScreenKit::Title(SceneObject* i_Panel, const std::string& i_TextId)
{
    // The label sits at the origin of the pinned node, so the title stays centred at the top
    // whatever the screen's width.
    SceneObject* top = Pinned("top", i_Panel, s_Top, {0.0f, s_TitleY});
    UILabel* title = Text("lbl_title", top, {}, 600, 50, i_TextId);
    title->fontSize = 28;
    return title;
}
