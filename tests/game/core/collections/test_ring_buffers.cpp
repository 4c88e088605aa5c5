/*
 * Checks two fixed-capacity ring buffers that differ in what happens when they are full.
 * CircleBuffer is a queue read from its oldest element; it drops new elements when full unless
 * built with overflow allowed, in which case it overwrites the oldest. CircularBuffer is an
 * indexed list in which Add pushes out the oldest element. The tests compare contents in logical
 * order, after wrapping, growing, removing and inserting, because the slots inside may start
 * anywhere.
 */
#include "game/core/collections/CircleBuffer.h"
#include "game/core/collections/CircularBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using Strings = std::vector<std::string>;

namespace
{
// Goes through the buffer's own iterators, so it tests enumeration as well as content.
template <typename B>
std::vector<int> Enumerate(const B& i_Buffer)
{
    std::vector<int> out;
    for (int v : i_Buffer)
        out.push_back(v);
    return out;
}
}

TEST(CircleBufferQueue, FullBufferDropsPutsAndStaysOldestFirst)
{
    CircleBuffer<std::string> buffer(3);
    // Three fit, so the fourth is dropped silently. After a Get frees a slot, the same value is
    // accepted.
    for (const char* s : {"a", "b", "c", "d"})
        buffer.Put(s);
    EXPECT_EQ(buffer.ToArray(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(buffer.Get(), "a");
    buffer.Put("d");
    EXPECT_EQ(buffer.ToArray(), (Strings{"b", "c", "d"}));
    EXPECT_TRUE(buffer.Contains("d"));
    EXPECT_FALSE(buffer.Contains("a"));

    EXPECT_TRUE(buffer.Remove("d")) << "removes the oldest whatever the item";
    // The item passed was "d", yet "b" is gone, because the argument does not select anything.
    EXPECT_EQ(buffer.ToArray(), (Strings{"c", "d"}));
    buffer.Clear();
    EXPECT_EQ(buffer.Get(), "") << "default when empty";
    EXPECT_FALSE(buffer.Remove("x"));
}

TEST(CircleBufferQueue, BulkPutIsAllOrNothingAndWrapsToTheFirstSlot)
{
    CircleBuffer<int> buffer(3);
    const std::vector<int> src{1, 2, 3};
    EXPECT_EQ(buffer.Put(src), 3);
    EXPECT_EQ(buffer.Get(), 1);
    buffer.Put(4);
    EXPECT_EQ(buffer.GetBuffer()[0], 4) << "the put wrapped to slot 0";
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{2, 3, 4}));

    // Discards the oldest element, 2, so the buffer holds 3 and 4.
    buffer.Skip(1);
    EXPECT_EQ(buffer.Put(src, 0, 3), 0) << "two free slots for three";
    // The refused bulk put must not have stored part of its source.
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{3, 4}));
    EXPECT_EQ(buffer.Put(src, 0, 0), 0);
    CircleBuffer<int> roomy(5);
    // Starting at 2, two elements would need index 3 of a source that ends at 2. The buffer has
    // five free slots, so lack of room can't be the cause.
    EXPECT_THROW(roomy.Put(src, 2, 2), std::out_of_range) << "reading past the source";
    EXPECT_EQ(roomy.Size(), 0);

    std::vector<int> dst(4, -1);
    // Five are asked for but two are held, so two are written from offset 1 and the count 2 is
    // returned. The -1 values on both sides show that nothing else was touched.
    EXPECT_EQ(buffer.Get(std::span<int>(dst), 1, 5), 2);
    EXPECT_EQ(dst, (std::vector<int>{-1, 3, 4, -1}));
    EXPECT_EQ(buffer.Size(), 0);
    buffer.Put(7);
    EXPECT_EQ(buffer.Get(3), (std::vector<int>{7, 0, 0})) << "unfilled places keep the default";
}

TEST(CircleBufferQueue, SkipAndCopyLeaveOrDiscardTheOldest)
{
    CircleBuffer<int> buffer(4);
    buffer.Put(std::vector<int>{1, 2, 3});
    std::vector<int> copy(5, 0);
    buffer.CopyTo(std::span<int>(copy), 1);
    EXPECT_EQ(copy, (std::vector<int>{0, 1, 2, 3, 0}));
    buffer.CopyTo(0, std::span<int>(copy), 0, 4);
    EXPECT_EQ(copy[0], 0) << "more than held copies nothing";
    // From offset 3 only two places remain for the three elements held, so this throws.
    EXPECT_THROW(buffer.CopyTo(std::span<int>(copy), 3), std::out_of_range);
    EXPECT_EQ(buffer.Size(), 3) << "copying removes nothing";

    buffer.Skip(2);
    EXPECT_EQ(buffer.Size(), 1);
    EXPECT_EQ(buffer.Get(), 3);
    buffer.Put(9);
    // Skipping more than the buffer holds empties it without an error.
    buffer.Skip(10);
    EXPECT_EQ(buffer.Size(), 0);
}

TEST(CircleBufferQueue, GrowingAWrappedBufferKeepsTheOrder)
{
    CircleBuffer<int> buffer(4);
    buffer.Put(std::vector<int>{1, 2, 3, 4});
    buffer.Get();
    buffer.Get();
    // The slots now hold 5, 2, 3, 4 with the oldest at slot 2, and slot 1 is free. Growing must
    // copy the elements in logical order; copying the slots as they lie would put 5 ahead of 3.
    buffer.Put(5); // head in the middle, tail wrapped
    buffer.SetCapacity(6);
    EXPECT_EQ(buffer.Capacity(), 6);
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{3, 4, 5}));
    buffer.Put(6);
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{3, 4, 5, 6}));
    buffer.SetCapacity(2);
    EXPECT_EQ(buffer.Capacity(), 6) << "below the size is ignored";
    // Shrinking to exactly the current size is allowed and loses nothing.
    buffer.SetCapacity(4);
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{3, 4, 5, 6}));
    buffer.Put(7);
    EXPECT_EQ(buffer.Size(), 4) << "full at the new capacity";
}

TEST(CircleBufferQueue, OverflowOverwritesTheOldestAndCapacityZeroHoldsNothing)
{
    CircleBuffer<int> buffer(3, true);
    buffer.Put(std::vector<int>{1, 2, 3});
    buffer.Put(4);
    EXPECT_EQ(buffer.ToArray(), (std::vector<int>{2, 3, 4}));
    // Four elements go into three slots: all count as put, but 5 is overwritten by 8, leaving 6, 7
    // and 8.
    EXPECT_EQ(buffer.Put(std::vector<int>{5, 6, 7, 8}), 4);
    EXPECT_EQ(buffer.Get(), 6) << "reads stay oldest first after overwriting";
    EXPECT_EQ(buffer.Get(), 7);
    EXPECT_EQ(buffer.Get(), 8);

    // Overwriting is allowed here, but there is no slot to overwrite, so puts store nothing and a
    // read gives the default.
    CircleBuffer<int> none(0, true);
    none.Put(1);
    EXPECT_EQ(none.Put(std::vector<int>{1, 2}), 0);
    EXPECT_EQ(none.Size(), 0);
    EXPECT_EQ(none.Get(), 0);
}

TEST(CircleBufferQueue, SyncRootIsOneObjectUnderConcurrentFirstRequests)
{
    CircleBuffer<int> buffer(1);
    std::mutex* seen[8] = {};
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&buffer, &slot] { slot = &buffer.SyncRoot(); });
    for (auto& t : threads)
        t.join();
    for (std::mutex* m : seen)
        EXPECT_EQ(m, seen[0]);
    EXPECT_FALSE(buffer.IsSynchronized());
}

TEST(CircularBufferList, KeepsTheMostRecentElements)
{
    CircularBuffer<int> buffer(3);
    for (int v : {1, 2, 3, 4})
        buffer.Add(v);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer.IndexOf(4), 2);
    EXPECT_EQ(buffer.IndexOf(1), -1);
    EXPECT_THROW(buffer[3], std::out_of_range);

    // The buffer holds 2, 3, 4. Inserting at the front shifts them back and pushes out 4, whereas
    // Add would push out the oldest.
    buffer.Insert(0, 9);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{9, 2, 3})) << "full: the newest is lost";
    // Does not overwrite index 1: 7 goes in before 2, and 3 falls off the end.
    buffer.Set(1, 7);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{9, 7, 2})) << "setting inserts";
    buffer.Insert(2, 5);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{9, 7, 5})) << "at capacity - 1 replaces the newest";
    // Index 3 equals the count and acts like Add, so this time the oldest element, 9, is lost.
    buffer.Insert(3, 6);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{7, 5, 6})) << "at the count it adds";
    // One past the count would leave a gap, so it is refused.
    EXPECT_THROW(buffer.Insert(4, 0), std::out_of_range);

    std::vector<int> out(4, 0);
    buffer.CopyTo(std::span<int>(out), 1);
    EXPECT_EQ(out, (std::vector<int>{0, 7, 5, 6}));
    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    buffer.Add(1);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{1}));
}

TEST(CircularBufferList, RemovalShiftsLaterElementsAndInsertionGrowsWhenNotFull)
{
    CircularBuffer<int> buffer(5);
    for (int v : {1, 2, 3})
        buffer.Add(v);
    buffer.RemoveAt(1);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{1, 3}));
    buffer.Add(4);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{1, 3, 4}));
    // Three of five slots are in use, so the insertion makes room by shifting 3 and 4 and loses
    // nothing.
    buffer.Insert(1, 8);
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{1, 8, 3, 4}));
    EXPECT_TRUE(buffer.Remove(3));
    EXPECT_FALSE(buffer.Remove(42));
    EXPECT_EQ(Enumerate(buffer), (std::vector<int>{1, 8, 4}));
    EXPECT_THROW(buffer.RemoveAt(3), std::out_of_range);

    // Wrapped past the end of the slots several times.
    CircularBuffer<int> wrapped(3);
    for (int v = 0; v < 10; ++v)
        wrapped.Add(v);
    // After ten adds the buffer holds 7, 8, 9. Removing 7 frees a slot, so the insertion at the
    // front pushes nothing out.
    wrapped.RemoveAt(0);
    wrapped.Insert(0, 100);
    EXPECT_EQ(Enumerate(wrapped), (std::vector<int>{100, 8, 9}));
}

TEST(CircularBufferList, EnumerationDetectsChangesAndConstructionChecksTheCapacity)
{
    CircularBuffer<int> buffer(4);
    buffer.Add(1);
    buffer.Add(2);
    // The Add itself succeeds and the exception comes when the loop moves on. The buffer therefore
    // holds 1, 2, 3 afterwards, which the next loop relies on.
    EXPECT_THROW(
        {
            for (int v : buffer)
                if (v == 1)
                    buffer.Add(3);
        },
        std::logic_error);

    int steps = 0;
    for (int v : buffer)
    {
        ++steps;
        if (v == 1)
        {
            // The higher index goes first; after removing index 1, index 2 would no longer exist.
            // One element is left, so the next step index 1 equals the count. That end check wins
            // over the check for changes, and nothing is thrown.
            buffer.RemoveAt(2);
            buffer.RemoveAt(1);
        }
    }
    EXPECT_EQ(steps, 1) << "the count fell to the step index: ends quietly";

    try
    {
        // A capacity of 0 must throw in the constructor, before FAIL is reached.
        CircularBuffer<int> zero(0);
        FAIL() << "no error";
    }
    catch (const ArgumentException& e)
    {
        EXPECT_EQ(e.message(), "Must be greater than zero");
        EXPECT_EQ(e.paramName(), "capacity");
    }
}
