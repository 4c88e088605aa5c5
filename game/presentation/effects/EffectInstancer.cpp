/*
 * Spawns pooled copies of a template, plays them and keeps weak references to them in a list. The
 * PlayEffect forms differ only in what they fill in before InternalPlayEffect does the work. With
 * recycling on, Update returns copies that have ended, and OnDisable stops and returns the rest.
 */
#include "game/presentation/effects/EffectInstancer.h"

#include "game/core/pool/ObjectPool.h"

void EffectInstancer::PlayEffect(Vector3 i_Position, AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(nullptr, i_Position, {}, std::move(i_OnCompleted), std::move(i_OnEvent));
}
void EffectInstancer::PlayEffect(Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(nullptr, {}, i_Rotation, std::move(i_OnCompleted), std::move(i_OnEvent));
}
void EffectInstancer::PlayEffect(Vector3 i_Position, Quaternion i_Rotation, AnimCompletedCallback i_OnCompleted,
                                 AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(nullptr, i_Position, i_Rotation, std::move(i_OnCompleted), std::move(i_OnEvent));
}
void EffectInstancer::PlayEffect(SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation,
                                 AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(i_Parent, i_Position, i_Rotation, std::move(i_OnCompleted), std::move(i_OnEvent));
}
void EffectInstancer::PlayEffect(SceneObject* i_Parent, Vector3 i_Position, AnimCompletedCallback i_OnCompleted,
                                 AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(i_Parent, i_Position, {}, std::move(i_OnCompleted), std::move(i_OnEvent));
}
void EffectInstancer::PlayEffect(SceneObject* i_Parent, AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(i_Parent, {}, {}, std::move(i_OnCompleted), std::move(i_OnEvent));
}
void EffectInstancer::PlayEffect(AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    InternalPlayEffect(nullptr, {}, {}, std::move(i_OnCompleted), std::move(i_OnEvent));
}

// Does nothing when the template is gone. The callbacks are handed to the copy, so they belong to
// that one play and not to the instancer.
void EffectInstancer::InternalPlayEffect(SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation,
                                         AnimCompletedCallback i_OnCompleted, AnimEventCallback i_OnEvent)
{
    Effect* templ = effect.Get();
    if (!templ)
        return;
    Effect* copy = ObjectPool::SpawnMain(templ, i_Parent, i_Position, i_Rotation);
    if (!copy)
        return;
    // Listed before it is played, so a copy that finishes inside Play is still found and recycled
    // by Update.
    spawnedEffect.push_back(copy);
    if (!copy->isPlaying())
        copy->Play(std::move(i_OnCompleted), std::move(i_OnEvent));
}

void EffectInstancer::Update()
{
    if (!recycleEffects)
        return;
    // Walks backwards so that erasing does not skip an entry: with three entries, erasing index 1
    // moves the old index 2, already visited, into its place, and the loop goes on to 0. An empty
    // list ends the loop at once.
    for (size_t i = spawnedEffect.size(); i-- > 0;)
    {
        Effect* spawned = spawnedEffect[i].Get();
        // An entry whose copy no longer exists falls through as well and is dropped from the list
        // without recycling.
        if (spawned && spawned->isPlaying())
            continue;
        spawnedEffect.erase(spawnedEffect.begin() + static_cast<std::ptrdiff_t>(i));
        if (spawned)
            ObjectPool::RecycleMain(spawned->gameObject());
    }
}

void EffectInstancer::OnDisable()
{
    if (!recycleEffects)
        return;
    for (const WeakRef<Effect>& entry : spawnedEffect)
        if (Effect* spawned = entry.Get())
        {
            // Stopping first clears the completion callback, so copies cut short here do not
            // report an end. Copies that had already ended ignore the Stop and are just recycled.
            spawned->Stop();
            ObjectPool::RecycleMain(spawned->gameObject());
        }
    spawnedEffect.clear();
}
