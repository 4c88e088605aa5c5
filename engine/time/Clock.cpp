/*
 * Reads the platform's wall clock, time zone and steady counter, and lets the rest of the engine
 * reach whichever clock is current. The free functions go through Current() on every call, so a
 * clock replaced in the engine takes effect at once.
 */
#include "engine/time/Clock.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <ctime>

DateTime SystemClock::UtcNow() const
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return {DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc};
}

int SystemClock::LocalOffsetMinutes() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

double SystemClock::RealtimeSeconds() const
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

namespace Clock
{
const IClock& Current()
{
    static const SystemClock s_System;
    const Engine* engine = Engine::Current();
    return engine ? engine->clock() : s_System;
}

DateTime UtcNow() { return Current().UtcNow(); }

DateTime LocalNow()
{
    const IClock& clock = Current();
    // Shifts the ticks by the offset, then relabels the kind, because AddSeconds keeps the UTC
    // kind of its source.
    DateTime local = clock.UtcNow().AddSeconds(clock.LocalOffsetMinutes() * 60.0);
    local.kind = DateTimeKind::Local;
    return local;
}

double RealtimeSeconds() { return Current().RealtimeSeconds(); }
}
