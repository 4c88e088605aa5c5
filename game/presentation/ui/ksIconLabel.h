#pragma once
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

// An icon beside a text.
class ksIconLabel : public Component
{
public:
    KS_CLONEABLE(ksIconLabel)
    WeakRef<UISprite> m_Icon;
    WeakRef<UILabel> m_Label;
    // Where a picture icon (a category's, a currency's) is shown.
    WeakRef<UITexture> m_IconTexture;

    // The icon by sprite name.
    void SetIcon(const std::string& i_Icon)
    {
        if (UISprite* icon = m_Icon.Get())
            icon->spriteName = i_Icon;
    }
    void SetIcon(const std::shared_ptr<Texture>& i_Icon)
    {
        if (UITexture* icon = m_IconTexture.Get())
            icon->mainTexture = i_Icon;
    }
    // Shown as given, not localised.
    void SetLabel(const std::string& i_Text)
    {
        if (UILabel* label = m_Label.Get())
            label->SetText(i_Text);
    }
    void SetData(const std::string& i_Icon, const std::string& i_Text)
    {
        SetIcon(i_Icon);
        SetLabel(i_Text);
    }
};
