#include "game/session/panels/ksPnlLoginLoading.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>

void ksPnlLoginLoading::SetProgressBarFillPercentage(float i_FillPercentage)
{
    // A NaN would pass through the clamp; an unknown fraction shows an empty bar.
    const float fill = i_FillPercentage == i_FillPercentage ? std::clamp(i_FillPercentage, 0.0f, 1.0f) : 0.0f;
    if (UISprite* bar = m_ProgressBarContent.Get())
        bar->SetFillAmount(fill);
}

void ksPnlLoginLoading::SetLoadingDetail(const std::string& i_Text)
{
    if (UILabel* label = m_LoadingDetailLabel.Get())
        label->SetText(i_Text);
}

float ksPnlLoginLoading::progress() const
{
    const UISprite* bar = m_ProgressBarContent.Get();
    return bar ? bar->fillAmount() : 0.0f;
}

std::string ksPnlLoginLoading::loadingDetail() const
{
    const UILabel* label = m_LoadingDetailLabel.Get();
    return label ? std::string(label->text()) : std::string();
}

ksPnlLoginLoading* ksPnlLoginLoading::Create(SceneObject* i_Parent)
{
    SceneObject* root = SceneObject::Create("pnl_login_loading", i_Parent);
    root->SetActive(false);
    root->AddComponent<UIPanel>();
    // The bar and its text in the screen's lower third, where the sign-in buttons were: the
    // panel's rectangle is the screen, so they keep their place at any width.
    SceneObject* back = SceneObject::Create("progress_back", root);
    UISprite* backSprite = back->AddComponent<UISprite>();
    backSprite->spriteName = "progress_back";
    backSprite->SetAnchor(root, 0.25f, 0.15f, 0.75f, 0.19f);
    SceneObject* content = SceneObject::Create("progress_content", back);
    auto* bar = content->AddComponent<UISprite>();
    bar->spriteName = "progress_content";
    bar->depth = 1;
    bar->SetAnchor(back, 0.0f, 0.0f, 1.0f, 1.0f);
    bar->SetFillAmount(0.0f);
    auto* label = SceneObject::Create("lbl_loading_detail", root)->AddComponent<UILabel>();
    label->SetAnchor(root, 0.15f, 0.2f, 0.85f, 0.27f);
    auto* panel = root->AddComponent<ksPnlLoginLoading>();
    panel->m_ProgressBarContent = bar;
    panel->m_LoadingDetailLabel = label;
    return panel;
}
