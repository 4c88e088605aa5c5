/*
 * Gives the built main menu its audio and reward effects. Music, jingles and burst templates go
 * straight onto the menu, while the wheel and crate sounds are set on panels reached through the
 * references that earlier builders stored there. A panel whose reference is empty is passed over,
 * so the order of the builders decides what gets its sounds.
 */
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/menu/fsm/ksMainMenuFSM.h"
#include "game/menu/scene/ksMainMenuScene.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/audio/ksButtonSounds.h"
#include "game/presentation/effects/ksEffectTemplates.h"
#include "game/screens/store/ksPnlCrateResult.h"
#include "game/screens/wheel/ksPnlFortuneWheel.h"
#include "game/screens/wheel/ksUIFortuneWheel.h"

// The menu's music, jingles and reward bursts, and the sounds of its wheel, crates and
// buttons. Listed after every panel, so each panel's buttons are there to get their click.
void ksBuildMainMenuSounds(ksMainMenuSceneContext& io_Context)
{
    ksMainMenuFSM& menu = *io_Context.menu;
    menu.m_Playlist = ksAudioLibrary::Playlist({"theme_menu"});
    menu.m_JinglePositive = ksAudioLibrary::Sfx("jingle_tournament_reward");
    menu.m_JingleNegative = ksAudioLibrary::Sfx("jingle_tournament_none");

    // The templates hang under the UI root. Both coin bursts use the same "fx_coins" and "coins"
    // arguments; the prize burst differs in its own name and in passing 220 where the others keep
    // the default.
    SceneObject* effects = SceneObject::Create("effect_templates", io_Context.uiRoot);
    menu.m_CoinsEffect = ksEffectTemplates::Burst(effects, "fx_coins", "fx_coins", "coins");
    menu.m_CoinsEffect2 = ksEffectTemplates::Burst(effects, "fx_coins_prize", "fx_coins", "coins", 220);
    menu.m_BucksEffect = ksEffectTemplates::Burst(effects, "fx_bucks", "fx_bucks_up", "bucks");

    // The wheel's builder may be absent from the list, and its inner wheel may be unset, so both
    // are checked before use.
    if (ksPnlFortuneWheel* wheel = menu.m_Pnl_FortuneWheel.Get())
    {
        wheel->m_ShotSfx = ksAudioLibrary::Sfx("shot_wheel");
        wheel->m_RewardSfx = ksAudioLibrary::Sfx("wheel_reward");
        if (ksUIFortuneWheel* turning = wheel->m_Wheel.Get())
        {
            turning->m_FinalRotationSfx = ksAudioLibrary::Sfx("wheel_stop");
            AudioSource* ticking = turning->m_LoopRotationAudioSource.Get();
            // An audio source that the wheel already has is reused. One is added only when the
            // reference is empty, and it is stored back so that the wheel holds the same source
            // that is set up below.
            if (!ticking)
            {
                ticking = turning->gameObject()->AddComponent<AudioSource>();
                turning->m_LoopRotationAudioSource = ticking;
            }
            ticking->clip = ksAudioLibrary::Clip("wheel_spin");
            ticking->loop = true;
            // The spin sound loops, so it must not start by itself when the object becomes active.
            ticking->playOnAwake = false;
        }
    }
    if (ksPnlCrateResult* crate = menu.m_Pnl_CrateResult.Get())
    {
        crate->m_CrateOpenedSfx = ksAudioLibrary::Sfx("crate_open");
        crate->m_NewWeaponSfx = ksAudioLibrary::Sfx("crate_reveal");
        crate->m_WeaponUpgradedSfx = ksAudioLibrary::Sfx("level_up");
        // A repaired weapon shares its sound with the wheel's reward, so a change to
        // "wheel_reward" is heard in both places.
        crate->m_WeaponRepairedSfx = ksAudioLibrary::Sfx("wheel_reward");
    }
    ksButtonSounds::AddTo(io_Context.uiRoot);
}
