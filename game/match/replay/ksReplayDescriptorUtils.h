#pragma once
#include "game/match/replay/ksReplayDescriptor.h"

#include <memory>
#include <string_view>

// Reads the replay text into its asset form.
class ksReplayDescriptorUtils
{
public:
    // Throws ksReplayFormatError for a text that cannot be read as a whole.
    static std::unique_ptr<ksReplayDescriptor> ParseReplayDescriptor(std::string_view i_Text);
};
