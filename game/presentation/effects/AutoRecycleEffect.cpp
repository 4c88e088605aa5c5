/*
 * Polls its effect from Update and recycles the object whether the effect finished or was stopped.
 */
#include "game/presentation/effects/AutoRecycleEffect.h"

#include "game/core/pool/ObjectPool.h"

void AutoRecycleEffect::Awake() { m_Effect = GetComponent<Effect>(); }

void AutoRecycleEffect::Update()
{
    if (Effect* effect = m_Effect.Get(); effect && !effect->isPlaying())
        ObjectPool::RecycleMain(effect->gameObject());
}
