#include "game/screens/currency/ksCurrencyBarBuilder.h"

#include "engine/scene/SceneObject.h"
#include "game/presentation/ui/ksUIBuilder.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/presentation/effects/TweenEffect.h"
#include "game/screens/currency/ksPnlCurrency.h"

namespace
{
using Ui = ksUIBuilder;



ksUICurrency* Counter(SceneObject* i_Parent, const std::string& i_Kind, Vector3 i_Position)
{
    SceneObject* root = Ui::Node(i_Kind, i_Parent, i_Position);
    ksUICurrency* counter = root->AddComponent<ksUICurrency>();
    Ui::Sprite("spr_" + i_Kind, root, {-90, 0, 0}, "icon_" + i_Kind, 48, 48);
    UILabel* quantity = Ui::Node("lbl_" + i_Kind, root)->AddComponent<UILabel>();
    quantity->SetDimensions(140, 40);
    counter->m_Quantity = quantity;
    counter->m_PlusButton = Ui::Sprite("btn_add_" + i_Kind, root, {100, 0, 0}, "btn_plus", 48, 48)->gameObject()->AddComponent<UIButton>();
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
    bar->m_Coins = Counter(object, "coins", {560, 600, 0});
    bar->m_Bucks = Counter(object, "bucks", {820, 600, 0});
    bar->m_CoinsAnchor = Ui::Node("anchor_coins", object, {470, 600, 0});
    bar->m_BucksAnchor = Ui::Node("anchor_bucks", object, {730, 600, 0});
    SceneObject* templates = Ui::Node("templates", object);
    bar->m_CoinsUpEffect = UpEffect(templates, "coins");
    bar->m_BucksUpEffect = UpEffect(templates, "bucks");
    return bar;
}
