/*
 * Pins down small stateless helpers for texts, times and types by exact input and output. The edge
 * cases matter most: null and empty texts, absent markers, halves in rounding and types that were
 * never registered. The type lookup alone depends on setup, namely the registrations made at
 * namespace scope before the tests run.
 */
#include "game/core/text/StringUtils.h"
#include "game/core/text/SubstringExtensions.h"
#include "game/core/types/TimeUtils.h"
#include "game/core/types/TypeUtils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(StringUtils, OnlyTheTwoPlaceholdersAreNullOrEmpty)
{
    EXPECT_TRUE(StringUtils::IsNullOrEmpty("NULL"));
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(""));
    EXPECT_TRUE(StringUtils::IsNullOrEmpty(std::string("NULL")));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty("null"));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(" "));
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(StringUtils::s_INVALID));
    // The cast selects the const char* form; a null pointer has to be caught before its text is
    // compared.
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(static_cast<const char*>(nullptr))) << "a missing text is not a placeholder";
    EXPECT_FALSE(StringUtils::IsNullOrEmpty(std::optional<std::string>{}));
    EXPECT_EQ(StringUtils::s_INVALID, "a32bfd9e");
    // One text is a literal and the other is put together at run time, so the hash must depend on
    // the characters and not on the address.
    EXPECT_EQ(StringUtils::GetHashCode("abc"), StringUtils::GetHashCode(std::string("ab") + "c"));
    EXPECT_NE(StringUtils::GetHashCode("abc"), StringUtils::GetHashCode("abd"));
}

TEST(StringUtils, TrimmingRepeatsAndAnEmptyMarkerLeavesTheText)
{
    // The marker is removed as often as it repeats: "ab" goes three times here, and "aa" goes
    // twice from "aaaa" below.
    EXPECT_EQ(StringUtils::TrimStart("abababc", "ab"), "c");
    EXPECT_EQ(StringUtils::TrimStart("xxabc", "x"), "abc");
    EXPECT_EQ(StringUtils::TrimEnd("abc..", "."), "abc");
    EXPECT_EQ(StringUtils::TrimEnd("  abc  ", "x"), "  abc  ");
    // An empty marker matches at any position, so trimming until nothing matches would never end
    // without a rule for it.
    EXPECT_EQ(StringUtils::TrimStart("abc", ""), "abc");
    EXPECT_EQ(StringUtils::TrimEnd("abc", ""), "abc");
    EXPECT_EQ(StringUtils::TrimEnd("aaaa", "aa"), "");
}

TEST(SubstringExtensions, CutOutsAroundMarkers)
{
    struct Case
    {
        const char* value;
        std::string expected;
    };
    // After cuts at the last marker, so "a_b_c" gives "c", while Before cuts at the first and
    // gives "a". Without a marker both give an empty text.
    for (const Case& c : {Case{"ab_12", "12"}, Case{"a_b_c", "c"}, Case{"abc_", ""}, Case{"abc", ""}})
        EXPECT_EQ(SubstringExtensions::After(c.value, "_"), c.expected) << c.value;
    for (const Case& c : {Case{"a_b_c", "a"}, Case{"_abc", ""}, Case{"abc", ""}})
        EXPECT_EQ(SubstringExtensions::Before(c.value, "_"), c.expected) << c.value;
    // Between runs from the first opening marker to the last closing one. A missing marker, or a
    // closing one that comes first, gives an empty text.
    for (const Case& c : {Case{"[x][y]", "x][y"}, Case{"a]b[c", ""}, Case{"[]", ""}, Case{"[x", ""}, Case{"x]", ""}})
        EXPECT_EQ(SubstringExtensions::Between(c.value, "[", "]"), c.expected) << c.value;
    EXPECT_EQ(SubstringExtensions::Between("<<a>>", "<<", ">>"), "a");
}

TEST(TimeUtils, MinuteSecondTextsAndWholeSeconds)
{
    // The fraction is dropped, not rounded: 125.7 becomes 125 seconds, which is 2 minutes and 5
    // seconds. The last flag pads the seconds to two digits.
    EXPECT_EQ(TimeUtils::TimeToString(125.7, true, true), "02:05");
    EXPECT_EQ(TimeUtils::TimeToString(125.7, false, false), "2:5");
    EXPECT_EQ(TimeUtils::TimeToString(59.99f, true, true), "00:59");
    EXPECT_EQ(TimeUtils::TimeToString(0.0, true, true), "00:00");
    EXPECT_EQ(TimeUtils::TimeToString(600.0, false, true), "10:00");
    EXPECT_EQ(TimeUtils::TimeToString(9.99f, false, false), "0:9");
    EXPECT_EQ(TimeUtils::TimeToString(3725.0, true, true), "62:05") << "no hour field";

    // Cuts toward zero; rounding down would turn -12.9 into -13.
    EXPECT_EQ(TimeUtils::RoundTime(12.9), 12.0);
    EXPECT_EQ(TimeUtils::RoundTime(-12.9), -12.0);
    // Halves go to the even second, so 2.5 gives 2 and 3.5 gives 4. CheckSeconds is true when the
    // two times round to different seconds: 2.4 and 2.5 both give 2, but 3.4 and 3.5 give 3 and 4.
    EXPECT_EQ(TimeUtils::GetRoundedSecond(2.5f), 2);
    EXPECT_EQ(TimeUtils::GetRoundedSecond(3.5f), 4);
    EXPECT_TRUE(TimeUtils::CheckSeconds(1.4f, 1.6f));
    EXPECT_FALSE(TimeUtils::CheckSeconds(2.4f, 2.5f));
    EXPECT_TRUE(TimeUtils::CheckSeconds(3.4f, 3.5f));
}

namespace
{
struct Animal
{
    virtual ~Animal() = default;
};
struct Dog : Animal
{
};
struct Puppy : Dog
{
};
struct Cat : Animal
{
};
struct Rock
{
};
struct Unlisted
{
};
// The order of these lines is the order of the expected lists. Puppy names only Dog as its base,
// so finding it under Animal requires following the chain of bases.
KS_REGISTER_TYPE(Animal);
KS_REGISTER_TYPE(Dog, Animal);
KS_REGISTER_TYPE(Rock);
KS_REGISTER_TYPE(Puppy, Dog);
KS_REGISTER_TYPE(Cat, Animal);
}

TEST(TypeUtils, DerivedTypesInRegistrationOrderWithoutTheTypeItself)
{
    using List = std::vector<std::type_index>;
    EXPECT_EQ(TypeUtils::GetAllDerivedType<Animal>(), (List{typeid(Dog), typeid(Puppy), typeid(Cat)}));
    EXPECT_EQ(TypeUtils::GetAllDerivedType<Dog>(), (List{typeid(Puppy)}));
    // A registered type with nothing below it gives an empty list, while an unregistered one gives
    // no list at all.
    EXPECT_EQ(TypeUtils::GetAllDerivedType<Rock>(), List{});
    EXPECT_EQ(TypeUtils::GetAllDerivedType<Unlisted>(), std::nullopt);
}
