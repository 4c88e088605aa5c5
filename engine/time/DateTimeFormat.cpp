/*
 * Reads and writes ISO 8601 texts by hand, without the C locale's date functions. ParseIso moves
 * one position through the trimmed text with Digits and Take, checks each part's range, and then
 * subtracts the zone offset to get UTC. FormatIso builds the text from the calendar fields and
 * takes the fraction straight from the ticks.
 */
#include "engine/time/DateTimeFormat.h"

#include <cstdio>

namespace DateTimeFormat
{
namespace
{
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly i_Count digits at i_At.
bool Digits(std::string_view i_Text, size_t& io_At, size_t i_Count, int& o_Value)
{
    if (io_At + i_Count > i_Text.size())
        return false;
    int value = 0;
    for (size_t k = 0; k < i_Count; ++k)
    {
        const char c = i_Text[io_At + k];
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    // The position and the value change only after all digits have passed, so a failed read leaves
    // both as they were.
    io_At += i_Count;
    o_Value = value;
    return true;
}

bool Take(std::string_view i_Text, size_t& io_At, char i_Char)
{
    // Moves on only when the character matches, so callers can use it for a required separator as
    // well as to test for an optional one.
    if (io_At < i_Text.size() && i_Text[io_At] == i_Char)
    {
        ++io_At;
        return true;
    }
    return false;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table and must be 1 to 12; ParseIso tests the month first and relies
    // on the short-circuit of its condition.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}

std::optional<IsoDateTime> ParseIso(std::string_view i_Text)
{
    while (!i_Text.empty() && IsSpace(i_Text.front()))
        i_Text.remove_prefix(1);
    while (!i_Text.empty() && IsSpace(i_Text.back()))
        i_Text.remove_suffix(1);

    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
    if (!Digits(i_Text, at, 4, year) || !Take(i_Text, at, '-') || !Digits(i_Text, at, 2, month) || !Take(i_Text, at, '-') ||
        !Digits(i_Text, at, 2, day))
        return std::nullopt;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;

    if (at < i_Text.size() && (i_Text[at] == 'T' || i_Text[at] == 't' || i_Text[at] == ' '))
    {
        ++at;
        if (!Digits(i_Text, at, 2, hour) || !Take(i_Text, at, ':') || !Digits(i_Text, at, 2, minute))
            return std::nullopt;
        if (Take(i_Text, at, ':'))
        {
            if (!Digits(i_Text, at, 2, second))
                return std::nullopt;
            if (Take(i_Text, at, '.') || Take(i_Text, at, ','))
            {
                // The first fraction digit is worth 1,000,000 ticks, a tenth of a second, and each
                // later one a tenth of that. ".25" adds 2 * 1,000,000 + 5 * 100,000 = 2,500,000
                // ticks. Digits after the seventh are consumed but add nothing.
                int64_t scale = 1'000'000;
                size_t count = 0;
                while (at < i_Text.size() && IsDigit(i_Text[at]))
                {
                    if (count < 7)
                    {
                        fractionTicks += (i_Text[at] - '0') * scale;
                        scale /= 10;
                    }
                    ++count;
                    ++at;
                }
                if (count == 0)
                    return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }

    bool hasZone = false;
    int offsetMinutes = 0;
    // Whatever remains must be a complete zone up to the end of the text. The time part is
    // optional, so a bare date may carry a zone too.
    if (at < i_Text.size())
    {
        hasZone = true;
        const char c = i_Text[at];
        if (c == 'Z' || c == 'z')
            ++at;
        else if (c == '+' || c == '-')
        {
            ++at;
            int offsetHours = 0, offsetMins = 0;
            if (!Digits(i_Text, at, 2, offsetHours))
                return std::nullopt;
            const bool colon = Take(i_Text, at, ':');
            // Minutes may be missing only when the text ends right after the hours: "+05" passes,
            // "+05:" fails, and "+0530" and "+05:30" both give 330 minutes.
            if (at < i_Text.size() || colon)
                if (!Digits(i_Text, at, 2, offsetMins))
                    return std::nullopt;
            if (offsetHours > 14 || offsetMins > 59 || offsetHours * 60 + offsetMins > 14 * 60)
                return std::nullopt;
            offsetMinutes = (c == '-' ? -1 : 1) * (offsetHours * 60 + offsetMins);
        }
        else
            return std::nullopt;
        if (at != i_Text.size())
            return std::nullopt;
    }

    const DateTime written = DateTime::FromCivil(year, month, day, hour, minute, second).AddTicks(fractionTicks);
    // The offset is local minus UTC, so it is subtracted: 2026-01-01T01:00+02:00 becomes
    // 2025-12-31 23:00 UTC.
    const DateTime utc = written.AddTicks(-int64_t{offsetMinutes} * 60 * DateTime::kTicksPerSecond);
    // An offset may carry the first or last day of the calendar out of range.
    if (utc.ticks < DateTime::MinValue().ticks || utc.ticks >= DateTime::FromCivil(10000, 1, 1).ticks)
        return std::nullopt;
    return IsoDateTime{DateTime{utc.ticks, DateTimeKind::Utc}, hasZone};
}

std::string FormatIso(const DateTime& i_Value)
{
    const DateTime::Civil c = i_Value.ToCivil();
    char text[48];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    std::string out = text;
    // Taken from the ticks and not from the civil milliseconds, which would lose the last four
    // digits.
    int64_t fraction = i_Value.ticks % DateTime::kTicksPerSecond;
    if (fraction < 0)
        fraction += DateTime::kTicksPerSecond;
    if (fraction != 0)
    {
        char digits[16];
        // Padding to seven digits keeps the leading zeros that give the fraction its place value:
        // 500,000 ticks print as "0500000" and are cut to "05". At least one digit is left, since
        // the fraction is not zero here.
        std::snprintf(digits, sizeof(digits), "%07lld", static_cast<long long>(fraction));
        std::string f = digits;
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        out += "." + f;
    }
    if (i_Value.kind == DateTimeKind::Utc)
        out += "Z";
    return out;
}
}
