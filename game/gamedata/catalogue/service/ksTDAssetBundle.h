#pragma once
#include <cstdint>
#include <string>

// A downloadable bundle of "AssetBundles_List" and its versions.
class ksTDAssetBundle
{
public:
    explicit ksTDAssetBundle(std::string i_Name) : m_Name(std::move(i_Name)) {}

    const std::string& name() const { return m_Name; }
    int32_t version() const { return m_Version; }
    void SetVersion(int32_t i_Value) { m_Version = i_Value; }
    int32_t androidVersion() const { return m_AndroidVersion; }
    void SetAndroidVersion(int32_t i_Value) { m_AndroidVersion = i_Value; }
    int32_t iOSVersion() const { return m_IOSVersion; }
    void SetIOSVersion(int32_t i_Value) { m_IOSVersion = i_Value; }
    // The key the record lists find it by.
    const std::string& id() const { return m_Name; }

private:
    std::string m_Name;
    int32_t m_Version = 0;
    int32_t m_AndroidVersion = 0;
    int32_t m_IOSVersion = 0;
};
