/*
 * Checks the pool that hands out copies of template objects and takes them back. Recyclable pools
 * put returned copies at the end of a queue, while consumable pools park them until they are
 * released. Idle copies are switched-off children of the pool's own object, which lets the tests
 * see them in order. Destruction is completed by an engine step, so tests step the engine before
 * looking at weak references. The static calls, the extension functions and the list-driven
 * controller are covered last.
 */
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/ObjectPoolController.h"
#include "game/core/pool/ObjectPoolExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace
{
// Carries a value that shows whether a copy received the template's component data, and serves as
// the component handle for the typed overloads.
class Marker : public Component
{
public:
    KS_CLONEABLE(Marker)
    int id = 0;
};

class ObjectPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The instance is fetched here and kept in a plain pointer, so a test that destroys the
        // pool must not use it afterwards.
        pool = ObjectPool::Instance();
        marker = templateObject->AddComponent<Marker>();
        marker->id = 42;
    }

    bool IsIdle(SceneObject* i_Copy) const { return i_Copy->parent() == pool->gameObject() && !i_Copy->activeSelf(); }
    // The idle copies of the pool's object, in child order.
    std::vector<SceneObject*> IdleCopies() const
    {
        // Child order matches creation order for a fresh pool, which the reuse tests rely on to
        // predict the next copy.
        std::vector<SceneObject*> copies;
        for (Transform* child : pool->gameObject()->transform().children())
            copies.push_back(&child->gameObject());
        return copies;
    }

    ManualClock clock;
    // Must be declared before the objects below, since their initializers create them in this
    // engine.
    Engine engine{Engine::Config{&clock}};
    ObjectPool* pool = nullptr;
    SceneObject* templateObject = SceneObject::Create("fx");
    Marker* marker = nullptr;
    SceneObject* parent = SceneObject::Create("parent");
};
}

TEST_F(ObjectPoolTest, CreatePoolMakesSwitchedOffCopiesAndKeepsTheTemplatesState)
{
    // Both states are tried because making switched-off copies must not leave the template itself
    // switched off.
    for (bool active : {true, false})
    {
        SceneObject* source = SceneObject::Create(active ? "on" : "off");
        source->SetActive(active);
        pool->CreatePool(source, 3, true);
        EXPECT_EQ(source->activeSelf(), active);
        EXPECT_EQ(pool->CountPooled(source), 3);
    }
    EXPECT_EQ(pool->CountAllPooled(), 6);
    for (SceneObject* copy : IdleCopies())
        EXPECT_TRUE(IsIdle(copy));

    // A template gets one pool only, of either kind; sizes below 1 and missing templates are ignored.
    SceneObject* on = SceneObject::Find("on");
    // Neither call may add to the three copies or change the kind of pool.
    pool->CreatePool(on, 5, true);
    pool->CreatePool(on, 5, false);
    pool->CreatePool(templateObject, 0, true);
    pool->CreatePool(static_cast<SceneObject*>(nullptr), 2, true);
    EXPECT_EQ(pool->CountPooled(on), 3);
    EXPECT_EQ(pool->CountPooled(templateObject), 0);
    EXPECT_EQ(pool->CountPooled(static_cast<SceneObject*>(nullptr)), 0);
    EXPECT_EQ(pool->CountAllPooled(), 6);
}

TEST_F(ObjectPoolTest, RecyclablePoolReusesCopiesFirstInFirstOut)
{
    pool->CreatePool(templateObject, 3, true);
    const std::vector<SceneObject*> made = IdleCopies();

    SceneObject* a = pool->Spawn(templateObject, parent, Vector3{1, 2, 3}, Quaternion::Euler({0, 90, 0}));
    SceneObject* b = pool->Spawn(templateObject);
    EXPECT_EQ(a, made[0]);
    EXPECT_EQ(b, made[1]);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().localPosition, (Vector3{1, 2, 3}));
    EXPECT_EQ(a->GetComponent<Marker>()->id, 42);
    EXPECT_TRUE(pool->IsSpawned(a));
    EXPECT_EQ(pool->CountSpawned(templateObject), 2);
    EXPECT_EQ(pool->CountPooled(templateObject), 1);

    // Returned in reverse order on purpose: the queue becomes made[2], b, a, so a
    // last-in-first-out pool would fail below.
    pool->Recycle(b);
    pool->Recycle(a);
    EXPECT_TRUE(IsIdle(a));
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_EQ(pool->CountPooled(templateObject), 3);
    EXPECT_EQ(pool->CountSpawned(templateObject), 0);

    EXPECT_EQ(pool->Spawn(templateObject), made[2]);
    EXPECT_EQ(pool->Spawn(templateObject), b);
    EXPECT_EQ(pool->Spawn(templateObject), a);
    // Empty pool: a new copy, recorded, with the template's own state.
    SceneObject* extra = pool->Spawn(templateObject, parent);
    // All three original copies are live, so this one must be new; it is still recorded like the
    // others.
    EXPECT_EQ(std::find(made.begin(), made.end(), extra), made.end());
    EXPECT_TRUE(pool->IsSpawned(extra));
    EXPECT_EQ(extra->parent(), parent);
    pool->Recycle(extra);
    // The extra copy has joined the pool, while the other three are still live.
    EXPECT_EQ(pool->CountPooled(templateObject), 1);
}

TEST_F(ObjectPoolTest, WithoutAPoolSpawnMakesAFreshCopyAndRecycleDestroysIt)
{
    // Spawning through a component copies its whole object and returns the matching component of
    // the copy.
    Marker* copy = pool->Spawn(marker, parent, Vector3{0, 1, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, marker);
    EXPECT_EQ(copy->id, 42);
    EXPECT_EQ(copy->gameObject()->parent(), parent);
    EXPECT_FALSE(pool->IsSpawned(copy->gameObject()));
    // Turns empty once the object is destroyed, which a raw pointer could not show.
    WeakRef<SceneObject> held = copy->gameObject();
    pool->Recycle(copy);
    engine.Step(0.1f);
    EXPECT_FALSE(held);
    EXPECT_TRUE(templateObject->activeSelf());
}

TEST_F(ObjectPoolTest, ConsumablePoolShrinksAndParksHandedBackCopiesUntilReleased)
{
    // The last argument false makes the pool consumable: copies are handed out but never return to
    // its stock.
    pool->CreatePool(marker, 1, false);
    SceneObject* pooled = pool->Spawn(templateObject);
    // The single copy is already out, so this is a new one, yet both count as spawned.
    SceneObject* fresh = pool->Spawn(templateObject);
    EXPECT_NE(pooled, fresh);
    EXPECT_EQ(pool->CountSpawned(templateObject), 2);
    pool->Recycle(pooled);
    pool->Recycle(fresh);
    // Parked copies look idle, but they cannot be spawned again and are not counted as pooled.
    EXPECT_EQ(pool->CountPooled(templateObject), 0);
    EXPECT_TRUE(IsIdle(pooled));
    EXPECT_TRUE(IsIdle(fresh));

    WeakRef<SceneObject> a = pooled, b = fresh;
    // The step shows that recycling did not schedule their destruction; ReleaseSpawned does.
    engine.Step(0.1f);
    EXPECT_TRUE(a && b);
    pool->ReleaseSpawned();
    engine.Step(0.1f);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreSkippedOrForgottenWithoutHarm)
{
    pool->CreatePool(templateObject, 2, true);
    std::vector<SceneObject*> made = IdleCopies();
    // The dead copy is at the head of the queue, so Spawn has to pass over it to reach made[1].
    Object::Destroy(made[0]);
    engine.Step(0.1f);
    EXPECT_EQ(pool->Spawn(templateObject), made[1]);

    // A live copy destroyed by other means stays counted until released, and a recycle-all
    // just forgets it.
    pool->Spawn(templateObject, parent);
    // Takes the child copy with it, without the pool being told. The count of 2 is that copy plus
    // made[1].
    Object::Destroy(parent);
    engine.Step(0.1f);
    EXPECT_EQ(pool->CountSpawned(templateObject), 2);
    pool->RecycleAll(templateObject);
    EXPECT_EQ(pool->CountSpawned(templateObject), 0);
    // Only made[1] comes back; the destroyed copy drops out of the records without entering the
    // queue.
    EXPECT_EQ(pool->CountPooled(templateObject), 1);

    // Removes the idle copies but keeps the pool, so the next spawn is a new, recorded copy that
    // can be returned.
    pool->DestroyPooled(templateObject);
    EXPECT_EQ(pool->CountPooled(templateObject), 0);
    SceneObject* again = pool->Spawn(templateObject);
    EXPECT_TRUE(pool->IsSpawned(again));
    pool->Recycle(again);
    EXPECT_EQ(pool->CountPooled(templateObject), 1);
}

TEST_F(ObjectPoolTest, RecycleAllAndDestroyAllTakeBackEveryLiveCopy)
{
    SceneObject* other = SceneObject::Create("other");
    pool->CreatePool(templateObject, 2, true);
    pool->CreatePool(other, 1, true);
    SceneObject* t1 = pool->Spawn(templateObject);
    SceneObject* t2 = pool->Spawn(templateObject);
    pool->Spawn(other);
    pool->RecycleAll(templateObject);
    EXPECT_EQ(pool->CountSpawned(templateObject), 0);
    EXPECT_EQ(pool->CountSpawned(other), 1);
    // Taken back in hand-out order, so reused in that order.
    EXPECT_EQ(pool->Spawn(templateObject), t1);
    EXPECT_EQ(pool->Spawn(templateObject), t2);

    pool->RecycleAll();
    // Two copies of the first template and one of the other: nothing is lost or doubled by taking
    // back everything.
    EXPECT_EQ(pool->CountAllPooled(), 3);
    // Leaves one copy live and one idle, so DestroyAll has to deal with both.
    pool->Spawn(templateObject);
    pool->DestroyAll(templateObject);
    EXPECT_EQ(pool->CountSpawned(templateObject), 0);
    EXPECT_EQ(pool->CountPooled(templateObject), 0);
    EXPECT_EQ(pool->CountPooled(other), 1);
}

TEST_F(ObjectPoolTest, MissingTemplatesOrComponentsAreProgrammingErrors)
{
    // The cast picks the overload. Unlike CreatePool and the counts, which ignore a missing
    // template, these calls throw.
    EXPECT_THROW(pool->Spawn(static_cast<SceneObject*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(pool->Spawn(static_cast<Marker*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(pool->Recycle(static_cast<SceneObject*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(pool->IsSpawned(nullptr), std::invalid_argument);
}

TEST_F(ObjectPoolTest, ExtensionsForwardToThePoolAndDoNothingWithoutIt)
{
    ObjectPoolExtensions::CreatePool(marker, 2, true);
    Marker* copy = ObjectPoolExtensions::Spawn(marker, parent, Vector3{}, Quaternion::identity());
    EXPECT_TRUE(ObjectPoolExtensions::IsSpawned(copy->gameObject()));
    EXPECT_EQ(ObjectPoolExtensions::CountSpawned(marker), 1);
    ObjectPoolExtensions::Recycle(copy);
    // The pool was made through the component and is counted through its object: both name the
    // same template.
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(templateObject), 2);
    ObjectPoolExtensions::DestroyAll(marker);
    EXPECT_EQ(ObjectPool::CountPooledMain(marker), 0);

    Object::Destroy(pool->gameObject());
    engine.Step(0.1f);
    // Taken after the pool is gone, so any pool or copy made by the calls below would change the
    // number.
    const size_t objects = engine.objectCount();
    ObjectPool::InitializeMain();
    ObjectPool::CreatePoolMain(templateObject, 2, true);
    ObjectPoolExtensions::CreatePool(templateObject, 2, true);
    EXPECT_EQ(ObjectPool::SpawnMain(templateObject), nullptr);
    EXPECT_EQ(ObjectPoolExtensions::Spawn(marker, Vector3{1, 0, 0}), nullptr);
    // With a pool present, recycling an object it does not know destroys it; here the template
    // must survive.
    ObjectPoolExtensions::Recycle(templateObject);
    ObjectPoolExtensions::RecycleAll();
    ObjectPool::ReleaseSpawnedMain();
    EXPECT_FALSE(ObjectPoolExtensions::IsSpawned(templateObject));
    EXPECT_EQ(ObjectPoolExtensions::CountPooled(templateObject), 0);
    EXPECT_EQ(ObjectPool::CountAllPooledMain(), 0);
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_TRUE(templateObject->activeSelf());
}

TEST_F(ObjectPoolTest, ControllerMakesAndDestroysThePoolsOfItsValidDescriptors)
{
    SceneObject* other = SceneObject::Create("other");
    auto list = std::make_shared<ObjectPoolList>();
    // The entries with size 0 and with no template are skipped, so the later entry for the same
    // object still gets its pool of 1. The catalog also holds an empty list slot.
    list->m_List = {{templateObject, 2, true}, {other, 0, true}, {nullptr, 3, true}, {other, 1, false}};
    auto* controller = SceneObject::Create("controller")->AddComponent<ObjectPoolController>();
    controller->catalog = {nullptr, list};

    controller->LoadAll();
    EXPECT_TRUE(controller->loaded());
    EXPECT_EQ(pool->CountPooled(templateObject), 2);
    EXPECT_EQ(pool->CountPooled(other), 1);
    (*list)[0].size = 5;
    // A second load does nothing while loaded: the total stays 2 + 1 despite the new size of 5.
    controller->LoadAll();
    EXPECT_EQ(pool->CountAllPooled(), 3);

    controller->UnloadAll();
    EXPECT_FALSE(controller->loaded());
    EXPECT_EQ(pool->CountAllPooled(), 0);
    // A count of 1 needs a surviving pool record, because copies spawned without a pool are not
    // recorded.
    pool->Spawn(other);
    EXPECT_EQ(pool->CountSpawned(other), 1) << "unloading keeps the pools themselves";
}
