#pragma once
#include <string>

// One stored value of the key chain under its key.
struct KeyChainEntry
{
    std::string key;
    std::string value;
};
