/*
 * Feeds ISO date texts to the parser, checking ticks and the zone flag, then checks formatted text
 * and that it parses back. Texts with a zone are converted to UTC; those without keep their clock
 * reading and report hasZone as false.
 */
#include "engine/time/DateTimeFormat.h"

#include <gtest/gtest.h>

TEST(DateTimeFormat, ParsesIsoFormsAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        DateTime expected;
        bool hasZone;
    };
    // Seven fraction digits are whole ticks; further ones are cut, not rounded, so .123456789
    // gives 1234567. With +01 an hour is taken off: 00:30 on 1 March becomes 23:30 on 28 February.
    const Case good[] = {
        {"2021-03-01", DateTime::FromCivil(2021, 3, 1), false},
        {"2021-03-01T18:05", DateTime::FromCivil(2021, 3, 1, 18, 5), false},
        {" 2021-03-01 18:05:09 ", DateTime::FromCivil(2021, 3, 1, 18, 5, 9), false},
        {"2021-03-01T18:05:09.1234567Z", DateTime::FromCivil(2021, 3, 1, 18, 5, 9).AddTicks(1234567), true},
        {"2021-03-01T18:05:09.123456789Z", DateTime::FromCivil(2021, 3, 1, 18, 5, 9).AddTicks(1234567), true},
        {"2021-03-01T00:30:00+01", DateTime::FromCivil(2021, 2, 28, 23, 30), true},
        {"2024-02-29T12:00:00z", DateTime::FromCivil(2024, 2, 29, 12), true},
        {"0001-01-01T00:00:00Z", DateTime::MinValue(), true},
    };
    for (const Case& c : good)
    {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTimeFormat::ParseIso(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->utc.ticks, c.expected.ticks);
        EXPECT_EQ(parsed->hasZone, c.hasZone);
    }
    // The year 0001 text is well formed, but its offset would put it an hour before the smallest
    // DateTime.
    for (const char* bad : {"", "2021-3-1", "2021-13-01", "2023-02-29", "2021-03-01T24:00", "2021-03-01T18:00:60",
                            "2021-03-01T18:00:00.", "2021-03-01T18:00:00+15:00", "2021-03-01T18:00:00+01:", "2021-03-01X",
                            "2021-03-01T18:00:00Z junk", "0001-01-01T00:00:00+01:00", "1,5"})
        EXPECT_FALSE(DateTimeFormat::ParseIso(bad)) << bad;
}

TEST(DateTimeFormat, FormatReadsBack)
{
    EXPECT_EQ(DateTimeFormat::FormatIso(DateTime::FromCivil(2021, 3, 1, 18)), "2021-03-01T18:00:00Z");
    EXPECT_EQ(DateTimeFormat::FormatIso(DateTime::FromCivil(2021, 3, 1, 18, 0, 0, 250)), "2021-03-01T18:00:00.25Z");
    EXPECT_EQ(DateTimeFormat::FormatIso(DateTime::FromCivil(2021, 3, 1, 18, 0, 0, 0, DateTimeKind::Local)), "2021-03-01T18:00:00");
    // One tick past the second is .0000001, so all seven digits must be written to read back
    // equal.
    const DateTime odd = DateTime::FromCivil(1999, 12, 31, 23, 59, 59).AddTicks(1);
    EXPECT_EQ(DateTimeFormat::ParseIso(DateTimeFormat::FormatIso(odd))->utc.ticks, odd.ticks);
}
