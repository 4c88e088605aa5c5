/*
 * Walks the catalog's lists to make a pool for each valid descriptor, or later to destroy the idle
 * copies, with one loaded flag that makes repeated calls of either kind do nothing.
 */
#include "game/core/pool/ObjectPoolController.h"

#include "game/core/pool/ObjectPool.h"

template <typename Action>
void ObjectPoolController::ForEachValid(Action i_Action) const
{
    for (const auto& list : catalog)
    {
        if (!list)
            continue;
        for (int i = 0; i < list->Count(); ++i)
            if (const PoolDescriptor& descriptor = (*list)[i]; descriptor.IsValid())
                i_Action(descriptor);
    }
}

void ObjectPoolController::LoadAll()
{
    if (m_Loaded)
        return;
    ForEachValid([](const PoolDescriptor& i_Descriptor) {
        ObjectPool::CreatePoolMain(i_Descriptor.poolTemplate.Get(), i_Descriptor.size, i_Descriptor.allowRecycle);
    });
    m_Loaded = true;
}

void ObjectPoolController::UnloadAll()
{
    if (!m_Loaded)
        return;
    m_Loaded = false;
    // The catalog is walked as it stands now, so a descriptor taken out since loading keeps its
    // idle copies. Copies still in play are left alone.
    ForEachValid([](const PoolDescriptor& i_Descriptor) { ObjectPool::DestroyPooledMain(i_Descriptor.poolTemplate.Get()); });
}
