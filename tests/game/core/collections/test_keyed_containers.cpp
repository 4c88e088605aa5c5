/*
 * Checks containers addressed by key, by pair of keys, by row and column or by position, and two
 * base classes for services that live as objects in a scene. The container tests stand alone and
 * look mainly at order, duplicates and bad indices. The service tests run in the SharedBases
 * fixture, which supplies an engine driven by a manual clock. The services are reached through
 * static calls or Instance, and the tests step the engine after a scene load or a destroy before
 * they check the outcome.
 */
#include "engine/core/Engine.h"
#include "game/core/runtime/DatabaseManager.h"
#include "game/core/collections/DictionaryList.h"
#include "game/core/collections/Matrix.h"
#include "game/core/collections/MultiKeyDictionary.h"
#include "game/core/collections/SortableList.h"
#include "game/core/runtime/StaticHandle.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyedContainers, DictionaryListKeepsInsertionOrder)
{
    DictionaryList<std::string, int> list;
    EXPECT_TRUE(list.Add("b", 2));
    EXPECT_TRUE(list.Add("a", 1));
    // A key that already exists refuses the new value and does not replace the old one.
    EXPECT_FALSE(list.Add("b", 3));
    EXPECT_EQ(list["b"], 2) << "the refused add changed nothing";
    EXPECT_EQ(list.GetKey(0), "b");
    EXPECT_EQ(list.GetItem(1), 1);
    EXPECT_TRUE(list.ContainsValue(1));
    EXPECT_FALSE(list.ContainsValue(3));

    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("b"));
    // Removal closes the gap: "a" moves from index 1 to index 0.
    EXPECT_EQ(list.GetKey(0), "a");
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.GetItem(5), 0);
    EXPECT_EQ(list.GetKey(-1), "");
    // Starts at -1 so that the 0 after the failed lookup must have been written by the call.
    int value = -1;
    EXPECT_FALSE(list.TryGetValue("b", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(list.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    list.Clear();
    EXPECT_FALSE(list.ContainsKey("a"));
    EXPECT_EQ(list.GetKey(0), "");
}

TEST(KeyedContainers, MultiKeyDictionaryRefusesDuplicatePairs)
{
    MultiKeyDictionary<int, std::string, std::string> dict;
    dict.Add(1, "x", "v");
    // Unlike DictionaryList, which returns false, this container throws on a duplicate. The clash
    // is on the pair of keys, whatever the value.
    EXPECT_THROW(dict.Add(1, "x", "w"), ArgumentException);
    std::string out;
    EXPECT_TRUE(dict.TryGetValue(1, "x", out));
    EXPECT_EQ(out, "v") << "the refused add changed nothing";
    EXPECT_TRUE(dict.Remove(1, "x"));
    EXPECT_FALSE(dict.TryGetValue(1, "x", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(dict.Remove(1, "x"));
    // The first key 2 was never added, while in the call before it only the pair was gone. Both
    // simply return false.
    EXPECT_FALSE(dict.Remove(2, "x"));
    // After its removal the same pair can be added again without an exception.
    dict.Add(1, "x", "again");
    dict.Clear();
    EXPECT_FALSE(dict.TryGetValue(1, "x", out));
}

TEST(KeyedContainers, MatrixIsRowMajorAndIgnoresOutOfRange)
{
    Matrix<int> m(2, 3);
    EXPECT_EQ(m.Size(), 6);
    m.Set(1, 2, 42);
    // With three columns, row 1 and column 2 lie at 1 * 3 + 2 = 5.
    EXPECT_EQ(m[5], 42);
    EXPECT_EQ(m.Get(6), 0);
    m.Set(2, 0, 9);
    // Column 3 is out of range, yet 0 * 3 + 3 = 3 would be a real cell, the start of row 1. Row
    // and column must each be checked, or this write would land there and the loop below would
    // find the 9.
    m.Set(0, 3, 9);
    m.Set(-1, 9);
    // Stops before index 5, which holds the 42 set above.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m[i], 0) << i;
    EXPECT_EQ(m.Get(1, 3), 0) << "column outside, though its linear index exists";
    m.Reset(7);
    EXPECT_EQ(m.Get(0, 0), 7);
    EXPECT_EQ(m.Get(1, 2), 7);
}

TEST(KeyedContainers, SortableListSortsAViewAndKeepsInsertionOrder)
{
    SortableList<int> list;
    for (int v : {3, 1, 2})
        list.Add(v);
    list.Sort([](int a, int b) { return a - b; });
    // Position follows the sorted view and index follows insertion, so one list answers in both
    // orders.
    EXPECT_EQ((std::vector<int>{list.GetByPosition(0), list.GetByPosition(1), list.GetByPosition(2)}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>{list.GetByIndex(0), list.GetByIndex(1), list.GetByIndex(2)}), (std::vector<int>{3, 1, 2}));
    // The argument is an insertion index, so the value 1 goes. Position 1 of the sorted view would
    // have been the value 2. The view must drop the same element and keep its order.
    list.RemoveAt(1);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.GetByPosition(0), 2);
    EXPECT_EQ(list.GetByPosition(1), 3);
    // The list is not sorted again on Add: 0 is the smallest value but comes last in the view
    // until the next Sort.
    list.Add(0);
    EXPECT_EQ(list.GetByPosition(2), 0) << "a new element goes to the end of the view";
    EXPECT_THROW(list.GetByIndex(3), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(list.Sort(nullptr), std::invalid_argument);

    SortableList<std::string> names;
    for (const char* s : {"x", "x", "y"})
        names.Add(s);
    // Removes both equal entries, not just the first, and takes them out of the view as well.
    names.Remove("x");
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.GetByIndex(0), "y");
    EXPECT_EQ(names.GetByPosition(0), "y");
}

namespace
{
// The class passes itself as a template argument, which gives it static members of its own,
// separate from those of other handle types.
class TargetHandles : public StaticHandle<TargetHandles, int>
{
};

class WeaponDatabase : public DatabaseManager<WeaponDatabase>
{
public:
    int awakeCalls = 0;

protected:
    void OnAwake() override { ++awakeCalls; }
};

class SharedBases : public ::testing::Test
{
protected:
    ManualClock clock;
    // Must stay below the clock: the engine is given the clock's address, and members are built in
    // order of declaration and destroyed in reverse.
    Engine engine{Engine::Config{&clock}};
};
}

TEST_F(SharedBases, StaticHandleKeepsOneEntryPerHandleUnderTheHandlesObject)
{
    TargetHandles::RegisterHandleMain(5);
    TargetHandles::RegisterHandleMain(7);
    TargetHandles::RegisterHandleMain(5);
    EXPECT_EQ(TargetHandles::GetHandleMain(0), 5);
    EXPECT_EQ(TargetHandles::GetHandleMain(1), 7);
    EXPECT_EQ(TargetHandles::GetHandleMain(2), 0) << "one entry for the twice-registered handle";
    EXPECT_TRUE(TargetHandles::ContainsMain(7));
    TargetHandles::UnregisterHandleMain(5);
    // With 5 gone, 7 moves up to become the first entry and so the main handle.
    EXPECT_EQ(TargetHandles::handleMain(), 7);

    SceneObject* handles = SceneObject::Find("Handles");
    ASSERT_NE(handles, nullptr);
    EXPECT_EQ(TargetHandles::Instance()->gameObject()->parent(), handles);
    engine.RegisterScene("Other", [](Scene&) {});
    engine.LoadScene("Other");
    engine.Step(0.016f);
    EXPECT_TRUE(TargetHandles::ContainsMain(7)) << "survives the scene change";

    // Destroys the object that carries the service. After the step, queries give false or 0 and do
    // not bring the service back.
    Object::Destroy(TargetHandles::Instance()->gameObject());
    engine.Step(0.016f);
    EXPECT_FALSE(TargetHandles::ContainsMain(7));
    EXPECT_EQ(TargetHandles::GetHandleMain(0), 0);
    TargetHandles::RegisterHandleMain(1); // does nothing once the service is gone
    EXPECT_EQ(TargetHandles::handleMain(), 0);
}

TEST_F(SharedBases, DatabaseManagerMovesUnderTheTaggedDatabaseObjectBeforeItsOwnAwake)
{
    // Created before the first use of Instance, so the manager finds a holder when it wakes. The
    // test then expects that very object as its parent.
    SceneObject* existing = SceneObject::Create("Database");
    WeaponDatabase* db = WeaponDatabase::Instance();
    EXPECT_EQ(db->gameObject()->parent(), existing) << "an existing holder is reused";
    EXPECT_EQ(db->gameObject()->tag(), "Database");
    // Attaching to the holder must neither skip the subclass hook nor run it twice.
    EXPECT_EQ(db->awakeCalls, 1);
}
