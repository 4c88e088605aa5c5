#pragma once
#include "game/presentation/ads/GoogleMobileAdType.h"

#include <memory>
#include <string>
#include <vector>

// The ad units the game addresses by name, and whether SDK notices are handed to the main thread.
class GoogleMobileAdConfig
{
public:
    class AdUnit
    {
    public:
        std::string m_Name;
        GoogleMobileAdType m_AdType = GoogleMobileAdType::Interstitial;
        std::string m_Android_AdUnitId;
        std::string m_IOS_AdUnitId;

        const std::string& name() const { return m_Name; }
        GoogleMobileAdType adType() const { return m_AdType; }
        const std::string& android_AdUnitId() const { return m_Android_AdUnitId; }
        const std::string& iOS_AdUnitId() const { return m_IOS_AdUnitId; }
        std::string GetPlatformId() const;
        bool IsValid() const { return !m_Name.empty() && !GetPlatformId().empty(); }
        std::string GetTestId() const;
    };

    // Nothing when the record is missing or not an object. An entry of the wrong shape reads
    // as an entry with defaults, which is then not valid.
    static std::unique_ptr<GoogleMobileAdConfig> Load(const std::string& i_Path);

    bool bRunCallbacksOnMainThread() const { return m_bRunCallbacksOnMainThread; }
    int adUnitCount() const { return static_cast<int>(m_AdUnits.size()); }
    const AdUnit* GetAdUnitByIndex(int i_Index) const;
    int FindAdUnitIndexByName(const std::string& i_Name) const;
    const AdUnit* GetAdUnitByName(const std::string& i_Name) const { return GetAdUnitByIndex(FindAdUnitIndexByName(i_Name)); }

    bool m_bRunCallbacksOnMainThread = true;
    std::vector<AdUnit> m_AdUnits;
};
