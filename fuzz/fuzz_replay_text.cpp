// Recorded replays as text, from the back end or a file.
#include "game/match/replay/ksReplay.h"
#include "game/match/replay/ksReplayFormatError.h"
#include "game/match/replay/ksReplayUtils.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_Data, size_t i_Size)
{
    const std::string_view text(reinterpret_cast<const char*>(i_Data), i_Size);
    try
    {
        if (auto replay = ksReplayUtils::ParseReplay(text))
            (void)ksReplayUtils::SerializeReplay(replay.get());
    }
    catch (const ksReplayFormatError&)
    {
    }
    return 0;
}
