#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Achievement ids of an answer's array: non-empty texts in order (repeats kept), other
// elements skipped.
class ksAchievementListReader
{
public:
    static void Append(const nlohmann::json* i_Array, std::vector<std::string>& io_Ids);
};
