#include "game/gamedata/ksPlayFabTitleData.h"

#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/gamedata/playerdata/ksPDJson.h"

void ksPlayFabTitleData::ClearData()
{
    m_Achievements.Clear();
    m_PlayerLevels.Clear();
    m_Sceneries.Clear();
    m_CloudScriptConfig.Clear();
}

void ksPlayFabTitleData::ParseAchievements(const std::optional<std::string>& i_Value)
{
    m_Achievements.Clear();
    const std::optional<nlohmann::json> list = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Array);
    if (!list)
        return;
    for (const nlohmann::json& element : *list)
    {
        if (!ksPDJson::IsPresentObject(element))
            continue;
        auto achievement = std::make_unique<ksTDAchievement>(ksPlayFabUtils::ReadString(element, "id"));
        achievement->SetName(ksPlayFabUtils::ReadString(element, "name"));
        achievement->SetIconName(ksPlayFabUtils::ReadString(element, "icon"));
        achievement->SetLockedDescription(ksPlayFabUtils::ReadString(element, "desclocked"));
        achievement->SetUnlockedDescription(ksPlayFabUtils::ReadString(element, "descunlocked"));
        achievement->SetAchievementCategory(ksPlayFabUtils::ReadString(element, "category"));
        achievement->SetCategoryStr(ksPlayFabUtils::ReadString(element, "weaponcat"));
        achievement->SetParams1(ksPlayFabUtils::ReadInt(element, "params1"));
        achievement->SetQuantity(ksPlayFabUtils::ReadInt(element, "quantity"));
        achievement->SetRewardCoins(ksPlayFabUtils::ReadInt(element, "rewardcoins"));
        achievement->SetRewardBucks(ksPlayFabUtils::ReadInt(element, "rewardbucks"));
        achievement->SetPlayStoreId(ksPlayFabUtils::ReadString(element, "playstore"));
        achievement->SetAppStoreId(ksPlayFabUtils::ReadString(element, "appstore"));
        m_Achievements.AddAchievement(std::move(achievement));
    }
}

void ksPlayFabTitleData::ParsePlayerLevels(const std::optional<std::string>& i_Value)
{
    m_PlayerLevels.Clear();
    const std::optional<nlohmann::json> list = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Array);
    if (!list)
        return;
    for (const nlohmann::json& element : *list)
    {
        if (!ksPDJson::IsPresentObject(element))
            continue;
        auto level = std::make_unique<ksTDPlayerLevel>(ksPlayFabUtils::ReadInt(element, "level"));
        level->SetXp(ksPlayFabUtils::ReadInt(element, "xp"));
        level->SetBucks(ksPlayFabUtils::ReadInt(element, "bucks"));
        level->SetCoins(ksPlayFabUtils::ReadInt(element, "coins"));
        m_PlayerLevels.AddLevel(std::move(level));
    }
}
