/*
 * Builds two small object trees in code and returns the effect at the root of each. The roots are
 * switched off and their tweens disabled, so nothing moves until a copy is played. A burst joins
 * fade, scale and sound under one composite; a coin flight is a single object whose end points are
 * left for the caller to set on each copy.
 */
#include "game/presentation/effects/ksEffectTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UISprite.h"
#include "game/presentation/audio/ksAudioLibrary.h"
#include "game/presentation/effects/AutoRecycleEffect.h"
#include "game/presentation/effects/CompositeEffect.h"
#include "game/presentation/effects/ksCurrencyMovementEffect.h"
#include "game/presentation/effects/SfxEffect.h"
#include "game/presentation/effects/TweenEffect.h"

Effect* ksEffectTemplates::Burst(SceneObject* i_Parent, const std::string& i_Name, const std::string& i_Sprite, const std::string& i_Sound,
                                 int i_Size)
{
    SceneObject* root = SceneObject::Create(i_Name, i_Parent);
    root->SetActive(false);

    // The fade sits above the picture, so each tween has an effect of its own to play it.
    SceneObject* fader = SceneObject::Create("fade", root);
    TweenAlpha* fade = fader->AddComponent<TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    // The fade runs from 0.3 s to 0.6 s, while the scale below ends at 0.5 s, so the picture is
    // still growing when it starts to fade.
    fade->delay = 0.3f;
    fade->duration = 0.3f;
    fade->SetEnabled(false);
    TweenEffect* fadeEffect = fader->AddComponent<TweenEffect>();

    SceneObject* picture = SceneObject::Create("picture", fader);
    UISprite* sprite = picture->AddComponent<UISprite>();
    sprite->spriteName = i_Sprite;
    sprite->SetDimensions(i_Size, i_Size);
    TweenScale* pop = picture->AddComponent<TweenScale>();
    // At the default size of 160 the picture grows from 80 to 240.
    pop->from = {0.5f, 0.5f, 1.0f};
    pop->to = {1.5f, 1.5f, 1.0f};
    pop->duration = 0.5f;
    pop->SetEnabled(false);
    TweenEffect* popEffect = picture->AddComponent<TweenEffect>();

    SceneObject* sound = SceneObject::Create("sound", root);
    SfxEffect* soundEffect = sound->AddComponent<SfxEffect>();
    // Without a clip the list stays empty and the sound effect just finishes, so the burst still
    // plays, silently.
    if (std::shared_ptr<AudioClip> clip = ksAudioLibrary::Clip(i_Sound))
        soundEffect->clips.push_back(std::move(clip));

    CompositeEffect* burst = root->AddComponent<CompositeEffect>();
    burst->effects = {fadeEffect, popEffect, soundEffect};
    // A played copy removes itself once it has finished.
    root->AddComponent<AutoRecycleEffect>();
    return burst;
}

ksCurrencyMovementEffect* ksEffectTemplates::CoinFlight(SceneObject* i_Parent, const std::string& i_Name)
{
    SceneObject* coin = SceneObject::Create(i_Name, i_Parent);
    coin->SetActive(false);
    UISprite* sprite = coin->AddComponent<UISprite>();
    sprite->spriteName = "icon_coins";
    sprite->SetDimensions(40, 40);
    TweenPosition* flight = coin->AddComponent<TweenPosition>();
    flight->duration = 0.6f;
    flight->SetEnabled(false);
    // The effect looks for its position tween on its own object, so both components must sit on
    // the coin itself.
    return coin->AddComponent<ksCurrencyMovementEffect>();
}
