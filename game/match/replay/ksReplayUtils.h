#pragma once
#include "game/match/replay/ksReplay.h"

#include <memory>
#include <string>
#include <string_view>

// The replay's text form, read by every client: {"ticks":[[{key point}, ...], ...]}.
class ksReplayUtils
{
public:
    // "" for no replay.
    static std::string SerializeReplay(const ksReplay* i_Replay);
    // A new replay; an empty one for a text that holds no JSON object (the literal null) or no
    // "ticks". Throws ksReplayFormatError for a text that cannot be read as a whole.
    static std::unique_ptr<ksReplay> ParseReplay(std::string_view i_Text);
};
