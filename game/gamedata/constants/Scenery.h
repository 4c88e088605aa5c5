#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Kestrune
{
// The built-in range ids.
class Scenery
{
public:
    static inline const std::string s_Prefix = "Scenario";
    // Number 10 is not used.
    static inline const std::array<std::string, 18> s_Id = {
        "Scenario01", "Scenario02", "Scenario03", "Scenario04", "Scenario05", "Scenario06",
        "Scenario07", "Scenario08", "Scenario09", "Scenario11", "Scenario12", "Scenario13",
        "Scenario14", "Scenario15", "ScenarioTrainIron", "ScenarioTrainAcog", "ScenarioTrainTele", "ScenarioTutorial"};

    // "S" + the text after the last "Scenario" (Scenario05 gives S05); "" for an id that does
    // not begin with the prefix.
    static std::string GetCode(std::string_view i_SceneryId)
    {
        if (!i_SceneryId.starts_with(s_Prefix))
            return "";
        return "S" + std::string(i_SceneryId.substr(i_SceneryId.rfind(s_Prefix) + s_Prefix.size()));
    }
};
}
