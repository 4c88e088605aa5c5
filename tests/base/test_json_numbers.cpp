/*
 * Pins down four small helpers by calling each with literal inputs: a JSON dump that survives bad
 * UTF-8, a 32-bit hash, a saturating double-to-int conversion and a limit on bracket nesting. The
 * tests share no state, so they can run in any order. Where the JSON library has its own answer,
 * the dump is compared with it directly.
 */
#include "base/Fnv.h"
#include "base/Json.h"
#include "base/JsonDepth.h"
#include "base/NumberCast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

TEST(JsonDump, WritesBadUtf8AsReplacementInsteadOfThrowing)
{
    // The literal is split after \xFF because a hex escape swallows every hex digit behind it, and
    // b is one.
    const nlohmann::json value = {{"name", std::string("a\xFF" "b")}};
    EXPECT_THROW((void)value.dump(), nlohmann::json::type_error) << "what the plain dump does";
    EXPECT_EQ(Json::Dump(value), "{\"name\":\"a\xEF\xBF\xBD" "b\"}");
    const nlohmann::ordered_json ordered = {{"z", 1}, {"a", std::string("\xC3")}};
    EXPECT_EQ(Json::Dump(ordered), "{\"z\":1,\"a\":\"\xEF\xBF\xBD\"}");
}

TEST(JsonDump, IndentsLikeTheLibraryAndKeepsNonAsciiText)
{
    const nlohmann::ordered_json value = {{"k", "caf\xC3\xA9"}, {"n", {1, 2}}};
    EXPECT_EQ(Json::Dump(value), value.dump());
    EXPECT_EQ(Json::Dump(value, 1, '\t'), value.dump(1, '\t'));
    EXPECT_EQ(Json::Dump(value, 2), "{\n  \"k\": \"caf\xC3\xA9\",\n  \"n\": [\n    1,\n    2\n  ]\n}");
}

TEST(Fnv, IsFnv1aOfTheBytes)
{
    static_assert(Fnv::Hash32("") == 2166136261u);
    EXPECT_EQ(Fnv::Hash32("a"), 0xE40C292Cu);
    EXPECT_EQ(Fnv::Hash32("foobar"), 0xBF9CF968u);
    // One round by hand: xor the byte into the start value, then multiply. A sign-extended 0xFF
    // would xor in 0xFFFFFFFF and give another hash.
    EXPECT_EQ(Fnv::Hash32("\xFF"), (2166136261u ^ 0xFFu) * 16777619u) << "bytes count as unsigned";
}

TEST(SaturatingToInt32, TruncatesAndSaturatesWithoutUndefinedBehaviour)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(SaturatingToInt32(2.9), 2);
    EXPECT_EQ(SaturatingToInt32(-2.9), -2);
    EXPECT_EQ(SaturatingToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(SaturatingToInt32(1e300), kMax);
    EXPECT_EQ(SaturatingToInt32(-1e300), kMin);
    EXPECT_EQ(SaturatingToInt32(std::numeric_limits<double>::infinity()), kMax);
    EXPECT_EQ(SaturatingToInt32(2147483647.5), kMax);
    EXPECT_EQ(SaturatingToInt32(-2147483648.5), kMin);
    EXPECT_EQ(SaturatingToInt32(2147483646.0), 2147483646);
}

TEST(JsonDepth, CountsOnlyBracketsOutsideStrings)
{
    struct Case
    {
        const char* text;
        size_t limit;
        bool within;
    };
    // Nesting counts, not the number of brackets, so "[1],[2],[3]" fits a limit of 1. An escaped
    // quote does not end a string, and the surplus closers in "]]]][" must not use up or wrap the
    // depth.
    const Case cases[] = {
        {"", 0, true},
        {"1", 0, true},
        {"[]", 0, false},
        {"[[{}]]", 3, true},
        {"[[{}]]", 2, false},
        {"[1],[2],[3]", 1, true},
        {"\"[[[[\"", 0, true},
        {"[\"\\\"[[\"]", 1, true},
        {"]]]][", 1, true},
        {"[[", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonDepth::Within(c.text, c.limit), c.within) << c.text << " at " << c.limit;
}
