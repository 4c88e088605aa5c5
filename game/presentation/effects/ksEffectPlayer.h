#pragma once
#include "game/core/runtime/Singleton.h"
#include "game/presentation/effects/Effect.h"
#include "game/presentation/ui/ksPnlEffects.h"

// Plays screen effects on the persistent effects layer, above every panel.
class ksEffectPlayer : public Singleton<ksEffectPlayer>
{
public:
    void Initialize();
    static void InitializeMain()
    {
        if (ksEffectPlayer* self = Instance())
            self->Initialize();
    }

    // Moves the effect under the effects layer (keeping its local pose values) and plays it.
    // Without an effect, or without the player, the callback runs at once.
    void Play(Effect* i_Effect, AnimCompletedCallback i_OnCompleted);
    static void PlayMain(Effect* i_Effect, AnimCompletedCallback i_OnCompleted)
    {
        if (ksEffectPlayer* self = Instance())
            self->Play(i_Effect, std::move(i_OnCompleted));
        else if (i_OnCompleted)
            i_OnCompleted();
    }
    void Stop(Effect* i_Effect);
    // Destroys every object on the layer, playing or not, without callbacks.
    void Restart();
    KS_TWIN(Stop)
    KS_TWIN(Restart)

    ksPnlEffects* mPnlEffects();
    Transform* mEffectPanelTransform();

private:
    WeakRef<ksPnlEffects> m_Pnl_Effects;
};
