#pragma once
#include "game/gamedata/constants/GameCategory.h"
#include "game/gamedata/constants/GameCategoryUtils.h"

#include <cstdint>
#include <string>

// One achievement of the title-data catalogue ("Achievements"). The goal fields are carried
// for the catalogue: the back end decides when an achievement is reached.
class ksTDAchievement
{
public:
    explicit ksTDAchievement(std::string i_Id) : m_Id(std::move(i_Id)) {}

    const std::string& id() const { return m_Id; }
    // Text id of the name.
    const std::string& name() const { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    // Icon asset, looked up under the pack or bundle "icone".
    const std::string& iconName() const { return m_IconName; }
    void SetIconName(std::string i_Name) { m_IconName = std::move(i_Name); }
    // Text id shown while locked.
    const std::string& lockedDescription() const { return m_LockedDescription; }
    void SetLockedDescription(std::string i_Id) { m_LockedDescription = std::move(i_Id); }
    // Text id shown once unlocked.
    const std::string& unlockedDescription() const { return m_UnlockedDescription; }
    void SetUnlockedDescription(std::string i_Id) { m_UnlockedDescription = std::move(i_Id); }
    // The goal's family, as text.
    const std::string& achievementCategory() const { return m_AchievementCategory; }
    void SetAchievementCategory(std::string i_Category) { m_AchievementCategory = std::move(i_Category); }
    Kestrune::GameCategory category() const { return m_Category; }
    void SetCategory(Kestrune::GameCategory i_Category) { m_Category = i_Category; }
    // "iron", "acog", "tele" or "all" in any case; any other text gives None.
    void SetCategoryStr(std::string_view i_Name) { m_Category = Kestrune::GameCategoryUtils::GetGameCategory(i_Name); }
    int32_t params1() const { return m_Params1; }
    void SetParams1(int32_t i_Value) { m_Params1 = i_Value; }
    int32_t quantity() const { return m_Quantity; }
    void SetQuantity(int32_t i_Value) { m_Quantity = i_Value; }
    int32_t rewardCoins() const { return m_RewardCoins; }
    void SetRewardCoins(int32_t i_Value) { m_RewardCoins = i_Value; }
    int32_t rewardBucks() const { return m_RewardBucks; }
    void SetRewardBucks(int32_t i_Value) { m_RewardBucks = i_Value; }
    // The achievement's id in the phone's game services (Android, iOS).
    const std::string& playStoreId() const { return m_PlayStoreId; }
    void SetPlayStoreId(std::string i_Id) { m_PlayStoreId = std::move(i_Id); }
    const std::string& appStoreId() const { return m_AppStoreId; }
    void SetAppStoreId(std::string i_Id) { m_AppStoreId = std::move(i_Id); }

private:
    std::string m_Id;
    std::string m_Name;
    std::string m_IconName;
    std::string m_LockedDescription;
    std::string m_UnlockedDescription;
    std::string m_AchievementCategory;
    Kestrune::GameCategory m_Category = Kestrune::GameCategory::None;
    int32_t m_Params1 = 0;
    int32_t m_Quantity = 0;
    int32_t m_RewardCoins = 0;
    int32_t m_RewardBucks = 0;
    std::string m_PlayStoreId;
    std::string m_AppStoreId;
};
