/*
 * Runs two child effects side by side, with one completion flag for each. The flags are set by the
 * children's callbacks and read in OnUpdate, which ends the composite a step later rather than
 * inside a child's callback. In a copy, OnAwake must redirect the child references before the
 * first play.
 */
#include "game/presentation/effects/BinaryCompositeEffect.h"

#include "game/presentation/effects/EffectReference.h"

BinaryCompositeEffect::BinaryCompositeEffect(const BinaryCompositeEffect& i_Other)
    : Effect(i_Other), firstEffect(i_Other.firstEffect), secondEffect(i_Other.secondEffect)
{
    if (const SceneObject* owner = i_Other.gameObject())
    {
        // The new object still refers to the template's children here, so the paths are kept until
        // OnAwake can look up its own.
        m_FirstPath = EffectReference::PathOf(*owner, i_Other.firstEffect.Get());
        m_SecondPath = EffectReference::PathOf(*owner, i_Other.secondEffect.Get());
    }
}

void BinaryCompositeEffect::OnAwake()
{
    if (!m_FirstPath.empty() && m_FirstPath != "?")
        firstEffect = EffectReference::Resolve(*gameObject(), m_FirstPath);
    if (!m_SecondPath.empty() && m_SecondPath != "?")
        secondEffect = EffectReference::Resolve(*gameObject(), m_SecondPath);
    m_FirstPath.clear();
    m_SecondPath.clear();
}

void BinaryCompositeEffect::NotifyPlay(const AnimEventCallback& i_OnEvent)
{
    m_FirstEffectCompleted = false;
    m_SecondEffectCompleted = false;
    // The flags are reset and the number raised before a child starts, because a child may finish
    // inside its own Play. A report carrying an older number is ignored.
    const uint64_t play = ++m_PlayCount;
    WeakRef<BinaryCompositeEffect> self(this);
    auto start = [&](const WeakRef<Effect>& i_Entry, bool BinaryCompositeEffect::*i_Flag) {
        Effect* child = i_Entry.Get();
        if (!child)
        {
            // A missing child counts as done, otherwise the composite would wait for it forever.
            this->*i_Flag = true;
            return;
        }
        if (child->isPlaying())
            return;
        child->Play(
            [self, play, i_Flag] {
                if (BinaryCompositeEffect* composite = self.Get(); composite && composite->m_PlayCount == play)
                    composite->*i_Flag = true;
            },
            i_OnEvent);
    };
    start(firstEffect, &BinaryCompositeEffect::m_FirstEffectCompleted);
    start(secondEffect, &BinaryCompositeEffect::m_SecondEffectCompleted);
}

void BinaryCompositeEffect::NotifyStop()
{
    if (Effect* first = firstEffect.Get())
        first->Stop();
    if (Effect* second = secondEffect.Get())
        second->Stop();
}

void BinaryCompositeEffect::OnUpdate(float)
{
    if (m_FirstEffectCompleted && m_SecondEffectCompleted)
        Finish();
}
