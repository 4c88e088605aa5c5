#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Where bundles are downloaded from ("AssetBundles_Info"): an address, a folder and a version
// code per platform. It keeps the last document read across a session restart.
class ksTDAssetBundlesInfo
{
public:
    const std::string& url() const { return m_Url; }
    void SetUrl(std::string i_Value) { m_Url = std::move(i_Value); }
    const std::string& windowsFolder() const { return m_WindowsFolder; }
    void SetWindowsFolder(std::string i_Value) { m_WindowsFolder = std::move(i_Value); }
    const std::string& androidFolder() const { return m_AndroidFolder; }
    void SetAndroidFolder(std::string i_Value) { m_AndroidFolder = std::move(i_Value); }
    const std::string& iOSFolder() const { return m_IOSFolder; }
    void SetIOSFolder(std::string i_Value) { m_IOSFolder = std::move(i_Value); }
    int32_t windowsVersionCode() const { return m_WindowsVersionCode; }
    void SetWindowsVersionCode(int32_t i_Value) { m_WindowsVersionCode = i_Value; }
    int32_t androidVersionCode() const { return m_AndroidVersionCode; }
    void SetAndroidVersionCode(int32_t i_Value) { m_AndroidVersionCode = i_Value; }
    int32_t iOSVersionCode() const { return m_IOSVersionCode; }
    void SetIOSVersionCode(int32_t i_Value) { m_IOSVersionCode = i_Value; }
    // The code of the platform this build runs on (Android).
    int32_t platformVersionCode() const { return m_AndroidVersionCode; }

    // Sets every field from the document's text (one JSON object); no document changes nothing.
    void Parse(const std::optional<std::string>& i_Text);

private:
    std::string m_Url;
    std::string m_WindowsFolder;
    std::string m_AndroidFolder;
    std::string m_IOSFolder;
    int32_t m_WindowsVersionCode = 1;
    int32_t m_AndroidVersionCode = 1;
    int32_t m_IOSVersionCode = 1;
};
