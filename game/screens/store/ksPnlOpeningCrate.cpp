/*
 * Plays a sound for as long as the panel is enabled and shows the picture of one crate; SetCrate
 * works apart from the sound and may run before or after enabling.
 */
#include "game/screens/store/ksPnlOpeningCrate.h"

#include "game/gamedata/rules/CrateUtils.h"
#include "game/presentation/assets/ksAssetUtils.h"

void ksPnlOpeningCrate::Awake()
{
    ksUIPanel::Awake();
    if (AudioSource* source = m_LoopingAudioSource.Get())
    {
        source->loop = true;
        // Starting is left to OnEnable, so the sound follows the panel's enabling.
        source->playOnAwake = false;
    }
}

void ksPnlOpeningCrate::OnEnable()
{
    ksUIPanel::OnEnable();
    if (AudioSource* source = m_LoopingAudioSource.Get())
        source->Play();
}

void ksPnlOpeningCrate::OnDisable()
{
    if (AudioSource* source = m_LoopingAudioSource.Get())
        source->Stop();
}

void ksPnlOpeningCrate::SetCrate(const std::string& i_CrateId)
{
    UITexture* picture = m_Crate.Get();
    if (!picture)
        return;
    const ksTDCrate* crate = Kestrune::CrateUtils::GetTDCrate(i_CrateId);
    picture->mainTexture = crate ? Kestrune::ksAssetUtils::GetAsset<Texture>("icone", crate->iconName()) : nullptr;
}
