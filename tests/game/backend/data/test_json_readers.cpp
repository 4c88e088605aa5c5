/*
 * Checks how two layers of JSON readers treat good, absent, null and wrong-kind values. The
 * PlayFabUtils tests turn a text into a document and read members whose JSON kind must match; the
 * ksPlayFabUtils tests read numbers, booleans, colours and dates that arrive as text. Larger sets
 * of cases sit in tables or key lists, and a loop reads one member per row and compares it with
 * the expected result. Only the date test builds an Engine, because local time depends on the
 * clock's offset.
 */
#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/core/types/FormatError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using nlohmann::json;

namespace
{
// Uses the library's own throwing parser, so a typing error in a test document stops the test
// instead of passing for a result of the readers.
json Doc(const char* i_Text) { return json::parse(i_Text); }
}

TEST(PlayFabUtils, DeserializeObjectChecksTextAndKind)
{
    // A null text and an absent one both mean "no document" and give nothing, while malformed text
    // throws, so a caller can tell the two apart.
    EXPECT_EQ(PlayFabUtils::DeserializeObject("null"), std::nullopt);
    EXPECT_EQ(PlayFabUtils::DeserializeObject(std::optional<std::string>{}), std::nullopt);
    EXPECT_EQ(PlayFabUtils::DeserializeObject(R"({"a":1})"), json({{"a", 1}}));
    // Without the second argument an object is expected: the same "[1]" is accepted here and
    // throws in the loop below.
    EXPECT_EQ(PlayFabUtils::DeserializeObject("[1]", JsonKind::Array), json::array({1}));
    for (const char* bad : {"[1]", "{", "", "\"text\"", "{\"a\":1} trailing", "{\"s\":\"\xFF\"}"})
        EXPECT_THROW(PlayFabUtils::DeserializeObject(bad), JsonReadError) << bad;
    EXPECT_THROW(PlayFabUtils::DeserializeObject("{}", JsonKind::Array), JsonReadError);
    // A colour (or any member) nested past 64 levels is malformed: reading it would print it recursively.
    const auto nested = [](size_t i_Levels) { return R"({"c":)" + std::string(i_Levels - 1, '[') + std::string(i_Levels - 1, ']') + "}"; };
    // The object is one level and the arrays add i_Levels - 1 more, so 64 means 63 arrays and sits
    // exactly on the limit.
    EXPECT_TRUE(PlayFabUtils::DeserializeObject(nested(64)));
    EXPECT_THROW(PlayFabUtils::DeserializeObject(nested(65)), JsonReadError);
    EXPECT_THROW(PlayFabUtils::DeserializeObject(nested(100000)), JsonReadError);
    EXPECT_TRUE(PlayFabUtils::DeserializeObject(R"({"c":")" + std::string(100000, '[') + R"("})")) << "brackets in a text are text";

    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is 2^64 -
    // 1, past the signed range. A round trip through either type would change them.
    const json round = Doc(R"({"big":9007199254740993,"u":18446744073709551615,"f":0.1,"s":"é"})");
    EXPECT_EQ(PlayFabUtils::DeserializeObject(PlayFabUtils::SerializeObject(round)), round);
}

TEST(PlayFabUtils, MemberReadersReportWrongKindsEachTheirWay)
{
    // The integers mark the 32-bit limits: "min" is the smallest int32, "big" is past 2147483647,
    // and "u" fits only an unsigned 64-bit number. 7.0 parses as a floating-point value, so it is
    // the wrong kind although it is whole.
    const json doc = Doc(R"({"n":7,"s7":"7","f":7.0,"big":3000000000,"min":-2147483648,"u":18446744073709551615,
                            "b":true,"null":null,"s":"x","e":"","num":5,"a":[1],"o":{}})");
    struct IntCase
    {
        const char* key;
        bool found;
        int32_t value;
    };
    for (const IntCase& c : {IntCase{"n", true, 7}, IntCase{"min", true, INT32_MIN}, IntCase{"s7", false, 0},
                             IntCase{"f", false, 0}, IntCase{"b", false, 0}, IntCase{"null", false, 0},
                             IntCase{"a", false, 0}, IntCase{"missing", false, 0}})
    {
        // Starts at -1 so that a failed read must be seen to write 0; an untouched output would
        // fail the comparison.
        int32_t value = -1;
        EXPECT_EQ(PlayFabUtils::TryGetInt(doc, c.key, value), c.found) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
        EXPECT_EQ(PlayFabUtils::GetInt(doc, c.key), c.value) << c.key;
    }
    // An integer too large for 32 bits throws, unlike a wrong kind, which quietly reads as 0.
    EXPECT_THROW(PlayFabUtils::GetInt(doc, "big"), JsonReadError);
    EXPECT_THROW(PlayFabUtils::GetInt(doc, "u"), JsonReadError);
    // A bare nullptr also converts to a JSON null value; the cast makes sure a missing document is
    // what is tested.
    EXPECT_EQ(PlayFabUtils::GetInt(static_cast<const json*>(nullptr), "n"), 0);

    EXPECT_EQ(PlayFabUtils::GetString(doc, "s"), "x");
    EXPECT_EQ(PlayFabUtils::GetString(doc, "e"), "");
    // A missing member reads as "", but one present as a number or null gives nothing.
    EXPECT_EQ(PlayFabUtils::GetString(doc, "missing"), "");
    EXPECT_EQ(PlayFabUtils::GetString(doc, "num"), std::nullopt) << "a number gives nothing, not its digits";
    EXPECT_EQ(PlayFabUtils::GetString(doc, "null"), std::nullopt);
    EXPECT_EQ(PlayFabUtils::GetString(static_cast<const json*>(nullptr), "s"), "");
    std::optional<std::string> text;
    // The result says whether the member is there, not whether it is a string: "num" gives true
    // although GetString finds no text in it.
    EXPECT_FALSE(PlayFabUtils::TryGetString(doc, "missing", text));
    EXPECT_TRUE(PlayFabUtils::TryGetString(doc, "num", text));

    // Comparing addresses shows that the reader points into the document instead of copying, so
    // the pointer is good only while the document lives.
    EXPECT_EQ(PlayFabUtils::ReadJsonArray(doc, "a"), &doc["a"]);
    EXPECT_EQ(PlayFabUtils::ReadJsonArray(doc, "null"), nullptr);
    EXPECT_EQ(PlayFabUtils::ReadJsonArray(doc, "missing"), nullptr);
    EXPECT_THROW(PlayFabUtils::ReadJsonArray(doc, "o"), JsonReadError);
    EXPECT_EQ(PlayFabUtils::ReadJsonObject(doc, "o"), &doc["o"]);
    EXPECT_THROW(PlayFabUtils::ReadJsonObject(doc, "a"), JsonReadError);
    EXPECT_THROW(PlayFabUtils::ReadJsonObject(doc, "s"), JsonReadError);

    // ordered_json is a separate type from json, so these calls show that the readers take both.
    const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(R"({"n":3,"a":[]})");
    EXPECT_EQ(PlayFabUtils::GetInt(ordered, "n"), 3);
    EXPECT_NE(PlayFabUtils::ReadJsonArray(ordered, "a"), nullptr);
}

TEST(ksPlayFabUtils, NumbersAndBooleansArriveAsText)
{
    struct Case
    {
        json value;
        int32_t asInt;
        float asFloat;
        bool asBool;
    };
    // Whole numbers are strict: spaces around and one sign are accepted, but a point, a comma or
    // an overflow gives 0. Floats are looser: commas are dropped, so "8,5" becomes 85, and
    // brackets or a trailing minus negate. Booleans ignore case and outer spaces, yet "1" is not
    // true. One literal is in two pieces because a hex escape would swallow the digits after it.
    const Case cases[] = {
        {" 42 ", 42, 42.0f, false},
        {"-7", -7, -7.0f, false},
        {"+7", 7, 7.0f, false},
        {"4.2", 0, 4.2f, false},
        {"1,000", 0, 1000.0f, false},
        {"8,5", 0, 85.0f, false},
        {"3000000000", 0, 3e9f, false},
        {"+-5", 0, 0.0f, false},
        {"0.5", 0, 0.5f, false},
        {"2.5e1", 0, 25.0f, false},
        {"(3.5)", 0, -3.5f, false},
        {"3.5-", 0, -3.5f, false},
        {"\xC2\xA4" "12", 0, 12.0f, false},
        {"abc", 0, 0.0f, false},
        {"", 0, 0.0f, false},
        {"TRUE", 0, 0.0f, true},
        {" false ", 0, 0.0f, false},
        {"yes", 0, 0.0f, false},
        {"1", 1, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        const json doc = {{"v", c.value}};
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(ksPlayFabUtils::ReadInt(doc, "v"), c.asInt);
        EXPECT_EQ(ksPlayFabUtils::ReadFloat(doc, "v"), c.asFloat);
        EXPECT_EQ(ksPlayFabUtils::ReadBool(doc, "v"), c.asBool);
        EXPECT_EQ(ksPlayFabUtils::ReadString(doc, "v"), c.value.get<std::string>());
    }
}

TEST(ksPlayFabUtils, MissingValuesAreNeutralAndWrongKindsThrow)
{
    const json doc = Doc(R"({"null":null,"num":42,"f":2.5,"t":true,"o":{},"a":[]})");
    // Null and missing are the same to these readers, whereas PlayFabUtils::GetString tells them
    // apart.
    for (const char* key : {"null", "missing"})
    {
        EXPECT_EQ(ksPlayFabUtils::ReadString(doc, key), "");
        EXPECT_EQ(ksPlayFabUtils::ReadInt(doc, key), 0);
        EXPECT_EQ(ksPlayFabUtils::ReadFloat(doc, key), 0.0f);
        EXPECT_FALSE(ksPlayFabUtils::ReadBool(doc, key));
        EXPECT_EQ(ksPlayFabUtils::ReadColor(doc, key), Color::white());
        EXPECT_EQ(ksPlayFabUtils::ReadDate(doc, key, true), DateTime::MinValue());
    }
    EXPECT_EQ(ksPlayFabUtils::ReadInt(static_cast<const json*>(nullptr), "num"), 0);

    // ReadFloat takes JSON numbers and booleans by value.
    EXPECT_EQ(ksPlayFabUtils::ReadFloat(doc, "f"), 2.5f);
    EXPECT_EQ(ksPlayFabUtils::ReadFloat(doc, "num"), 42.0f);
    EXPECT_EQ(ksPlayFabUtils::ReadFloat(doc, "t"), 1.0f);
    for (const char* key : {"o", "a"})
        EXPECT_THROW(ksPlayFabUtils::ReadFloat(doc, key), JsonReadError) << key;

    // The number and boolean keys that ReadFloat accepts above are refused here, since these
    // readers want a text. ReadColor is not in the list because it also takes a number, as the
    // next test shows.
    for (const char* key : {"num", "f", "t", "o", "a"})
    {
        SCOPED_TRACE(key);
        EXPECT_THROW(ksPlayFabUtils::ReadString(doc, key), JsonReadError);
        EXPECT_THROW(ksPlayFabUtils::ReadInt(doc, key), JsonReadError);
        EXPECT_THROW(ksPlayFabUtils::ReadBool(doc, key), JsonReadError);
        EXPECT_THROW(ksPlayFabUtils::ReadDate(doc, key, true), JsonReadError);
    }
}

TEST(ksPlayFabUtils, ColoursFromTheValuesTextForm)
{
    const json doc = Doc(R"({"hex":"#FF8000","alpha":"FF800080","empty":"","short":"#FFF","bad":"#FF80ZZ",
                            "num":123456,"t":true})");
    // Hex 80 is 128, so FF8000 gives red 255/255, green 128/255 and blue 0.
    const Color orange{1, 128 / 255.0f, 0, 1};
    EXPECT_EQ(ksPlayFabUtils::ReadColor(doc, "hex"), orange);
    // The last pair of an eight-digit colour is not used: alpha stays 1 rather than 128/255. The
    // leading # is optional.
    EXPECT_EQ(ksPlayFabUtils::ReadColor(doc, "alpha"), orange);
    EXPECT_EQ(ksPlayFabUtils::ReadColor(doc, "empty"), Color::white());
    // The number is read through its decimal digits as if they were hex: 123456 splits into 12, 34
    // and 56, so red is 18/255.
    EXPECT_EQ(ksPlayFabUtils::ReadColor(doc, "num"), (Color{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}));
    for (const char* key : {"short", "bad", "t"})
        EXPECT_THROW(ksPlayFabUtils::ReadColor(doc, key), FormatError) << key;
}

TEST(ksPlayFabUtils, DatesMeanTheSameInstantOnEveryMachine)
{
    // Declared before the engine, which is given its address, so it is destroyed after it. The
    // offset puts local time two hours ahead of UTC.
    ManualClock clock;
    clock.SetLocalOffsetMinutes(120);
    Engine engine{Engine::Config{&clock}};

    const DateTime evening = DateTime::FromCivil(2021, 3, 1, 18, 0, 0);
    struct Case
    {
        const char* text;
        bool toUniversal;
        DateTime expected;
        DateTimeKind kind;
    };
    // The first three texts name one instant: 20:00 less two hours and 13:30 plus four and a half
    // are both 18:00 UTC. A text without a zone counts as UTC whatever the flag says. With a zone
    // and no conversion to universal time, 18:00 UTC becomes 20:00 local. Unreadable texts, the
    // month-first form and 29 February of a non-leap year give the minimum date instead of
    // throwing.
    const Case cases[] = {
        {"2021-03-01T18:00:00Z", true, evening, DateTimeKind::Utc},
        {"2021-03-01T20:00:00+02:00", true, evening, DateTimeKind::Utc},
        {"2021-03-01T13:30:00-0430", true, evening, DateTimeKind::Utc},
        {"2021-03-01T18:00:00", true, evening, DateTimeKind::Utc},
        {"2021-03-01T18:00:00", false, evening, DateTimeKind::Utc},
        {"2021-03-01T18:00:00Z", false, DateTime::FromCivil(2021, 3, 1, 20, 0, 0), DateTimeKind::Local},
        {"", true, DateTime::MinValue(), DateTimeKind::Utc},
        {"not a date", true, DateTime::MinValue(), DateTimeKind::Utc},
        {"03/01/2021 18:00:00", true, DateTime::MinValue(), DateTimeKind::Utc},
        {"2021-02-29T00:00:00Z", true, DateTime::MinValue(), DateTimeKind::Utc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const DateTime read = ksPlayFabUtils::ReadDate(json{{"d", c.text}}, "d", c.toUniversal);
        EXPECT_EQ(read.ticks, c.expected.ticks);
        EXPECT_EQ(read.kind, c.kind);
    }
}
