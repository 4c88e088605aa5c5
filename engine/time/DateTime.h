/*
 * Holds instants and spans as plain 64-bit tick counts, so arithmetic and comparison are integer
 * operations on one number. Subtracting two DateTimes gives a TimeSpan, and adding a TimeSpan to a
 * DateTime gives a DateTime again. The kind is only a label carried along: no operation here
 * converts between UTC and local time.
 */
#pragma once
#include <compare>
#include <cstdint>

enum class DateTimeKind
{
    Utc,
    Local,
};

// A span of time in 100-nanosecond ticks.
struct TimeSpan
{
    int64_t ticks = 0;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // The cast drops any part of a tick, towards zero: 0.00000019 seconds is 1 tick, and the
    // negative of it is -1.
    static constexpr TimeSpan FromSeconds(double i_Seconds) { return {static_cast<int64_t>(i_Seconds * kTicksPerSecond)}; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / 10'000.0; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

// A date and time with 100-nanosecond resolution, counted from 0001-01-01 00:00:00,
// in UTC unless its kind says local.
struct DateTime
{
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Utc;

    static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static DateTime FromCivil(int i_Year, int i_Month, int i_Day, int i_Hour = 0, int i_Minute = 0, int i_Second = 0,
                              int i_Millisecond = 0, DateTimeKind i_Kind = DateTimeKind::Utc);
    static constexpr DateTime FromUnixSeconds(double i_Seconds, DateTimeKind i_Kind = DateTimeKind::Utc)
    {
        return {kUnixEpochTicks + static_cast<int64_t>(i_Seconds * kTicksPerSecond), i_Kind};
    }
    static constexpr DateTime FromUnixMilliseconds(int64_t i_Ms) { return {kUnixEpochTicks + i_Ms * 10'000}; }
    static constexpr DateTime MinValue() { return {0}; }

    // A double has 53 bits of precision, so more than about 28 years from 1970 single ticks can be
    // lost. Use the ticks themselves where exactness matters.
    constexpr double ToUnixSeconds() const { return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond; }
    // Rounded down, so the instants just before the epoch read -1 and not 0.
    constexpr int64_t ToUnixMilliseconds() const
    {
        const int64_t sinceEpoch = ticks - kUnixEpochTicks;
        // Only a negative remainder needs the extra step down: -1 tick gives 0 - 1 = -1, while
        // -10,000 ticks divide evenly and stay -1.
        return sinceEpoch / 10'000 - (sinceEpoch % 10'000 < 0 ? 1 : 0);
    }

    struct Civil
    {
        int year, month, day, hour, minute, second, millisecond;
    };
    Civil ToCivil() const;
    // Day of the week, 0 for Sunday.
    int DayOfWeek() const;

    constexpr DateTime AddSeconds(double i_Seconds) const { return {ticks + static_cast<int64_t>(i_Seconds * kTicksPerSecond), kind}; }
    constexpr DateTime AddTicks(int64_t i_Ticks) const { return {ticks + i_Ticks, kind}; }
    constexpr DateTime operator+(TimeSpan i_Span) const { return {ticks + i_Span.ticks, kind}; }
    constexpr DateTime operator-(TimeSpan i_Span) const { return {ticks - i_Span.ticks, kind}; }
    constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
    // Equality and ordering ignore the kind, so 12:00 UTC equals 12:00 local. Bring both values to
    // the same kind before comparing or subtracting them.
    constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};
