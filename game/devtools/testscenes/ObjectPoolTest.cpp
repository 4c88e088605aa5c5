/*
 * Exercises the object pool at start, comparing its counts with the expected numbers after each
 * round of spawning and recycling. The first template's pool is made to take copies back and the
 * second's is not. A template that is not set skips its part, and a failed check is logged without
 * stopping the rest.
 */
#include "game/devtools/testscenes/ObjectPoolTest.h"

#include "engine/core/Log.h"
#include "game/core/pool/ObjectPool.h"

#include <vector>

void ObjectPoolTest::Check(bool i_Holds)
{
    if (i_Holds)
        Log::Info("OK");
    else
        Log::Error("FAILED");
}

void ObjectPoolTest::Start()
{
    const int n = s_Count;
    // Returns the spawned copies so that the same ones can be handed to recycle afterwards.
    auto spawn = [](SceneObject* i_Template, int i_Count) {
        std::vector<SceneObject*> copies;
        for (int i = 0; i < i_Count; ++i)
            copies.push_back(ObjectPool::SpawnMain(i_Template));
        return copies;
    };
    auto recycle = [](const std::vector<SceneObject*>& i_Copies) {
        for (SceneObject* copy : i_Copies)
            ObjectPool::RecycleMain(copy);
    };
    if (SceneObject* t = template1.Get())
    {
        Log::Info("[POOL TEST] Creating " + std::to_string(n) + " instances of " + t->name());
        ObjectPool::CreatePoolMain(t, n, true);
        Log::Info("[POOL TEST] Test 1");
        // Takes 1 to n - 1 copies in turn and gives them back. With n = 20 and i = 3, 17 must
        // remain pooled, and the check at the top of the next round expects 20 again.
        for (int i = 1; i < n; ++i)
        {
            Check(ObjectPool::CountPooledMain(t) == n);
            const std::vector<SceneObject*> copies = spawn(t, i);
            Check(ObjectPool::CountPooledMain(t) == n - i);
            recycle(copies);
        }
        Check(ObjectPool::CountPooledMain(t) == n);
        // Asks for twice the pool's size: 40 copies from a pool of 20 must empty it, and once all
        // are given back it must hold 40, including the 20 it did not start with.
        const std::vector<SceneObject*> copies = spawn(t, 2 * n);
        Check(ObjectPool::CountPooledMain(t) == 0);
        recycle(copies);
        Check(ObjectPool::CountPooledMain(t) == 2 * n);
    }
    if (SceneObject* t = template2.Get())
    {
        Log::Info("[POOL TEST] Creating " + std::to_string(n) + " instances of " + t->name());
        // The last argument is the one difference from the first pool: false means that recycled
        // copies are not kept.
        ObjectPool::CreatePoolMain(t, n, false);
        Log::Info("[POOL TEST] Test 2");
        Check(ObjectPool::CountPooledMain(t) == n);
        const std::vector<SceneObject*> copies = spawn(t, 2 * n);
        Check(ObjectPool::CountPooledMain(t) == 0);
        // All 40 copies must count as spawned, including those beyond the 20 made in advance.
        Check(ObjectPool::CountSpawnedMain(t) == 2 * n);
        recycle(copies);
        // Recycling must leave this pool empty, where the first one grew to 40.
        Check(ObjectPool::CountPooledMain(t) == 0);
    }
}
