#pragma once
#include "engine/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

// Dates as ISO 8601 texts, the one form the game reads and writes, the same on every machine.
namespace DateTimeFormat
{
struct IsoDateTime
{
    DateTime utc;         // the instant, in UTC
    bool hasZone = false; // the text carried "Z" or an offset
};

// "yyyy-MM-dd", optionally followed by "T" (or a space) "HH:mm", ":ss", a fraction of up to
// seven digits (more are cut off), and a zone "Z", "+hh:mm", "+hhmm" or "+hh". A text
// without a zone is read as UTC. Nothing for any other text or an impossible date.
std::optional<IsoDateTime> ParseIso(std::string_view i_Text);

// "yyyy-MM-ddTHH:mm:ss", a fraction only when there is one (trailing zeros cut), and "Z"
// for a UTC value (a local value is written without a zone).
std::string FormatIso(const DateTime& i_Value);
}
