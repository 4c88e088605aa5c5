#include "game/presentation/audio/ButtonSfx.h"

#include "engine/scene/SceneObject.h"
#include "game/presentation/audio/SfxPlayer.h"

void ButtonSfx::Awake()
{
    // Connected for the component's whole life, not only while it is enabled: the click that
    // closes the button's own panel (most of them) reaches the panel's handler first, which
    // disables this component in the middle of the click; the click still sounds.
    m_Button = GetComponent<UIButton>();
    if (UIButton* button = m_Button.Get())
    {
        m_PressConnection = button->onPress.Connect(this, &ButtonSfx::OnButtonPress);
        m_ClickConnection = button->onClick.Connect(this, &ButtonSfx::OnButtonClick);
    }
}

bool ButtonSfx::canPlay() const
{
    const UIButton* button = m_Button.Get();
    return enabled() && button && button->isEnabled();
}

void ButtonSfx::OnEnable() { m_IsOver = false; }

void ButtonSfx::OnDisable() { m_IsOver = false; }

void ButtonSfx::OnButtonPress(bool i_Pressed)
{
    if (m_Trigger != Trigger::OnPress || !canPlay() || i_Pressed == m_IsOver)
        return;
    m_IsOver = i_Pressed;
    if (i_Pressed)
        PlaySound();
}

void ButtonSfx::OnButtonClick()
{
    if (m_Trigger == Trigger::OnClick && canPlay())
        PlaySound();
}

void ButtonSfx::PlaySound() { SfxPlayer::PlayMain(m_Clip, m_AudioMixerGroup, m_Volume); }
