#include "game/screens/currency/ksCurrencyBarBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/presentation/effects/TweenEffect.h"
#include "engine/ui/UIScreenAnchor.h"
#include "game/screens/currency/ksPnlCurrency.h"
#include "game/screens/ksScreenKit.h"

namespace
{
using Ui = ksScreenKit;

// The icon, the amount and the plus button, from left to right, around a point of the top
// right corner.
ksUICurrency* Counter(SceneObject* i_Parent, const std::string& i_Kind, Vector2 i_At)
{
    SceneObject* root = Ui::Pinned(i_Kind, i_Parent, Ui::s_TopRight, i_At);
    ksUICurrency* counter = root->AddComponent<ksUICurrency>();
    Ui::Sprite("spr_" + i_Kind, root, {-80, 0, 0}, "icon_" + i_Kind, 44, 44);
    UILabel* quantity = Ui::Node("lbl_" + i_Kind, root)->AddComponent<UILabel>();
    quantity->SetDimensions(110, 40);
    counter->m_Quantity = quantity;
    counter->m_PlusButton = Ui::GlyphButton("btn_add_" + i_Kind, root, {84, 0, 0}, "btn_plus", 48, 48, "lbl_currency_plus");
    return counter;
}

// A sprite that pops at the counter, as a switched-off template.
Effect* UpEffect(SceneObject* i_Parent, const std::string& i_Kind)
{
    SceneObject* root = Ui::Node("fx_" + i_Kind + "_up", i_Parent);
    root->SetActive(false);
    Ui::Sprite("spr_fx_" + i_Kind + "_up", root, {}, "fx_" + i_Kind + "_up", 96, 96);
    TweenScale* pop = root->AddComponent<TweenScale>();
    pop->from = {1.6f, 1.6f, 1.0f};
    pop->to = {1.0f, 1.0f, 1.0f};
    pop->duration = 0.4f;
    pop->SetEnabled(false);
    return root->AddComponent<TweenEffect>();
}
}

ksPnlCurrency* ksCurrencyBarBuilder::Build(SceneObject* i_Root, const std::string& i_Name, int i_Depth)
{
    SceneObject* object = SceneObject::Create(i_Name, i_Root);
    object->SetActive(false);
    object->AddComponent<UIPanel>()->depth = i_Depth;
    ksPnlCurrency* bar = object->AddComponent<ksPnlCurrency>();
    bar->m_Coins = Counter(object, "coins", Ui::s_CoinsAt);
    bar->m_Bucks = Counter(object, "bucks", Ui::s_BucksAt);
    // The effects play at the anchors' local places on the effects layer, which covers the
    // screen as the bar's panel does: the anchors sit straight under the panel, on the icons.
    bar->m_CoinsAnchor = Ui::Pinned("anchor_coins", object, Ui::s_TopRight, Ui::s_CoinsAt + Vector2{-80.0f, 0.0f});
    bar->m_BucksAnchor = Ui::Pinned("anchor_bucks", object, Ui::s_TopRight, Ui::s_BucksAt + Vector2{-80.0f, 0.0f});
    SceneObject* templates = Ui::Node("templates", object);
    bar->m_CoinsUpEffect = UpEffect(templates, "coins");
    bar->m_BucksUpEffect = UpEffect(templates, "bucks");
    return bar;
}
