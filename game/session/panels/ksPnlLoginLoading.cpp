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
    SceneObject* back = SceneObject::Create("progress_back", root);
    back->AddComponent<UISprite>()->spriteName = "progress_back";
    SceneObject* content = SceneObject::Create("progress_content", back);
    auto* bar = content->AddComponent<UISprite>();
    bar->spriteName = "progress_content";
    bar->SetFillAmount(0.0f);
    auto* label = SceneObject::Create("lbl_loading_detail", root)->AddComponent<UILabel>();
    auto* panel = root->AddComponent<ksPnlLoginLoading>();
    panel->m_ProgressBarContent = bar;
    panel->m_LoadingDetailLabel = label;
    return panel;
}
