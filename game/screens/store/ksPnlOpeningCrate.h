#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/ui/UITexture.h"
#include "game/presentation/ui/ksUIPanel.h"

#include <string>

// Shown while the back end opens a crate: the crate's picture and a looping sound that plays
// exactly while the panel is shown.
class ksPnlOpeningCrate : public ksUIPanel
{
public:
    KS_CLONEABLE(ksPnlOpeningCrate)

    WeakRef<UITexture> m_Crate;
    WeakRef<AudioSource> m_LoopingAudioSource;

    // An unknown crate or missing title data clears the picture.
    void SetCrate(const std::string& i_CrateId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
