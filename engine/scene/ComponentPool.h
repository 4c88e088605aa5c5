#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

// Memory for components, kept apart by size: the components of one class come from one run
// of slots, side by side in creation order, so a frame's pass over them streams through
// memory instead of stalling once per component on blocks scattered among everything else
// the game allocates. Freed slots are reused, newest first; memory is kept, never handed
// back. Sizes above kLargest go to the global allocator. Safe to call from any thread.
class ComponentPool
{
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 2048;

    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    void* Allocate(size_t i_Size);
    // i_Size is the size the block was allocated with.
    void Free(void* i_Memory, size_t i_Size) noexcept;

    // The pool every component comes from; never destroyed, so components that outlive
    // static destruction are still freed safely.
    static ComponentPool& Shared();

private:
    struct FreeSlot
    {
        FreeSlot* next;
    };
    struct SizeClass
    {
        std::vector<std::unique_ptr<std::byte[]>> chunks;
        std::byte* next = nullptr; // the unused rest of the newest chunk
        std::byte* end = nullptr;
        FreeSlot* freed = nullptr;
        size_t nextChunkSlots = 16; // doubles with each chunk up to kChunkBytes
    };
    static constexpr size_t kChunkBytes = 256 * 1024;

    std::mutex m_Mutex;
    SizeClass m_Classes[kLargest / kGranule];
};
