#pragma once
#include <optional>
#include <string>

// The minimum application version per platform ("ClientVersion"); "" lets every version pass.
class ksTDClientVersion
{
public:
    const std::string& androidVersion() const { return m_AndroidVersion; }
    void SetAndroidVersion(std::string i_Value) { m_AndroidVersion = std::move(i_Value); }
    const std::string& iOSVersion() const { return m_IOSVersion; }
    void SetIOSVersion(std::string i_Value) { m_IOSVersion = std::move(i_Value); }
    void Clear()
    {
        m_AndroidVersion.clear();
        m_IOSVersion.clear();
    }
    // Clears and refills from the document's text (one JSON object).
    void Parse(const std::optional<std::string>& i_Text);

private:
    std::string m_AndroidVersion;
    std::string m_IOSVersion;
};
