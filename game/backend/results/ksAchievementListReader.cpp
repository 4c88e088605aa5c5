/*
 * Collects achievement ids from a JSON array into a caller's list.
 */
#include "game/backend/results/ksAchievementListReader.h"

void ksAchievementListReader::Append(const nlohmann::json* i_Array, std::vector<std::string>& io_Ids)
{
    // A missing array adds nothing; ids already in the list stay.
    if (i_Array == nullptr)
        return;
    for (const nlohmann::json& element : *i_Array)
        if (element.is_string() && !element.get_ref<const std::string&>().empty())
            io_Ids.push_back(element.get<std::string>());
}
