/*
 * Keeps switched-off copies of template objects ready and hands them out instead of creating new
 * ones each time. CreatePool fills a list per template, Spawn takes a copy from it and records it,
 * and Recycle uses that record to find where the copy goes. Copies from recyclable pools return to
 * their list, while those from consumable pools wait in m_ToDestroy until ReleaseSpawned. Lists
 * hold weak references, so a copy destroyed elsewhere is noticed when its reference is read.
 */
#include "game/core/pool/ObjectPool.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

ObjectPool::Key ObjectPool::KeyOf(ObjectHandle i_Handle)
{
    // Index in the upper 32 bits, generation below: index 3 and generation 7 give 3 * 2^32 + 7.
    // Handles that share an index but differ in generation get different keys.
    return i_Handle.IsNull() ? 0 : (static_cast<Key>(i_Handle.index) << 32) | i_Handle.generation;
}

ObjectPool::Key ObjectPool::KeyOf(const SceneObject* i_Object) { return i_Object ? KeyOf(i_Object->handle()) : 0; }

SceneObject* ObjectPool::ObjectOf(const Component* i_Component)
{
    // Throwing here means the result is never null.
    if (!i_Component || !i_Component->gameObject())
        throw std::invalid_argument("ObjectPool: missing component");
    return i_Component->gameObject();
}

ObjectPool::CopyList* ObjectPool::FindPool(Key i_Template)
{
    // A template sits in at most one of the two maps, because CreatePool refuses one that either
    // already holds.
    if (auto found = m_PooledObjects.find(i_Template); found != m_PooledObjects.end())
        return &found->second;
    if (auto found = m_Consumables.find(i_Template); found != m_Consumables.end())
        return &found->second;
    return nullptr;
}

const ObjectPool::CopyList* ObjectPool::FindPool(Key i_Template) const
{
    // Casting const away is harmless because the other overload only looks up.
    return const_cast<ObjectPool*>(this)->FindPool(i_Template);
}

void ObjectPool::CreatePool(SceneObject* i_Template, int i_InitialPoolSize, bool i_AllowRecycle)
{
    if (!i_Template || i_InitialPoolSize <= 0)
        return;
    const Key key = KeyOf(i_Template);
    // An existing pool is neither enlarged nor switched to the other kind.
    if (FindPool(key))
        return;
    CopyList& list = (i_AllowRecycle ? m_PooledObjects : m_Consumables)[key];
    // Copies are made from a switched-off template so that none of them wakes up.
    const bool wasActive = i_Template->activeSelf();
    i_Template->SetActive(false);
    while (static_cast<int>(list.size()) < i_InitialPoolSize)
    {
        SceneObject* copy = SceneObject::Instantiate(*i_Template);
        copy->SetParent(gameObject(), true);
        list.push_back(copy);
    }
    // Restores the caller's template to the state it had before.
    i_Template->SetActive(wasActive);
}

SceneObject* ObjectPool::MakeCopy(SceneObject& i_Template, SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation)
{
    SceneObject* copy = SceneObject::Instantiate(i_Template, i_Parent);
    copy->transform().localPosition = i_Position;
    copy->transform().localRotation = i_Rotation;
    return copy;
}

SceneObject* ObjectPool::Spawn(SceneObject* i_Template, SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation)
{
    if (!i_Template)
        throw std::invalid_argument("ObjectPool: spawn without a template");
    const Key key = KeyOf(i_Template);
    CopyList* pool = FindPool(key);
    // A copy made without a pool gets no record, so IsSpawned is false for it and Recycle destroys
    // it.
    if (!pool)
        return MakeCopy(*i_Template, i_Parent, i_Position, i_Rotation);

    SceneObject* copy = nullptr;
    // Copies destroyed from outside while idle are dropped on the way.
    while (!copy && !pool->empty())
    {
        // Taken from the front while Recycle adds at the back, so the copy idle longest is reused
        // first.
        copy = pool->front().Get();
        pool->pop_front();
    }
    if (copy)
    {
        // The parent comes first because position and rotation are relative to it, and activation
        // last so that the copy wakes in its final place.
        copy->SetParent(i_Parent, false);
        copy->transform().localPosition = i_Position;
        copy->transform().localRotation = i_Rotation;
        copy->SetActive(true);
    }
    else
    {
        // An exhausted pool grows: with 2 copies and 3 spawned, recycling all of them leaves 3 in
        // a recyclable pool.
        copy = MakeCopy(*i_Template, i_Parent, i_Position, i_Rotation);
    }
    // The rising order number lets CollectSpawned list copies in spawn order, however the map
    // iterates.
    m_SpawnedObjects[KeyOf(copy)] = SpawnRecord{copy, key, m_NextSpawnOrder++};
    return copy;
}

void ObjectPool::Recycle(SceneObject* i_Obj)
{
    if (!i_Obj)
        throw std::invalid_argument("ObjectPool: recycle without an object");
    auto record = m_SpawnedObjects.find(KeyOf(i_Obj));
    if (record == m_SpawnedObjects.end())
    {
        // No record means the object came from no pool or was already recycled; either way it is
        // destroyed.
        Object::Destroy(i_Obj);
        return;
    }
    // Consumable copies are not reused: they wait, switched off, for ReleaseSpawned.
    if (auto pool = m_PooledObjects.find(record->second.source); pool != m_PooledObjects.end())
        pool->second.push_back(i_Obj);
    else
        m_ToDestroy.push_back(i_Obj);
    i_Obj->SetParent(gameObject(), true);
    i_Obj->SetActive(false);
    // Erased last, because the record's source is needed above to find the pool.
    m_SpawnedObjects.erase(record);
}

void ObjectPool::CollectSpawned(Key i_Template, bool i_AllTemplates)
{
    // These pointers lead into the map, so they hold only while it is unchanged. The weak
    // references are copied to m_TempList before anything is recycled.
    std::vector<const SpawnRecord*> records;
    for (const auto& [key, record] : m_SpawnedObjects)
        if (i_AllTemplates || record.source == i_Template)
            records.push_back(&record);
    std::sort(records.begin(), records.end(), [](const SpawnRecord* a, const SpawnRecord* b) { return a->order < b->order; });
    m_TempList.clear();
    for (const SpawnRecord* record : records)
        m_TempList.push_back(record->copy);
}

void ObjectPool::RecycleCollected()
{
    for (const WeakRef<SceneObject>& copy : m_TempList)
    {
        // Recycle erases from m_SpawnedObjects, which is why the loop runs over the collected list
        // instead of the map.
        if (SceneObject* live = copy.Get())
            Recycle(live);
        else
            m_SpawnedObjects.erase(KeyOf(copy.handle())); // destroyed by other means: nothing to take back
    }
    m_TempList.clear();
}

void ObjectPool::RecycleAll(SceneObject* i_Template)
{
    if (!i_Template)
        return;
    CollectSpawned(KeyOf(i_Template), false);
    RecycleCollected();
}

void ObjectPool::RecycleAll()
{
    // The key 0 is ignored because the flag selects every template.
    CollectSpawned(0, true);
    RecycleCollected();
}

bool ObjectPool::IsSpawned(SceneObject* i_Obj) const
{
    if (!i_Obj)
        throw std::invalid_argument("ObjectPool: spawn test without an object");
    return m_SpawnedObjects.contains(KeyOf(i_Obj));
}

int ObjectPool::CountPooled(SceneObject* i_Template) const
{
    const CopyList* pool = i_Template ? FindPool(KeyOf(i_Template)) : nullptr;
    // Includes copies destroyed elsewhile idle until Spawn or DestroyPooled drops their
    // references.
    return pool ? static_cast<int>(pool->size()) : 0;
}

int ObjectPool::CountSpawned(SceneObject* i_Template) const
{
    if (!i_Template)
        return 0;
    const Key key = KeyOf(i_Template);
    // Walks all records of all templates, so the cost grows with everything spawned.
    return static_cast<int>(std::count_if(m_SpawnedObjects.begin(), m_SpawnedObjects.end(),
                                          [key](const auto& entry) { return entry.second.source == key; }));
}

int ObjectPool::CountAllPooled() const
{
    size_t count = 0;
    for (const auto& [key, list] : m_PooledObjects)
        count += list.size();
    for (const auto& [key, list] : m_Consumables)
        count += list.size();
    // Consumable copies waiting in m_ToDestroy are not counted.
    return static_cast<int>(count);
}

void ObjectPool::DestroyPooled(SceneObject* i_Template)
{
    CopyList* pool = i_Template ? FindPool(KeyOf(i_Template)) : nullptr;
    if (!pool)
        return;
    for (const WeakRef<SceneObject>& copy : *pool)
        if (SceneObject* live = copy.Get())
            Object::Destroy(live);
    // The emptied list stays registered: Spawn still records new copies for this template, and
    // CreatePool will not refill it.
    pool->clear();
}

void ObjectPool::DestroyAll(SceneObject* i_Template)
{
    // Recycling first puts spawned copies of a recyclable pool into the list that is destroyed
    // next. Consumable ones move to m_ToDestroy and last until ReleaseSpawned.
    RecycleAll(i_Template);
    DestroyPooled(i_Template);
}

void ObjectPool::ReleaseSpawned()
{
    // Copies still in use are only forgotten, not destroyed; a later Recycle finds no record and
    // destroys them.
    m_SpawnedObjects.clear();
    for (const WeakRef<SceneObject>& copy : m_ToDestroy)
        if (SceneObject* live = copy.Get())
            Object::Destroy(live);
    m_ToDestroy.clear();
}
