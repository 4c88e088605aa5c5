#pragma once
#include <string>

// One achievement of the title-data catalogue ("Achievements").
class ksTDAchievement
{
public:
    explicit ksTDAchievement(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Icon asset, looked up under the pack or bundle "icone".
    const std::string& iconName() const { return m_IconName; }
    void SetIconName(std::string i_Name) { m_IconName = std::move(i_Name); }
    // Text id shown once unlocked.
    const std::string& unlockedDescription() const { return m_UnlockedDescription; }
    void SetUnlockedDescription(std::string i_Id) { m_UnlockedDescription = std::move(i_Id); }

private:
    std::string m_Id;
    std::string m_IconName;
    std::string m_UnlockedDescription;
};
