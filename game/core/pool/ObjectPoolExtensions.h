#pragma once
#include "game/core/pool/ObjectPool.h"

#include <utility>

// Forwarding forms of the pool's operations, taking the template or copy (an object or one of
// its components) first. Each does nothing and answers nothing, 0 or false once the pool is gone.
class ObjectPoolExtensions
{
public:
    template <typename... Args>
    static void CreatePool(Args&&... i_Args) { ObjectPool::CreatePoolMain(std::forward<Args>(i_Args)...); }
    template <typename... Args>
    static auto Spawn(Args&&... i_Args) { return ObjectPool::SpawnMain(std::forward<Args>(i_Args)...); }
    template <typename... Args>
    static void Recycle(Args&&... i_Args) { ObjectPool::RecycleMain(std::forward<Args>(i_Args)...); }
    template <typename... Args>
    static void RecycleAll(Args&&... i_Args) { ObjectPool::RecycleAllMain(std::forward<Args>(i_Args)...); }
    static bool IsSpawned(SceneObject* i_Obj) { return ObjectPool::IsSpawnedMain(i_Obj); }
    template <typename T>
    static int CountPooled(T* i_Template) { return ObjectPool::CountPooledMain(i_Template); }
    template <typename T>
    static int CountSpawned(T* i_Template) { return ObjectPool::CountSpawnedMain(i_Template); }
    template <typename T>
    static void DestroyPooled(T* i_Template) { ObjectPool::DestroyPooledMain(i_Template); }
    template <typename T>
    static void DestroyAll(T* i_Template)
    {
        RecycleAll(i_Template);
        DestroyPooled(i_Template);
    }
};
