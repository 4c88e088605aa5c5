/*
 * Hands out fixed-size slots per size class, taking a freed slot first, then the rest of the
 * newest chunk, then a new chunk. One mutex guards the classes.
 */
#include "engine/scene/ComponentPool.h"

#include <algorithm>
#include <new>

void* ComponentPool::Allocate(size_t i_Size)
{
    if (i_Size == 0 || i_Size > kLargest)
        return ::operator new(i_Size == 0 ? 1 : i_Size);
    // Rounds up to whole granules: 40 bytes take a 48-byte slot, class index 2.
    const size_t slot = (i_Size + kGranule - 1) / kGranule * kGranule;
    SizeClass& sizes = m_Classes[slot / kGranule - 1];
    std::lock_guard lock(m_Mutex);
    if (FreeSlot* reused = sizes.freed)
    {
        sizes.freed = reused->next;
        return reused;
    }
    if (sizes.next == sizes.end)
    {
        // For 48-byte slots the chunks hold 16, 32, 64 and so on, up to 5461 slots.
        const size_t slots = std::min(sizes.nextChunkSlots, std::max<size_t>(1, kChunkBytes / slot));
        // operator new[] of bytes is aligned for any fundamental type, as the slots must be.
        sizes.chunks.push_back(std::unique_ptr<std::byte[]>(new std::byte[slots * slot]));
        sizes.next = sizes.chunks.back().get();
        sizes.end = sizes.next + slots * slot;
        sizes.nextChunkSlots = slots * 2;
    }
    void* memory = sizes.next;
    sizes.next += slot;
    return memory;
}

void ComponentPool::Free(void* i_Memory, size_t i_Size) noexcept
{
    if (!i_Memory)
        return;
    if (i_Size == 0 || i_Size > kLargest)
    {
        ::operator delete(i_Memory);
        return;
    }
    // Must round exactly as Allocate does, or the slot would join another class's list.
    const size_t slot = (i_Size + kGranule - 1) / kGranule * kGranule;
    SizeClass& sizes = m_Classes[slot / kGranule - 1];
    std::lock_guard lock(m_Mutex);
    // The list link is written into the freed slot itself, so freeing needs no memory.
    sizes.freed = ::new (i_Memory) FreeSlot{sizes.freed};
}

ComponentPool& ComponentPool::Shared()
{
    static ComponentPool* const s_Pool = new ComponentPool();
    return *s_Pool;
}
