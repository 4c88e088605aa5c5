/*
 * Runs any number of child effects together and compares how many exist with how many have
 * reported their end. Children report through callbacks, while OnUpdate does the finishing. A copy
 * carries paths to its children from the constructor to OnAwake, which turns them into references.
 */
#include "game/presentation/effects/CompositeEffect.h"

#include "game/presentation/effects/EffectReference.h"

CompositeEffect::CompositeEffect(const CompositeEffect& i_Other) : Effect(i_Other), effects(i_Other.effects)
{
    if (const SceneObject* owner = i_Other.gameObject())
        for (const WeakRef<Effect>& entry : i_Other.effects)
            m_EffectPaths.push_back(EffectReference::PathOf(*owner, entry.Get()));
}

void CompositeEffect::OnAwake()
{
    // Paths and entries are paired by index, so the list must keep its order until OnAwake. An
    // entry marked "?" stays as copied.
    for (size_t i = 0; i < m_EffectPaths.size() && i < effects.size(); ++i)
        if (m_EffectPaths[i] != "?")
            effects[i] = EffectReference::Resolve(*gameObject(), m_EffectPaths[i]);
    m_EffectPaths.clear();
}

void CompositeEffect::NotifyPlay(const AnimEventCallback& i_OnEvent)
{
    m_Finished = 0;
    m_RealEffectsCount = 0;
    // Counted before any child starts, since a child can report inside Play. Of three entries with
    // one missing, two reports are needed; with none present, 0 equals 0 and the next update
    // finishes.
    for (const WeakRef<Effect>& entry : effects)
        m_RealEffectsCount += entry ? 1 : 0;
    // A child's report from an earlier play (one left running when this was hidden) must not
    // count for this one.
    const uint64_t play = ++m_PlayCount;
    WeakRef<CompositeEffect> self(this);
    for (const WeakRef<Effect>& entry : effects)
    {
        Effect* child = entry.Get();
        if (!child || child->isPlaying())
            continue;
        child->Play(
            [self, play] {
                if (CompositeEffect* composite = self.Get(); composite && composite->m_PlayCount == play)
                    ++composite->m_Finished;
            },
            i_OnEvent);
    }
}

void CompositeEffect::NotifyStop()
{
    for (const WeakRef<Effect>& entry : effects)
        if (Effect* child = entry.Get())
            child->Stop();
}

void CompositeEffect::OnUpdate(float)
{
    if (AllFinished())
        Finish();
}
