/*
 * Converts between tick counts and calendar fields by way of a day number counted from 1970-01-01.
 * FromCivil turns a date into days and adds the time of day; ToCivil splits the ticks into whole
 * days and a rest, then reverses the day count.
 */
#include "engine/time/DateTime.h"

namespace
{
// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so a leap day falls at the end of its year. 1970-01-01 becomes
    // year 1969, day 306: era 4, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& o_Y, int& o_M, int& o_D)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    o_Y = static_cast<int>(y + (m <= 2));
    o_M = static_cast<int>(m);
    o_D = static_cast<int>(d);
}

constexpr int64_t kTicksPerDay = 86'400LL * DateTime::kTicksPerSecond;
}

DateTime DateTime::FromCivil(int i_Year, int i_Month, int i_Day, int i_Hour, int i_Minute, int i_Second, int i_Millisecond,
                             DateTimeKind i_Kind)
{
    // Nothing is range-checked. The time fields are simply added, so hour 24 gives midnight of the
    // next day, but the month must be 1 to 12.
    const int64_t days = DaysFromCivil(i_Year, static_cast<unsigned>(i_Month), static_cast<unsigned>(i_Day));
    const int64_t seconds = days * 86'400 + i_Hour * 3600LL + i_Minute * 60LL + i_Second;
    return {kUnixEpochTicks + seconds * kTicksPerSecond + i_Millisecond * 10'000LL, i_Kind};
}

DateTime::Civil DateTime::ToCivil() const
{
    const int64_t sinceEpoch = ticks - kUnixEpochTicks;
    int64_t days = sinceEpoch / kTicksPerDay;
    int64_t rest = sinceEpoch % kTicksPerDay;
    // Division truncates towards zero, so times before 1970 leave a negative rest. One tick before
    // the epoch gives day 0, rest -1, corrected to day -1 and the last tick of 1969-12-31.
    if (rest < 0)
    {
        rest += kTicksPerDay;
        --days;
    }
    Civil c{};
    CivilFromDays(days, c.year, c.month, c.day);
    const int64_t secs = rest / kTicksPerSecond;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    c.millisecond = static_cast<int>(rest % kTicksPerSecond / 10'000);
    return c;
}

int DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks / kTicksPerDay + 1) % 7);
}
