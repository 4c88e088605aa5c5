#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Each turn's recorded score as a reader takes it: its last End key point's score by
    // tick (-1 for a miss), 0 without one.
    std::vector<float> turnScores;
    double score = 0; // the sum of the turns' scores, a miss counting 0
};

// The replay of a transport text; nothing with the reason in o_Error when any check fails.
// Within each turn the clock only runs down: by tick, no key point has more time left than
// the one before it, and none has less than 0.
std::optional<Replay> Read(std::string_view i_Transport, std::string* o_Error);

// The total a match shows for these round scores: the first i_Rounds of them (a miss
// counting 0, a round the replay lacks 0) added in single precision in round order, then
// rounded to a tenth, half to even.
float MatchTotal(const std::vector<float>& i_TurnScores, size_t i_Rounds);
}
