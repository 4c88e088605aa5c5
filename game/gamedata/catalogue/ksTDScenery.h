#pragma once
#include <string>

// One shooting range of title data ("Scenario").
class ksTDScenery
{
public:
    explicit ksTDScenery(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Picture of the range, an asset of the pack "icone".
    const std::string& sceneryIconName() const { return m_SceneryIconName; }
    void SetSceneryIconName(std::string i_Name) { m_SceneryIconName = std::move(i_Name); }

private:
    std::string m_Id;
    std::string m_SceneryIconName;
};
