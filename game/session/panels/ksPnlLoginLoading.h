#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// The loading panel of the login and asset-download screens: a progress bar and a detail
// line under it. The flows drive both.
class ksPnlLoginLoading : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlLoginLoading)

    WeakRef<UISprite> m_ProgressBarContent;
    WeakRef<UILabel> m_LoadingDetailLabel;

    // A fraction (0.6 for sixty per cent), clamped to 0..1.
    void SetProgressBarFillPercentage(float i_FillPercentage);
    // Shown as given: callers pass texts already localised.
    void SetLoadingDetail(const std::string& i_Text);

    float progress() const;
    std::string loadingDetail() const;

    static ksPnlLoginLoading* Create(SceneObject* i_Parent = nullptr);
};
