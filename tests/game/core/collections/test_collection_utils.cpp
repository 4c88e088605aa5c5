/*
 * Checks helpers for arrays and lists: sums, flag counts, searches, copies, shuffles, a stable
 * sort, and access by index or from the ends. Most cases pair normal input with an empty, missing
 * or out-of-range one, where the helpers answer with an empty or zero value. The shuffle is the
 * exception, because it throws when it needs a random source and gets none. ScriptedRandom stands
 * in for that source, so the exact swaps can be predicted and the requested bounds inspected.
 */
#include "game/core/collections/ArrayUtils.h"
#include "game/core/types/CSharpUtils.h"
#include "game/core/collections/CollectionsUtilities.h"
#include "game/core/collections/CollectionsUtils.h"
#include "game/core/collections/ListExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Hands out scripted draws and records the bounds it was asked for.
class ScriptedRandom : public ShuffleRandom
{
public:
    explicit ScriptedRandom(std::deque<int> i_Draws) : m_Draws(std::move(i_Draws)) {}
    int Next(int i_MaxExclusive) override
    {
        bounds.push_back(i_MaxExclusive);
        // The script must hold at least as many draws as the shuffle asks for, since front on an
        // empty deque is undefined.
        const int draw = m_Draws.front();
        m_Draws.pop_front();
        return draw;
    }
    std::vector<int> bounds;

private:
    std::deque<int> m_Draws;
};
}

TEST(ArrayUtils, SumsCountsAndZeroes)
{
    const std::vector<float> scores{0.1f, 0.2f, 0.3f};
    // Float addition rounds after each step, so the expected sum is built in the same order,
    // starting from 0. That allows an exact comparison.
    float expected = 0.0f;
    expected += 0.1f;
    expected += 0.2f;
    expected += 0.3f;
    EXPECT_EQ(ArrayUtils::Sum(scores), expected);
    EXPECT_EQ(ArrayUtils::Sum(std::span<const float>{}), 0.0f);
    // The int sum wraps on overflow: the maximum plus 1 becomes the minimum.
    EXPECT_EQ(ArrayUtils::Sum(std::vector<int>{INT_MAX, 1}), INT_MIN);
    EXPECT_EQ(ArrayUtils::Sum(std::vector<int>{}), 0);

    // vector<bool> packs its flags into bits and can't be viewed as a span of bool, unlike the
    // plain array below. Both forms have to work.
    std::vector<bool> hits{true, false, true};
    bool perfect[] = {false, true};
    EXPECT_EQ(ArrayUtils::CountFlags(hits), 2);
    EXPECT_EQ(ArrayUtils::CountFlags(perfect), 1);
    ArrayUtils::Zero(hits);
    ArrayUtils::Zero(perfect);
    EXPECT_EQ(ArrayUtils::CountFlags(hits), 0);
    EXPECT_EQ(ArrayUtils::CountFlags(perfect), 0);

    std::vector<float> rounds{1.5f, -2.0f};
    std::vector<int> empty;
    ArrayUtils::Zero(rounds);
    ArrayUtils::Zero(empty);
    EXPECT_EQ(rounds, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(empty.empty());
}

TEST(CollectionsUtilities, ContainsStopsAtTheFirstHitAndRereadsTheCount)
{
    int tests = 0;
    const std::vector<int> none;
    // The comma operator counts the call and then returns true, so a single call would show up
    // both in the result and in the count.
    EXPECT_FALSE(CollectionsUtilities::Contains(none, [&](int) { return ++tests, true; }));
    EXPECT_EQ(tests, 0);

    std::vector<int> values{1, 2, 3, 4};
    EXPECT_TRUE(CollectionsUtilities::Contains(values, [&](int v) { return ++tests, v == 2; }));
    // The value 1 misses and 2 hits; 3 and 4 are not tested.
    EXPECT_EQ(tests, 2);
    // A predicate that shrinks the list never reads past the new end.
    tests = 0;
    // The list starts with four values. The test at index 0 leaves three and the one at index 1
    // leaves two, so index 2 is past the end and the loop stops after two tests.
    EXPECT_FALSE(CollectionsUtilities::Contains(values, [&](int) { values.pop_back(); return ++tests, false; }));
    EXPECT_EQ(tests, 2);
}

TEST(CollectionsUtilities, CreateListAndArrayCopyInOrderAndToleratesAMissingArray)
{
    const std::vector<std::string> source{"a", "b"};
    EXPECT_EQ(CollectionsUtilities::CreateList({1, 2, 3}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CollectionsUtilities::CreateList(&source), source);
    // The cast gives the template an element type to deduce, which a plain nullptr can't. A
    // missing array yields an empty list.
    EXPECT_TRUE(CollectionsUtilities::CreateList(static_cast<const std::vector<int>*>(nullptr)).empty());
    EXPECT_EQ(CollectionsUtilities::CreateArray(&source), source);
    EXPECT_TRUE(CollectionsUtilities::CreateArray(static_cast<const std::vector<int>*>(nullptr)).empty());
}

TEST(CollectionsUtilities, ShuffleDrawsOncePerPositionFromTheEnd)
{
    std::vector<char> list{'a', 'b', 'c', 'd'};
    // Three draws are enough for four elements, since the first position has nothing left to swap
    // with. The requested bounds fall from 4 to 2, and each draw must be below its bound.
    ScriptedRandom random({1, 0, 1});
    CollectionsUtilities::InternalShuffle(list, &random);
    EXPECT_EQ(random.bounds, (std::vector<int>{4, 3, 2}));
    // swap(1,3): a d c b; swap(0,2): c d a b; swap(1,1): unchanged.
    EXPECT_EQ(list, (std::vector<char>{'c', 'd', 'a', 'b'}));

    std::vector<char> single{'x'};
    ScriptedRandom unused({});
    // One element needs no swap, so neither the empty script nor the null source below is touched.
    CollectionsUtilities::InternalShuffle(single, &unused);
    CollectionsUtilities::InternalShuffle(single, static_cast<ShuffleRandom*>(nullptr));
    EXPECT_TRUE(unused.bounds.empty());
    EXPECT_EQ(single, std::vector<char>{'x'});
    // With four elements a draw is needed, and the null source is reported as an invalid argument.
    EXPECT_THROW(CollectionsUtilities::InternalShuffle(list, static_cast<ShuffleRandom*>(nullptr)), std::invalid_argument);
}

TEST(CollectionsUtilities, SameSeedSamePermutation)
{
    std::vector<int> first(20), second(20);
    for (int i = 0; i < 20; ++i)
        first[static_cast<size_t>(i)] = second[static_cast<size_t>(i)] = i;
    const std::vector<int> original = first;
    CollectionsUtilities::Shuffle(first, 1234);
    CollectionsUtilities::Shuffle(second, 1234);
    EXPECT_EQ(first, second);
    // The seed is fixed, so this does not depend on chance: 1234 has to give an order that differs
    // from the sorted one.
    EXPECT_NE(first, original);
    // Without a seed the order can't be predicted. The test only checks that no element is lost or
    // duplicated.
    CollectionsUtilities::Shuffle(second);
    EXPECT_TRUE(std::is_permutation(second.begin(), second.end(), original.begin()));
}

TEST(CollectionsUtils, InsertionSortIsStableAndToleratesMissingInput)
{
    using Pair = std::pair<int, char>;
    // The letters mark the original order among equal numbers. A stable sort must leave y before v
    // and x before z, although the comparison looks at the numbers alone.
    std::vector<Pair> list{{1, 'x'}, {0, 'y'}, {1, 'z'}, {-1, 'w'}, {0, 'v'}};
    const auto byFirst = [](const Pair& a, const Pair& b) { return a.first - b.first; };
    CollectionsUtils::InsertionSort(list, byFirst);
    EXPECT_EQ(list, (std::vector<Pair>{{-1, 'w'}, {0, 'y'}, {0, 'v'}, {1, 'x'}, {1, 'z'}}));

    std::vector<int> untouched{3, 1, 2};
    // Without a comparison there is no order to apply, so the list stays as it was. A missing list
    // is ignored too.
    CollectionsUtils::InsertionSort(untouched, nullptr);
    CollectionsUtils::InsertionSort(static_cast<std::vector<int>*>(nullptr), [](const int&, const int&) { return 0; });
    EXPECT_EQ(untouched, (std::vector<int>{3, 1, 2}));
}

TEST(CSharpUtils, SwapExchangesValues)
{
    std::string a = "left", b = "right";
    CSharpUtils::Swap(a, b);
    EXPECT_EQ(a, "right");
    EXPECT_EQ(b, "left");
}

TEST(ListExtensions, IndexedAccessAnswersTheEmptyValueOutOfRange)
{
    const std::vector<std::string> list{"a", "b", "c"};
    const std::vector<std::string>* missing = nullptr;
    struct Case
    {
        int index;
        bool valid;
    };
    for (Case c : {Case{-1, false}, Case{0, true}, Case{2, true}, Case{3, false}})
    {
        SCOPED_TRACE(c.index);
        // The old text must be replaced even on failure, so a caller who ignores the return value
        // can't pick up a leftover.
        std::string out = "stale";
        EXPECT_EQ(ListExtensions::TryGetAt(list, c.index, out), c.valid);
        EXPECT_EQ(out, c.valid ? list[static_cast<size_t>(c.index)] : "");
        EXPECT_EQ(ListExtensions::GetAt(list, c.index), out);
        EXPECT_EQ(ListExtensions::IsValidIndex(list, c.index), c.valid);

        out = "stale";
        // A missing list behaves like an empty one, so even index 0 and index 2, valid above, now
        // fail.
        EXPECT_FALSE(ListExtensions::TryGetAt(missing, c.index, out));
        EXPECT_EQ(out, "");
        EXPECT_EQ(ListExtensions::GetAt(missing, c.index), "");
        EXPECT_FALSE(ListExtensions::IsValidIndex(missing, c.index));
    }
}

TEST(ListExtensions, EndsAndPop)
{
    std::vector<int> list{4, 5, 6};
    int out = -1;
    EXPECT_EQ(ListExtensions::GetFirst(list), 4);
    EXPECT_EQ(ListExtensions::GetLast(list), 6);
    EXPECT_TRUE(ListExtensions::TryGetFirst(list, out));
    EXPECT_EQ(out, 4);
    EXPECT_TRUE(ListExtensions::TryGetLast(list, out));
    EXPECT_EQ(out, 6);
    // Pop returns the last element and removes it. The getters before it leave the list unchanged,
    // which is why 6 is still there.
    EXPECT_EQ(ListExtensions::Pop(list), 6);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));

    std::vector<int> empty;
    // Reset before each failing call, to show that the call itself writes the 0.
    out = -1;
    EXPECT_TRUE(ListExtensions::IsEmpty(empty));
    EXPECT_EQ(ListExtensions::GetFirst(empty), 0);
    EXPECT_EQ(ListExtensions::GetLast(empty), 0);
    EXPECT_FALSE(ListExtensions::TryGetFirst(empty, out));
    EXPECT_EQ(out, 0);
    out = -1;
    EXPECT_FALSE(ListExtensions::TryGetLast(empty, out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(ListExtensions::Pop(empty), 0);
    EXPECT_TRUE(empty.empty());
}
