/*
 * Turns a JSON record into a list of ad units and answers look-ups on it. Load fills missing or
 * mistyped fields with defaults, and a null result means the record itself was unusable. Units are
 * then found by index, or by name through the index, and a found unit picks the id that fits the
 * running build.
 */
#include "game/presentation/ads/GoogleMobileAdConfig.h"

#include "engine/core/EnumName.h"
#include "engine/resources/Resources.h"
#include "game/core/device/PlatformUtility.h"
#include "game/presentation/ads/GoogleMobileAdUnitId.h"

namespace
{
// Reads a string field and gives "" when the key is absent or holds another type, since
// get<std::string>() would throw on a non-string value.
std::string Text(const nlohmann::ordered_json& i_Object, const char* i_Key)
{
    auto it = i_Object.find(i_Key);
    return it != i_Object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}

std::string GoogleMobileAdConfig::AdUnit::GetPlatformId() const
{
    if (PlatformUtility::IsIPhoneBuild())
        return m_IOS_AdUnitId;
    if (PlatformUtility::IsAndroidBuild())
        return m_Android_AdUnitId;
    // This marker is not empty, so on other builds IsValid comes down to the unit having a name.
    return GoogleMobileAdUnitId::invalid;
}

std::string GoogleMobileAdConfig::AdUnit::GetTestId() const
{
    switch (m_AdType)
    {
    case GoogleMobileAdType::RewardedVideo: return GoogleMobileAdUnitId::test_RewardedVideo;
    case GoogleMobileAdType::Interstitial: return GoogleMobileAdUnitId::test_Interstitial;
    default: return GoogleMobileAdUnitId::invalid;
    }
}

std::unique_ptr<GoogleMobileAdConfig> GoogleMobileAdConfig::Load(const std::string& i_Path)
{
    auto json = Resources::LoadJson(i_Path);
    if (!json || !json->is_object())
        return nullptr;
    auto config = std::make_unique<GoogleMobileAdConfig>();
    if (auto it = json->find("bRunCallbacksOnMainThread"); it != json->end() && it->is_boolean())
        config->m_bRunCallbacksOnMainThread = it->get<bool>();
    if (auto units = json->find("adUnits"); units != json->end() && units->is_array())
        for (const auto& entry : *units)
        {
            AdUnit unit;
            if (entry.is_object())
            {
                unit.m_Name = Text(entry, "name");
                unit.m_AdType = EnumFromName<GoogleMobileAdType>(Text(entry, "adType")).value_or(GoogleMobileAdType::Interstitial);
                unit.m_Android_AdUnitId = Text(entry, "androidAdUnitId");
                unit.m_IOS_AdUnitId = Text(entry, "iosAdUnitId");
            }
            // Added even when the entry is malformed, so a unit's index matches its position in
            // the JSON array.
            config->m_AdUnits.push_back(std::move(unit));
        }
    return config;
}

const GoogleMobileAdConfig::AdUnit* GoogleMobileAdConfig::GetAdUnitByIndex(int i_Index) const
{
    if (i_Index < 0 || i_Index >= adUnitCount())
        return nullptr;
    // The pointer aims into m_AdUnits, so it holds only while this config lives and the vector is
    // left unchanged.
    return &m_AdUnits[static_cast<size_t>(i_Index)];
}

int GoogleMobileAdConfig::FindAdUnitIndexByName(const std::string& i_Name) const
{
    // Malformed entries have an empty name, so an empty search must not match one. GetAdUnitByName
    // passes the -1 on to GetAdUnitByIndex, which turns it into null.
    if (i_Name.empty())
        return -1;
    for (int i = 0; i < adUnitCount(); ++i)
        if (m_AdUnits[static_cast<size_t>(i)].m_Name == i_Name)
            return i;
    return -1;
}
