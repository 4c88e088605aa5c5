#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Answer of "CollectAchivement": the reward granted for an unlocked achievement.
class ksCollectAchievementResult
{
public:
    // Nothing for no answer, the text "null" or a malformed answer.
    static std::optional<ksCollectAchievementResult> Build(const nlohmann::json* i_Result);

    const std::optional<std::string>& code() const { return m_Code; }
    void SetCode(std::optional<std::string> i_Code) { m_Code = std::move(i_Code); }
    const std::optional<std::string>& achievementId() const { return m_AchievementId; }
    void SetAchievementId(std::optional<std::string> i_AchievementId) { m_AchievementId = std::move(i_AchievementId); }
    int coins() const { return m_Coins; }
    void SetCoins(int i_Coins) { m_Coins = i_Coins; }
    int bucks() const { return m_Bucks; }
    void SetBucks(int i_Bucks) { m_Bucks = i_Bucks; }

private:
    std::optional<std::string> m_Code = std::string();
    std::optional<std::string> m_AchievementId = std::string();
    int m_Coins = 0;
    int m_Bucks = 0;
};
