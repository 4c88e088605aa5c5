/*
 * Checks where a size-based block pool places its blocks and whether their contents stay apart.
 * The first test compares addresses to see slot spacing, alignment and reuse; the second fills
 * thousands of blocks with byte patterns, frees half, allocates more and checks again. Every block
 * goes back with a size, because Free takes it beside the pointer.
 */
#include "engine/scene/ComponentPool.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace
{
uintptr_t Address(const void* i_Memory) { return reinterpret_cast<uintptr_t>(i_Memory); }
}

TEST(ComponentPools, BlocksOfOneSizeLieSideBySideInAllocationOrderAndFreedOnesComeBackFirst)
{
    ComponentPool pool;
    // 136 bytes take 144-byte slots; another size never shares them.
    void* a = pool.Allocate(136);
    void* other = pool.Allocate(40);
    // Must sit right after a although other was allocated in between.
    void* b = pool.Allocate(136);
    void* c = pool.Allocate(130);
    EXPECT_EQ(Address(b), Address(a) + 144);
    EXPECT_EQ(Address(c), Address(b) + 144);
    EXPECT_EQ(Address(a) % alignof(std::max_align_t), 0u);
    EXPECT_TRUE(Address(other) + 48 <= Address(a) || Address(other) >= Address(c) + 144);

    pool.Free(b, 136);
    void* smaller = pool.Allocate(24);
    EXPECT_NE(smaller, b) << "a freed slot serves its own size only";
    // 129 rounds up to a 144-byte slot as 136 did, so b comes back. It is later freed as 129: the
    // size need only lead to the same slot size.
    EXPECT_EQ(pool.Allocate(129), b);
    for (auto [memory, size] : {std::pair{a, 136}, {b, 129}, {c, 130}, {other, 40}, {smaller, 24}})
        pool.Free(memory, static_cast<size_t>(size));
}

TEST(ComponentPools, ManyBlocksAcrossChunksAndOversizedOnesAreDistinctAndWholeAfterReuse)
{
    ComponentPool pool;
    const size_t sizes[] = {8, 200, ComponentPool::kLargest, ComponentPool::kLargest + 1, 100'000};
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (int round = 0; round < 2; ++round)
    {
        // Fill every block with its own byte, then check none was overwritten by another.
        for (int i = 0; i < 3000; ++i)
        {
            const size_t size = sizes[static_cast<size_t>(i) % std::size(sizes)];
            // Limits the 100'000-byte blocks to i = 4, 9, ..., 49, ten in each round.
            if (size > 10'000 && i > 50)
                continue;
            auto* memory = static_cast<unsigned char*>(pool.Allocate(size));
            std::memset(memory, static_cast<int>(blocks.size() % 251), size);
            blocks.emplace_back(memory, size);
        }
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            const auto [memory, size] = blocks[i];
            ASSERT_EQ(memory[0], i % 251) << "block " << i;
            ASSERT_EQ(memory[size - 1], i % 251) << "block " << i;
        }
        for (size_t i = 0; i < blocks.size(); i += 2) // every other one back, then refill
            pool.Free(blocks[i].first, blocks[i].second);
        std::vector<std::pair<unsigned char*, size_t>> kept;
        for (size_t i = 1; i < blocks.size(); i += 2)
            kept.push_back(blocks[i]);
        blocks.swap(kept);
        // Kept blocks have new indexes (old 1 is now 0, old 3 is now 1), so they need new bytes
        // before the next round checks them against i % 251.
        for (size_t i = 0; i < blocks.size(); ++i)
            std::memset(blocks[i].first, static_cast<int>(i % 251), blocks[i].second);
    }
    for (const auto& [memory, size] : blocks)
        pool.Free(memory, size);
}
