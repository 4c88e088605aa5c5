#pragma once
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

#include <memory>
#include <string>
#include <vector>

// The wheel's tap-anywhere layer: one text on several labels, an optional icon with the layout
// that fits it, and a full-screen button.
class ksUIFortuneWheelOverlay : public Component
{
public:
    KS_CLONEABLE(ksUIFortuneWheelOverlay)
    ksUIFortuneWheelOverlay() = default;
    // Handlers belong to whoever subscribed, not to a copy.
    ksUIFortuneWheelOverlay(const ksUIFortuneWheelOverlay& i_Other)
        : Component(i_Other), m_TapButton(i_Other.m_TapButton), m_Labels(i_Other.m_Labels), m_Icon(i_Other.m_Icon),
          m_NoIconLayout(i_Other.m_NoIconLayout), m_IconLayout(i_Other.m_IconLayout)
    {
    }

    WeakRef<UIButton> m_TapButton;
    std::vector<WeakRef<UILabel>> m_Labels;
    WeakRef<UITexture> m_Icon;
    WeakRef<SceneObject> m_NoIconLayout;
    WeakRef<SceneObject> m_IconLayout;

    Event<>& onTapEvent() { return m_OnTapEvent; }

    // The text unchanged on every label; the icon layout exactly when there is an icon.
    void SetData(const std::string& i_Text, const std::shared_ptr<Texture>& i_Icon)
    {
        for (const WeakRef<UILabel>& label : m_Labels)
            if (UILabel* l = label.Get())
                l->SetText(i_Text);
        if (UITexture* icon = m_Icon.Get())
            icon->mainTexture = i_Icon;
        SetIconVisible(i_Icon != nullptr);
    }
    void SetIconVisible(bool i_Visible)
    {
        if (SceneObject* layout = m_IconLayout.Get())
            layout->SetActive(i_Visible);
        if (SceneObject* layout = m_NoIconLayout.Get())
            layout->SetActive(!i_Visible);
    }

protected:
    void OnEnable() override
    {
        if (UIButton* button = m_TapButton.Get(); button && !m_TapClick.connected())
            m_TapClick = button->onClick.Connect(this, &ksUIFortuneWheelOverlay::OnTapClicked);
    }
    void OnDisable() override { m_TapClick.Disconnect(); }

private:
    void OnTapClicked() { m_OnTapEvent.Raise(); }

    Event<> m_OnTapEvent;
    ScopedConnection m_TapClick;
};
