#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One set of bundles of "AssetBundles_Config": the application version from which it applies,
// the address its bundles come from, a version code per platform and the bundle names.
class ksTDAssetBundlesConfigEntry
{
public:
    class ksTDBundle
    {
    public:
        explicit ksTDBundle(std::string i_BundleName) : m_BundleName(std::move(i_BundleName)) {}
        const std::string& bundleName() const { return m_BundleName; }

    private:
        std::string m_BundleName;
    };

    ksTDAssetBundlesConfigEntry() = default;

    const std::string& version() const { return m_Version; }
    void SetVersion(std::string i_Version) { m_Version = std::move(i_Version); }
    const std::string& url() const { return m_Url; }
    void SetUrl(std::string i_Url) { m_Url = std::move(i_Url); }
    int32_t windowsVersionCode() const { return m_WindowsVersionCode; }
    void SetWindowsVersionCode(int32_t i_Code) { m_WindowsVersionCode = i_Code; }
    int32_t androidVersionCode() const { return m_AndroidVersionCode; }
    void SetAndroidVersionCode(int32_t i_Code) { m_AndroidVersionCode = i_Code; }
    int32_t iOSVersionCode() const { return m_IOS_VersioneCode; }
    void SetIOSVersionCode(int32_t i_Code) { m_IOS_VersioneCode = i_Code; }
    // The code of the platform this build runs on (Android).
    int32_t platformVersionCode() const { return m_AndroidVersionCode; }

    int bundleCount() const { return static_cast<int>(m_Bundles.size()); }
    // Nothing outside 0 .. count - 1.
    const ksTDBundle* GetBundle(int i_Index) const
    {
        return i_Index >= 0 && i_Index < bundleCount() ? m_Bundles[static_cast<size_t>(i_Index)].get() : nullptr;
    }
    // A missing bundle is ignored.
    void AddBundle(std::unique_ptr<ksTDBundle> i_Bundle)
    {
        if (i_Bundle)
            m_Bundles.push_back(std::move(i_Bundle));
    }

private:
    std::string m_Version;
    std::string m_Url;
    int32_t m_WindowsVersionCode = 0;
    int32_t m_AndroidVersionCode = 0;
    int32_t m_IOS_VersioneCode = 0;
    std::vector<std::unique_ptr<ksTDBundle>> m_Bundles;
};
