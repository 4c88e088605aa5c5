#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the service can tell about an uploaded replay on its own, without the game's reader:
// its transport form (standard Base64 of a ZIP archive holding the entry "replay") within
// size limits, its digest, and the shape of the replay text ({"ticks":[[{key point}..]..]}).
namespace ReplayCheck
{
inline constexpr size_t kMaxTransportBytes = 1024 * 1024;
inline constexpr size_t kMaxUnpackedBytes = 4 * 1024 * 1024;
inline constexpr size_t kMaxTurns = 100;
inline constexpr size_t kMaxKeyPointsPerTurn = 10000;

struct Replay
{
    size_t turns = 0;
    double score = 0; // the sum of the turns' end scores
};

// The replay of a transport text; nothing with the reason in o_Error when any check fails.
std::optional<Replay> Read(std::string_view i_Transport, std::string* o_Error);
}
