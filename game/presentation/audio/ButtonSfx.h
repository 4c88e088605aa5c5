/*
 * Listens to the UIButton on its own object and hands one clip to SfxPlayer on the chosen trigger,
 * provided component and button are both enabled at that moment.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/ui/UIButton.h"

#include <memory>

// Plays a click sound through the sound pool when its button is pressed or clicked.
class ButtonSfx : public Component
{
public:
    enum class Trigger
    {
        OnPress = 0,
        OnClick = 1,
    };

    KS_CLONEABLE(ButtonSfx)
    ButtonSfx() = default;
    // Copies the configuration only; the button reference, connections and press state stay at
    // their defaults, and Awake sets up the copy's own.
    ButtonSfx(const ButtonSfx& i_Other)
        : Component(i_Other), m_Clip(i_Other.m_Clip), m_AudioMixerGroup(i_Other.m_AudioMixerGroup),
          m_Volume(i_Other.m_Volume), m_Trigger(i_Other.m_Trigger)
    {
    }

    std::shared_ptr<AudioClip> m_Clip;
    std::shared_ptr<AudioMixerGroup> m_AudioMixerGroup;
    float m_Volume = 1.0f;
    Trigger m_Trigger = Trigger::OnClick;

    bool canPlay() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnButtonPress(bool i_Pressed);
    void OnButtonClick();
    void PlaySound();

    // The last press state acted on, so a repeated press report stays silent until a release.
    bool m_IsOver = false;
    WeakRef<UIButton> m_Button;
    ScopedConnection m_PressConnection;
    ScopedConnection m_ClickConnection;
};
