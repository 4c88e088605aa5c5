#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/runtime/Singleton.h"

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

class SceneObject;

// Makes copies of template objects and takes them back, so short-lived objects are reused
// instead of being made and destroyed during play. A template may have one pool of idle,
// switched-off copies under the pool's own object: a recyclable pool takes handed-back copies
// in again (reused first in, first out), a consumable one only shrinks and parks handed-back
// copies until ReleaseSpawned destroys them. Without a pool every spawn makes a fresh copy
// and every recycle destroys it.
class ObjectPool : public Singleton<ObjectPool>
{
public:
    void Initialize() {}

    void CreatePool(SceneObject* i_Template, int i_InitialPoolSize, bool i_AllowRecycle);

    SceneObject* Spawn(SceneObject* i_Template, SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation);
    SceneObject* Spawn(SceneObject* i_Template) { return Spawn(i_Template, nullptr, Vector3::zero(), Quaternion::identity()); }
    SceneObject* Spawn(SceneObject* i_Template, SceneObject* i_Parent) { return Spawn(i_Template, i_Parent, Vector3::zero(), Quaternion::identity()); }
    SceneObject* Spawn(SceneObject* i_Template, Vector3 i_Position) { return Spawn(i_Template, nullptr, i_Position, Quaternion::identity()); }
    SceneObject* Spawn(SceneObject* i_Template, SceneObject* i_Parent, Vector3 i_Position)
    {
        return Spawn(i_Template, i_Parent, i_Position, Quaternion::identity());
    }
    SceneObject* Spawn(SceneObject* i_Template, Vector3 i_Position, Quaternion i_Rotation) { return Spawn(i_Template, nullptr, i_Position, i_Rotation); }

    // Takes a copy back; an object the pool did not hand out is destroyed.
    void Recycle(SceneObject* i_Obj);
    void RecycleAll(SceneObject* i_Template);
    void RecycleAll();
    bool IsSpawned(SceneObject* i_Obj) const;
    int CountPooled(SceneObject* i_Template) const;
    int CountSpawned(SceneObject* i_Template) const;
    int CountAllPooled() const;
    // Destroys the idle copies; the pool itself stays.
    void DestroyPooled(SceneObject* i_Template);
    void DestroyAll(SceneObject* i_Template);
    // Forgets every live copy, then destroys the copies handed back to consumable pools.
    void ReleaseSpawned();

    // The same operations for a template given by one of its components; spawns answer the
    // component of the same type on the copy.
    template <typename T>
        requires std::is_base_of_v<Component, T>
    void CreatePool(T* i_Template, int i_InitialPoolSize, bool i_AllowRecycle)
    {
        CreatePool(i_Template ? i_Template->gameObject() : nullptr, i_InitialPoolSize, i_AllowRecycle);
    }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Spawn(T* i_Template, SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation)
    {
        return ComponentOf<T>(Spawn(ObjectOf(i_Template), i_Parent, i_Position, i_Rotation));
    }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Spawn(T* i_Template) { return Spawn(i_Template, nullptr, Vector3::zero(), Quaternion::identity()); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Spawn(T* i_Template, SceneObject* i_Parent) { return Spawn(i_Template, i_Parent, Vector3::zero(), Quaternion::identity()); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Spawn(T* i_Template, Vector3 i_Position) { return Spawn(i_Template, nullptr, i_Position, Quaternion::identity()); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Spawn(T* i_Template, SceneObject* i_Parent, Vector3 i_Position) { return Spawn(i_Template, i_Parent, i_Position, Quaternion::identity()); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    T* Spawn(T* i_Template, Vector3 i_Position, Quaternion i_Rotation) { return Spawn(i_Template, nullptr, i_Position, i_Rotation); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    void Recycle(T* i_Obj) { Recycle(ObjectOf(i_Obj)); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    void RecycleAll(T* i_Template) { RecycleAll(ObjectOf(i_Template)); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    int CountPooled(T* i_Template) const { return CountPooled(ObjectOf(i_Template)); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    int CountSpawned(T* i_Template) const { return CountSpawned(ObjectOf(i_Template)); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    void DestroyPooled(T* i_Template) { DestroyPooled(ObjectOf(i_Template)); }
    template <typename T>
        requires std::is_base_of_v<Component, T>
    void DestroyAll(T* i_Template) { DestroyAll(ObjectOf(i_Template)); }

    KS_TWIN(Initialize)
    KS_TWIN(CreatePool)
    KS_TWIN(Spawn)
    KS_TWIN(Recycle)
    KS_TWIN(RecycleAll)
    KS_TWIN(IsSpawned)
    KS_TWIN(CountPooled)
    KS_TWIN(CountSpawned)
    KS_TWIN(CountAllPooled)
    KS_TWIN(DestroyPooled)
    KS_TWIN(DestroyAll)
    KS_TWIN(ReleaseSpawned)

private:
    using Key = uint64_t;
    using CopyList = std::deque<WeakRef<SceneObject>>;
    struct SpawnRecord
    {
        WeakRef<SceneObject> copy;
        Key source = 0;
        uint64_t order = 0; // walks visit live copies in the order they were handed out
    };

    static Key KeyOf(ObjectHandle i_Handle);
    static Key KeyOf(const SceneObject* i_Object);
    static SceneObject* ObjectOf(const Component* i_Component);
    template <typename T>
    static T* ComponentOf(SceneObject* i_Copy);

    CopyList* FindPool(Key i_Template);
    const CopyList* FindPool(Key i_Template) const;
    SceneObject* MakeCopy(SceneObject& i_Template, SceneObject* i_Parent, Vector3 i_Position, Quaternion i_Rotation);
    // Fills the scratch list with the live copies of one template (or of all), in hand-out order.
    void CollectSpawned(Key i_Template, bool i_AllTemplates);
    void RecycleCollected();

    std::unordered_map<Key, CopyList> m_PooledObjects;
    std::unordered_map<Key, CopyList> m_Consumables;
    std::unordered_map<Key, SpawnRecord> m_SpawnedObjects;
    std::vector<WeakRef<SceneObject>> m_ToDestroy;
    std::vector<WeakRef<SceneObject>> m_TempList;
    uint64_t m_NextSpawnOrder = 0;
};

template <typename T>
T* ObjectPool::ComponentOf(SceneObject* i_Copy)
{
    return i_Copy ? i_Copy->GetComponent<T>() : nullptr;
}
