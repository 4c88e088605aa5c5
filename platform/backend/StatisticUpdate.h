#pragma once
#include <cstdint>
#include <optional>
#include <string>

// One statistic change as the service's UpdatePlayerStatistics takes it.
struct StatisticUpdate
{
    std::string statisticName;
    int32_t value = 0;
    std::optional<uint32_t> version; // absent: the statistic's current version
};
