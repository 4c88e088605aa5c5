#pragma once
#include <stdexcept>
#include <string>

// A replay text (or its asset form) that cannot be read as a whole; no part of it is used.
class ksReplayFormatError : public std::runtime_error
{
public:
    explicit ksReplayFormatError(const std::string& i_What) : std::runtime_error("Malformed replay: " + i_What) {}
};
